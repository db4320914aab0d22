// The rule for a snapshot's name: any text of 1 to 64 characters (counted in Unicode
// normalisation form C) with something visible and without control characters, kept and
// compared in form C, shown as the user wrote it.
#pragma once

#include "kelvane/snapshot_name_rule.hpp"

#include <QString>

#include <optional>
#include <string_view>

namespace kelvane::control {

inline constexpr int maxSnapshotNameCharacters = 64;

// The name in form C without the white space around it, or absent with `problem` set to a
// sentence for the user. Characters are Unicode code points.
std::optional<QString> normalizedSnapshotName(const QString& name, QString* problem = nullptr);

// The rule the snapshot stores keep for names read from their files: UTF-8 that the rule above
// takes and leaves as it is, so that every listed name is the one it is found by.
bool isStoredSnapshotName(std::string_view name);

} // namespace kelvane::control
