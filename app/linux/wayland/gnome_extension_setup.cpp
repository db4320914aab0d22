/*
 * Finds out how far the extension has come on this machine, installs it on request and rewrites
 * its files when they no longer match. The constructor settles the folder, the executable and the
 * lock path once, and the later calls work from those values. Installing and refreshing both ask
 * for the shell's version first, then hand the same version, executable, description and lock to
 * the code that makes the files. Only installing changes the shell's settings. The methods keep no
 * result between calls, so each answer reflects the disk, the settings and the shell at that
 * moment.
 */
#include "gnome_extension_setup.hpp"

#include "gnome_shell_settings.hpp"
#include "texts/texts.hpp"

#include "control/single_instance.hpp"

#include "kelvane/agent/gnome_extension.hpp"
#include "kelvane/agent/gnome_shell_extension_state.hpp"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace kelvane {
namespace {

// The Extensions app shows this as it is written, so it is written in the user's language; a
// change of language rewrites it at the next start, like any other difference.
std::string description() {
    return texts::gnomeExtensionDescription().toStdString();
}

const QString shellPath = QStringLiteral("/org/gnome/Shell");

std::filesystem::path defaultDataHome() {
    // As the shell finds the user's extensions: a relative XDG_DATA_HOME is ignored.
    const char* value = std::getenv("XDG_DATA_HOME");
    // An empty value fails this test as well: "/data" is taken, while "" and "data" both lead to
    // ~/.local/share.
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    return std::filesystem::path(QDir::homePath().toStdString()) / ".local" / "share";
}

// Empty when the link cannot be read; install() and refresh() test for that before they write
// anything.
std::string runningExecutable() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

// A file that cannot be opened counts as different, so refresh() writes a missing one again.
bool sameText(const std::filesystem::path& path, const std::string& text) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) && file.readAll() == QByteArray::fromStdString(text);
}

} // namespace

// The other members read options_, not the parameter, which has been moved from by then; options_
// must therefore stay the first member declared. With a data home of /data and no lock given, the
// lock path is the one for /data/Kelvane.
GnomeExtensionSetup::GnomeExtensionSetup(Options options)
    : options_(std::move(options)),
      folder_(
          gnomeExtensionFolder(options_.dataHome.empty() ? defaultDataHome() : options_.dataHome)),
      executable_(options_.executable.empty() ? runningExecutable() : options_.executable),
      instanceLock_(options_.instanceLock.empty()
                        ? control::dataLockPath(QString::fromStdString(((options_.dataHome.empty()
                                                                             ? defaultDataHome()
                                                                             : options_.dataHome) /
                                                                        "Kelvane")
                                                                           .string()))
                              .toStdString()
                        : options_.instanceLock) {}

// Blocks the caller while it asks, first on the bus and then through the program, each within the
// timeout. With the default of 2 seconds and the last wait for a killed program, that is about 5
// seconds at worst.
int GnomeExtensionSetup::shellMajor() const {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        options_.shellService, shellPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    ask << QStringLiteral("org.gnome.Shell") << QStringLiteral("ShellVersion");
    const QDBusMessage answer =
        QDBusConnection(options_.bus)
            .call(ask, QDBus::Block, static_cast<int>(options_.timeout.count()));
    // An error reply, a timeout or a version without a positive major number all fall through to
    // the program.
    if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
        // Properties.Get wraps its value in a variant, which has to be taken off before the text
        // can be read.
        const QString version =
            qdbus_cast<QDBusVariant>(answer.arguments().first()).variant().toString();
        if (const int major = gnomeShellMajor(version.toStdString()); major > 0) {
            return major;
        }
    }
    // Fixed arguments, no shell: the program only prints its version.
    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(options_.shellProgram, {QStringLiteral("--version")}, QIODevice::ReadOnly);
    // Also false when the program could not be started. A program still running is killed and
    // waited for, so that the QProcess is not destroyed with a live child.
    if (!program.waitForFinished(static_cast<int>(options_.timeout.count()))) {
        program.kill();
        program.waitForFinished(1000);
        return 0;
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        return 0;
    }
    return gnomeShellMajorFromVersionOutput(program.readAllStandardOutput().toStdString());
}

// Looks only at presence, not at content, which refresh() compares. With the error code passed in,
// a folder that cannot be read gives false instead of an exception.
bool GnomeExtensionSetup::installed() const {
    std::error_code error;
    for (const char* name : gnomeExtensionFileNames) {
        if (!std::filesystem::is_regular_file(folder_ / name, error)) {
            return false;
        }
    }
    return true;
}

