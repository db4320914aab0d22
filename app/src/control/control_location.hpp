// Where the control channel lives: a folder that only this user can reach (the runtime folder
// on Linux, the per-user temporary folder on macOS), with the socket and the instance lock in
// it. A folder that other users could reach is refused: no channel is opened there.
#pragma once

#include <QString>

namespace kelvane::control {

struct ControlLocation {
    QString folder;
    QString socketPath;
    QString lockPath;
    // Why the channel must not be used here; empty when it may.
    QString problem;

    bool usable() const { return problem.isEmpty(); }
};

// The location for this user and platform, checked.
ControlLocation controlLocation();
// The socket and lock in `folder`, checked.
ControlLocation controlLocationIn(const QString& folder);

// Empty when `folder` is a real folder (not a link) owned by this user with mode 0700;
// otherwise a sentence saying what is wrong.
QString privateFolderProblem(const QString& folder);

} // namespace kelvane::control
