// Which snapshot names a store may read back: the application's name rule, handed to the store,
// so that a planted document can only be listed, restored or deleted under a name the user could
// have given. The core's own rule is the part it can check without Unicode tables.
#pragma once

#include <functional>
#include <string_view>

namespace kelvane {

// True when `name` is exactly a name the rule produces (already normalised, nothing refused).
using SnapshotNameRule = std::function<bool(std::string_view name)>;

// Non-empty, valid UTF-8, without C0 or C1 control characters.
bool isPlainSnapshotName(std::string_view name);

} // namespace kelvane
