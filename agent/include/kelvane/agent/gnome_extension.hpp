// Kelvane's agent in GNOME Shell is a user extension: its files for the running shell, and
// writing them where the shell looks for the user's extensions. The shell loads it at the next
// login once it is enabled in the shell's settings.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

inline constexpr const char* gnomeExtensionUUID = "kelvane-agent@kelvane.io";
// The first GNOME Shell the extension is written for.
inline constexpr int oldestGnomeShell = 43;

// The files the extension is made of, in its folder.
inline constexpr std::array<const char*, 3> gnomeExtensionFileNames = {"metadata.json",
                                                                       "extension.js", "peer.json"};

struct GnomeExtensionFile {
    std::string name;
    std::string text;
};

// What the Extensions app says the extension does, where no translation is given: the shell
// shows the metadata's description as it is, so Kelvane writes it in the user's language.
inline constexpr const char* gnomeExtensionEnglishDescription =
    "Lets Kelvane read where windows are and move them back after displays come and go.";

// The extension for a GNOME Shell of that major version (43 and 44 load scripts with imports,
// 45 and later modules), talking only to the running Kelvane: the process that runs
// `kelvaneExecutable` and holds the instance lock at `instanceLock`. Without a lock it trusts
// nobody. Empty for a shell older than the oldest.
std::vector<GnomeExtensionFile>
gnomeExtensionFiles(int shellMajor, const std::string& kelvaneExecutable,
                    const std::string& description = gnomeExtensionEnglishDescription,
                    const std::string& instanceLock = {});

// The major version in a version text such as "43.9" or "46.beta"; 0 when there is none.
int gnomeShellMajor(std::string_view version);
// The same from what `gnome-shell --version` prints ("GNOME Shell 43.9").
int gnomeShellMajorFromVersionOutput(std::string_view output);

// <dataHome>/gnome-shell/extensions/<uuid>, dataHome being XDG_DATA_HOME or ~/.local/share.
std::filesystem::path gnomeExtensionFolder(const std::filesystem::path& dataHome);

// Writes the extension into its folder, each file replaced whole; false with `error` set when a
// file could not be written or the shell is too old.
bool installGnomeExtension(const std::filesystem::path& folder, int shellMajor,
                           const std::string& kelvaneExecutable, std::string& error,
                           const std::string& description = gnomeExtensionEnglishDescription,
                           const std::string& instanceLock = {});

} // namespace kelvane
