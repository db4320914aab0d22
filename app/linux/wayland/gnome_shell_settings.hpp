// GNOME Shell's own settings (GSettings schema org.gnome.shell) as far as Kelvane's extension
// needs them: whether the shell is told to enable it at login, and telling it so.
#pragma once

#include <optional>
#include <string>

namespace kelvane {

struct GnomeShellSettingsChange {
    enum class Result {
        enabled,
        noSchema,   // the schema (or one of its keys) is not installed
        notWritten, // the settings refused the change, or would not keep it
    };
    Result result = Result::enabled;
    // disable-user-extensions was true and is false now.
    bool userExtensionsSwitchedOn = false;
};

// Whether `uuid` is in enabled-extensions and not in disabled-extensions, with user extensions
// not switched off as a whole; absent when the schema is not installed.
std::optional<bool> gnomeShellEnablesExtension(const std::string& schema, const std::string& uuid);

// Puts `uuid` into enabled-extensions once, takes it out of disabled-extensions, and switches
// user extensions on when they are off: the user asked for this extension.
GnomeShellSettingsChange enableGnomeShellExtension(const std::string& schema,
                                                   const std::string& uuid);

} // namespace kelvane
