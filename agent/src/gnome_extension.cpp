/*
 * Builds the files of a GNOME Shell extension for one shell release and writes them to a folder.
 * installGnomeExtension() takes the texts from gnomeExtensionFiles(), which puts together the
 * metadata, the script and a small file describing the running program. The shell's major version
 * decides both the script's frame and the releases the metadata names, so the two have to agree.
 * The version parsers give 0 for text they cannot read.
 */
#include "kelvane/agent/gnome_extension.hpp"

#include "agent_sources.hpp"

#include <QDir>
#include <QSaveFile>
#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace kelvane {
namespace {

constexpr int firstModuleShell = 45;
constexpr std::string_view agentMark = "@KELVANE_AGENT@";
// The releases each flavour was written against; the running shell is added when it is newer,
// since the extension is written for that shell alone.
constexpr int newestKnownShell = 49;

// The listed releases stay on one side of the module change, since each frame suits only its own
// side. Shell 44 lists the oldest supported release up to 44, 46 lists 45 to 49, and 51 lists 45
// to 51.
std::string metadata(int shellMajor, const std::string& description) {
    nlohmann::json versions = nlohmann::json::array();
    const int first = shellMajor < firstModuleShell ? oldestGnomeShell : firstModuleShell;
    const int last = shellMajor < firstModuleShell ? firstModuleShell - 1
                                                   : std::max(shellMajor, newestKnownShell);
    for (int v = first; v <= last; ++v) {
        versions.push_back(std::to_string(v));
    }
    return nlohmann::json{{"uuid", gnomeExtensionUUID},
                          {"name", "Kelvane"},
                          {"description", description},
                          {"shell-version", std::move(versions)},
                          {"version", 1}}
               .dump(2) +
           "\n";
}

std::string extensionScript(int shellMajor) {
    std::string text =
        shellMajor < firstModuleShell ? agent::gnomeImportsFrame : agent::gnomeModuleFrame;
    // The frame must contain the mark: without it find() gives npos and replace() throws. Only the
    // first occurrence is replaced.
    const auto at = text.find(agentMark);
    text.replace(at, agentMark.size(), agent::gnomeAgentSource);
    return text;
}

} // namespace

std::vector<GnomeExtensionFile> gnomeExtensionFiles(int shellMajor,
                                                    const std::string& kelvaneExecutable,
                                                    const std::string& description,
                                                    const std::string& instanceLock) {
    if (shellMajor < oldestGnomeShell) {
        return {};
    }
    // The program the extension trusts and the lock its running instance holds, read by it at
    // every connection, so a Kelvane installed elsewhere only has to write this file again.
    const std::string peer =
        nlohmann::json{{"executable", kelvaneExecutable}, {"instanceLock", instanceLock}}.dump(2) +
        "\n";
    // The order is tied to gnomeExtensionFileNames: metadata, then script, then peer file.
    return {{gnomeExtensionFileNames[0], metadata(shellMajor, description)},
            {gnomeExtensionFileNames[1], extensionScript(shellMajor)},
            {gnomeExtensionFileNames[2], peer}};
}

// Reads the leading digits and ignores what follows, so "46.2" gives 46. Empty text, text starting
// with a letter, a negative number or one too large for int gives 0.
int gnomeShellMajor(std::string_view version) {
    int major = 0;
    const auto [end, error] =
        std::from_chars(version.data(), version.data() + version.size(), major);
    return error == std::errc{} && end != version.data() && major > 0 ? major : 0;
}

// Takes the last word after trimming the end: "GNOME Shell 46.2\n" leaves "46.2" and gives 46.
// Without the trimming, the final line break would leave an empty last word.
int gnomeShellMajorFromVersionOutput(std::string_view output) {
    const auto end = output.find_last_not_of(" \t\r\n");
    if (end == std::string_view::npos) {
        return 0;
    }
    output = output.substr(0, end + 1);
    const auto space = output.find_last_of(" \t\n");
    return gnomeShellMajor(space == std::string_view::npos ? output : output.substr(space + 1));
}

std::filesystem::path gnomeExtensionFolder(const std::filesystem::path& dataHome) {
    return dataHome / "gnome-shell" / "extensions" / gnomeExtensionUUID;
}

bool installGnomeExtension(const std::filesystem::path& folder, int shellMajor,
                           const std::string& kelvaneExecutable, std::string& error,
                           const std::string& description, const std::string& instanceLock) {
    const auto files =
        gnomeExtensionFiles(shellMajor, kelvaneExecutable, description, instanceLock);
    if (files.empty()) {
        error = "GNOME Shell " + std::to_string(shellMajor) + " is older than " +
                std::to_string(oldestGnomeShell);
        return false;
    }
    const QString path = QString::fromStdString(folder.string());
    // Succeeds when the folder already exists, so installing over an earlier copy works.
    if (!QDir().mkpath(path)) {
        error = "cannot create " + folder.string();
        return false;
    }
    for (const GnomeExtensionFile& f : files) {
        QSaveFile file(QDir(path).filePath(QString::fromStdString(f.name)));
        // QSaveFile writes to a temporary file and replaces the target only at commit(), so a
        // failed or short write leaves that file's previous content in place. Files committed
        // earlier in the loop stay.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(f.text.data(), static_cast<qint64>(f.text.size())) !=
                static_cast<qint64>(f.text.size()) ||
            !file.commit()) {
            error = "cannot write " + (folder / f.name).string() + ": " +
                    file.errorString().toStdString();
            return false;
        }
    }
    return true;
}

} // namespace kelvane
