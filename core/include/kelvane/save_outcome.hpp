// What a layout save achieved: written, or why not, in the terms a user can act on.
#pragma once

namespace kelvane {

enum class SaveOutcome {
    written,      // every file of the save is on disk
    diskFull,     // no space left, the user's quota or file size limit reached
    readOnly,     // the file system holding the folder is read-only
    noPermission, // the folder or a file may not be written by this user
    blocked,      // something else stands where the folder or a file should be
    failed,       // anything else: an input/output error, a layout that cannot be encoded
};

} // namespace kelvane
