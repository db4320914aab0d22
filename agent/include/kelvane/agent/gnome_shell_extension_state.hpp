// What GNOME Shell says of Kelvane's extension, asked over the shell's extensions interface on
// the bus, which tells anyone the state of any installed extension.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <optional>

namespace kelvane {

enum class GnomeExtensionState {
    unknown, // the shell found no such extension when it started
    running, // its enable() ran (ENABLED up to GNOME 44, ACTIVE from 45 on)
    stopped, // installed but not running: switched off, failed or out of date
};

// The state in the shell's description of an extension (GetExtensionInfo's answer, the
// ExtensionStateChanged signal's second argument); unknown for an empty one.
GnomeExtensionState gnomeExtensionStateIn(const QVariantMap& info);

// The state the shell that owns `service` gives; absent when it did not answer in time.
std::optional<GnomeExtensionState> gnomeExtensionState(const QDBusConnection& bus,
                                                       const QString& service,
                                                       std::chrono::milliseconds timeout);

} // namespace kelvane
