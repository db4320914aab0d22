// Kelvane's GNOME Shell extension from the user's side: the running shell's version, whether the
// extension is installed, enabled and running, installing and enabling it when the user asks,
// and keeping an installed one in step with this Kelvane. The shell starts a new extension only
// at the next login.
#pragma once

#include "platform/platform_services.hpp"

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <filesystem>
#include <string>

namespace kelvane {

class GnomeExtensionSetup {
public:
    struct Options {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QString shellService = QStringLiteral("org.gnome.Shell");
        // Asked for its version when the shell does not answer on the bus.
        QString shellProgram = QStringLiteral("gnome-shell");
        std::filesystem::path dataHome; // empty: XDG_DATA_HOME, else ~/.local/share
        std::string executable;         // empty: this program, from /proc/self/exe
        // The lock the running instance holds; empty: the one in the layout folder ("Kelvane" in
        // the data home).
        std::string instanceLock;
        std::string settingsSchema = "org.gnome.shell";
        // For each question to the shell, on the bus or as a program.
        std::chrono::milliseconds timeout = std::chrono::seconds(2);
    };

    GnomeExtensionSetup() : GnomeExtensionSetup(Options{}) {}
    explicit GnomeExtensionSetup(Options options);

    const std::filesystem::path& folder() const { return folder_; }
    // The program the extension is told to trust.
    const std::string& executable() const { return executable_; }

    // The running shell's major version; 0 when neither the bus nor the program says.
    int shellMajor() const;
    // Every file of the extension is in its folder.
    bool installed() const;
    AccessSetup state() const;

    // Writes the extension for the running shell and enables it in the shell's settings.
    AccessSetupOutcome install() const;

    // At each start: an installed extension whose files differ from what this Kelvane would
    // write (it moved, or was updated) is written again. One the user never installed is not.
    struct Refresh {
        enum class Result { notInstalled, unchanged, rewritten, failed };
        Result result = Result::notInstalled;
        std::string detail; // failed: why
    };
    Refresh refresh() const;

private:
    Options options_;
    std::filesystem::path folder_;
    std::string executable_;
    std::string instanceLock_;
};

} // namespace kelvane
