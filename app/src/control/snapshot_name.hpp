// The rule for a snapshot's name: any text of 1 to 64 characters without control characters,
// kept and compared in Unicode normalisation form C, shown as the user wrote it.
#pragma once

#include <QString>

#include <optional>

namespace kelvane::control {

inline constexpr int maxSnapshotNameCharacters = 64;

// The name in form C without the white space around it, or absent with `problem` set to a
// sentence for the user. Characters are Unicode code points.
std::optional<QString> normalizedSnapshotName(const QString& name, QString* problem = nullptr);

} // namespace kelvane::control