// The settings tell what the next login will do, the shell what is true now, and the shell's word
// wins when it knows the extension. Right after an install the files are there and the setting is
// on, but the shell does not know the extension yet: that is awaitingLogin.
AccessSetup GnomeExtensionSetup::state() const {
    if (!installed()) {
        return AccessSetup::notSetUp;
    }
    const bool enabled =
        gnomeShellEnablesExtension(options_.settingsSchema, gnomeExtensionUUID).value_or(false);
    const auto shell = gnomeExtensionState(options_.bus, options_.shellService, options_.timeout);
    if (!shell || *shell == GnomeExtensionState::unknown) {
        return enabled ? AccessSetup::awaitingLogin : AccessSetup::notSetUp;
    }
    return *shell == GnomeExtensionState::running ? AccessSetup::running : AccessSetup::switchedOff;
}

// Goes from checks to files to settings, so a refusal by one of the checks leaves the machine as
// it was. On success the result keeps its default value.
AccessSetupOutcome GnomeExtensionSetup::install() const {
    using Result = AccessSetupOutcome::Result;
    AccessSetupOutcome outcome;
    const int major = shellMajor();
    if (major == 0) {
        outcome.result = Result::noShellVersion;
        return outcome;
    }
    if (major < oldestGnomeShell) {
        outcome.result = Result::shellTooOld;
        outcome.detail = QString::number(oldestGnomeShell);
        return outcome;
    }
    // Checked before anything is written, so a machine without the schema keeps no files.
    if (!gnomeShellEnablesExtension(options_.settingsSchema, gnomeExtensionUUID)) {
        outcome.result = Result::noShellSettings;
        outcome.detail = QString::fromStdString(options_.settingsSchema);
        return outcome;
    }
    if (executable_.empty()) {
        outcome.result = Result::notWritten;
        outcome.detail = QStringLiteral("/proc/self/exe cannot be read");
        return outcome;
    }
    std::string error;
    // The files come before the setting, so a failed write never leaves the shell told to enable
    // an extension that was not written.
    if (!installGnomeExtension(folder_, major, executable_, error, description(), instanceLock_)) {
        outcome.result = Result::notWritten;
        outcome.detail = QString::fromStdString(error);
        return outcome;
    }
    const GnomeShellSettingsChange change =
        enableGnomeShellExtension(options_.settingsSchema, gnomeExtensionUUID);
    // Copied before the result is looked at, since user extensions may have been switched on even
    // though another key was refused.
    outcome.userExtensionsSwitchedOn = change.userExtensionsSwitchedOn;
    switch (change.result) {
    case GnomeShellSettingsChange::Result::enabled:
        break;
    case GnomeShellSettingsChange::Result::noSchema:
        outcome.result = Result::noShellSettings;
        outcome.detail = QString::fromStdString(options_.settingsSchema);
        break;
    case GnomeShellSettingsChange::Result::notWritten:
        outcome.result = Result::settingsNotWritten;
        break;
    }
    return outcome;
}

// The folder alone decides, not installed(), so an extension that has lost one of its files is
// repaired. The settings are left alone: an extension the user disabled stays disabled.
GnomeExtensionSetup::Refresh GnomeExtensionSetup::refresh() const {
    Refresh refresh;
    std::error_code error;
    if (!std::filesystem::is_directory(folder_, error)) {
        return refresh;
    }
    const int major = shellMajor();
    const auto files = gnomeExtensionFiles(major, executable_, description(), instanceLock_);
    if (files.empty() || executable_.empty()) {
        refresh.result = Refresh::Result::failed;
        refresh.detail = major == 0            ? "the running GNOME Shell's version cannot be read"
                         : executable_.empty() ? "/proc/self/exe cannot be read"
                                               : "GNOME Shell " + std::to_string(major) +
                                                     " is older than the extension";
        return refresh;
    }
    bool same = true;
    // After the first difference the remaining files are no longer read, because one is enough to
    // write them all again.
    for (const GnomeExtensionFile& f : files) {
        same = same && sameText(folder_ / f.name, f.text);
    }
    if (same) {
        refresh.result = Refresh::Result::unchanged;
        return refresh;
    }
    // The installer puts its reason into refresh.detail when it fails.
    refresh.result = installGnomeExtension(folder_, major, executable_, refresh.detail,
                                           description(), instanceLock_)
                         ? Refresh::Result::rewritten
                         : Refresh::Result::failed;
    return refresh;
}

} // namespace kelvane
