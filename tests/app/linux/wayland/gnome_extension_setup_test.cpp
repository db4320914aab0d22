// GNOME Shell's extension set up for the user: written into a temporary data folder, enabled in
// GNOME Shell's settings kept in a key file (GIO's keyfile backend in a temporary config folder),
// refreshed for a Kelvane that moved, failures said as such, and the shell's version and the
// extension's state read from a stand-in shell on a private bus.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>

#include "gnome_extension_setup.hpp"
#include "private_bus.hpp"
#include "requirements.hpp"
#include "texts/translation.hpp"

#include "kelvane/agent/gnome_extension.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {
namespace {

const std::string uuid = gnomeExtensionUUID;

// GLib reads the config folder and picks the settings backend once per process, so every test
// here shares one key file, and each sets the keys it starts from.
const QTemporaryDir& configHome() {
    // The folder object is never deleted, so the key file stays in place for as long as GLib may
    // use it. Both variables must be set before the first settings object is made, or the tests
    // would reach the user's real settings.
    static QTemporaryDir* dir = [] {
        auto* made = new QTemporaryDir;
        setenv("XDG_CONFIG_HOME", made->path().toLocal8Bit().constData(), 1);
        setenv("GSETTINGS_BACKEND", "keyfile", 1);
        return made;
    }();
    return *dir;
}

// Holds one reference to the shell's settings and gives it back at the end, so it must not be
// copied. g_settings_new aborts the process if the schema is not installed, which is why SetUp
// looks the schema up first.
struct ShellSettings {
    ShellSettings() : settings(g_settings_new("org.gnome.shell")) {}
    ~ShellSettings() { g_object_unref(settings); }

    std::vector<std::string> strings(const char* key) const {
        gchar** values = g_settings_get_strv(settings, key);
        std::vector<std::string> list;
        // The array ends with a null pointer, so an empty list stops the loop at once. The array
        // and its strings belong to the caller and are freed together below.
        for (gchar** v = values; *v != nullptr; ++v) {
            list.emplace_back(*v);
        }
        g_strfreev(values);
        return list;
    }
    void set(const char* key, const std::vector<std::string>& list) {
        // The pointers borrow from the list, which outlives the call. The null at the end marks
        // where GLib stops reading; an empty list is written as that null alone.
        std::vector<const gchar*> values;
        values.reserve(list.size() + 1);
        for (const auto& s : list) {
            values.push_back(s.c_str());
        }
        values.push_back(nullptr);
        g_settings_set_strv(settings, key, values.data());
    }
    bool userExtensionsOff() const {
        return g_settings_get_boolean(settings, "disable-user-extensions") != FALSE;
    }
    void setUserExtensionsOff(bool off) {
        g_settings_set_boolean(settings, "disable-user-extensions", off ? TRUE : FALSE);
    }

    GSettings* settings;
};

// A file that cannot be opened reads as empty text. Parsing that as JSON throws, so a missing
// peer.json or metadata.json fails the test that wanted it.
std::string read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class GnomeExtensionSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This comes before the schema lookup and the settings object, because GLib must find the
        // temporary config folder and the key file backend already in the environment.
        configHome();
        if (!test::requireCapability(
                g_settings_schema_source_lookup(g_settings_schema_source_get_default(),
                                                "org.gnome.shell", TRUE) != nullptr,
                "GNOME Shell's settings schema (Debian package gnome-shell-common)")) {
            return;
        }
        settings = std::make_unique<ShellSettings>();
        // An earlier test may have left the extension enabled in the shared key file, so both
        // lists and the switch go back to a known start.
        settings->set("enabled-extensions", {});
        settings->set("disabled-extensions", {});
        settings->setUserExtensionsOff(false);
        shell = writeShell("GNOME Shell 43.9");
    }

    // A stand-in for `gnome-shell --version`.
    QString writeShell(const std::string& prints) {
        QString path = programs.filePath(QStringLiteral("gnome-shell"));
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete before it is made executable. The text stands in single quotes in the script
        // and must not hold one itself. A second call overwrites the same program.
        std::ofstream(path.toStdString()) << "#!/bin/sh\necho '" << prints << "'\n";
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Two calls with different executables describe one installation seen by a Kelvane in two
    // places, since the data folder is the same within a test.
    GnomeExtensionSetup::Options options(const std::string& executable = "/opt/kelvane/Kelvane") {
        GnomeExtensionSetup::Options o;
        o.bus = QDBusConnection(QStringLiteral("none")); // no shell on the bus
        o.shellProgram = shell;
        o.dataHome = data.path().toStdString();
        o.executable = executable;
        return o;
    }

    // Asks the code under test for the extension's folder, so the tests do not spell out the
    // layout below the data folder.
    QString folder() const {
        return QString::fromStdString(gnomeExtensionFolder(data.path().toStdString()).string());
    }

    QTemporaryDir data;
    QTemporaryDir programs;
    QString shell;
    std::unique_ptr<ShellSettings> settings;
};

TEST_F(GnomeExtensionSetupTest, InstallsForTheRunningShellAndEnablesItOnce) {
    // The start is as awkward as it gets: another extension enabled, this one listed as disabled,
    // and user extensions switched off altogether. Installing has to undo the last two and keep
    // the other entries.
    settings->set("enabled-extensions", {"other@example.org"});
    settings->set("disabled-extensions", {uuid, "off@example.org"});
    settings->setUserExtensionsOff(true);
    const GnomeExtensionSetup setup(options());
    EXPECT_FALSE(setup.installed());
    EXPECT_EQ(setup.state(), AccessSetup::notSetUp);

    const AccessSetupOutcome outcome = setup.install();
    EXPECT_EQ(outcome.result, AccessSetupOutcome::Result::installed);
    EXPECT_TRUE(outcome.userExtensionsSwitchedOn);
    EXPECT_TRUE(setup.installed());
    const auto peer = nlohmann::json::parse(read(folder() + QStringLiteral("/peer.json")));
    EXPECT_EQ(peer.at("executable"), "/opt/kelvane/Kelvane");
    const auto metadata = nlohmann::json::parse(read(folder() + QStringLiteral("/metadata.json")));
    EXPECT_EQ(metadata.at("uuid"), uuid);
    EXPECT_NE(read(folder() + QStringLiteral("/extension.js")), "");
    // The extension is added behind the one already there. Below, only its own entry is gone from
    // the disabled list.
    EXPECT_EQ(settings->strings("enabled-extensions"),
              (std::vector<std::string>{"other@example.org", uuid}));
    EXPECT_EQ(settings->strings("disabled-extensions"),
              std::vector<std::string>{"off@example.org"});
    EXPECT_FALSE(settings->userExtensionsOff());
    // On disk, where the shell reads it at the next login.
    const std::string keyfile =
        read(configHome().filePath(QStringLiteral("glib-2.0/settings/keyfile")));
    // The file is read directly, because the settings object would also show a change that had not
    // been written yet.
    EXPECT_NE(keyfile.find(uuid), std::string::npos) << keyfile;
    // The running shell has not seen it: it starts at the next login.
    EXPECT_EQ(setup.state(), AccessSetup::awaitingLogin);

    // Asked again, nothing is listed twice and nothing was switched on this time.
    const AccessSetupOutcome again = setup.install();
    EXPECT_EQ(again.result, AccessSetupOutcome::Result::installed);
    // The flag tells what this call changed, not how the switch stands. The first call had already
    // turned user extensions on.
    EXPECT_FALSE(again.userExtensionsSwitchedOn);
    EXPECT_EQ(settings->strings("enabled-extensions"),
              (std::vector<std::string>{"other@example.org", uuid}));
}

TEST_F(GnomeExtensionSetupTest, AnInstalledExtensionFollowsAKelvaneThatMoved) {
    // Never installed: nothing is created.
    const GnomeExtensionSetup first(options("/usr/bin/Kelvane"));
    // A refresh only looks after an extension that is already there; it neither installs nor
    // enables one.
    EXPECT_EQ(first.refresh().result, GnomeExtensionSetup::Refresh::Result::notInstalled);
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_TRUE(settings->strings("enabled-extensions").empty());

    ASSERT_EQ(first.install().result, AccessSetupOutcome::Result::installed);
    // Nothing differs from what was just installed, so nothing is written.
    EXPECT_EQ(first.refresh().result, GnomeExtensionSetup::Refresh::Result::unchanged);

    // The data folder is the same but the executable is another one, so the peer.json on disk
    // names /usr/bin/Kelvane until the refresh replaces it.
    const GnomeExtensionSetup moved(options("/home/ada/.local/bin/Kelvane"));
    const auto refresh = moved.refresh();
    EXPECT_EQ(refresh.result, GnomeExtensionSetup::Refresh::Result::rewritten) << refresh.detail;
    const auto peer = nlohmann::json::parse(read(folder() + QStringLiteral("/peer.json")));
    EXPECT_EQ(peer.at("executable"), "/home/ada/.local/bin/Kelvane");
    // A second refresh finds the new path in place, which shows that the first one settled the
    // difference.
    EXPECT_EQ(moved.refresh().result, GnomeExtensionSetup::Refresh::Result::unchanged);

    // A folder the user emptied is still the user's extension, and is written whole again.
    QFile::remove(folder() + QStringLiteral("/extension.js"));
    // installed() wants the files to be there, while refresh() still acts on a folder with one
    // missing. The two must not be made to share one check.
    EXPECT_FALSE(moved.installed());
    EXPECT_EQ(moved.refresh().result, GnomeExtensionSetup::Refresh::Result::rewritten);
    EXPECT_TRUE(moved.installed());
}

// The Extensions app shows the description as it is written: in the user's language, and written
// again when that changes.
TEST_F(GnomeExtensionSetupTest, TheExtensionDescribesItselfInTheUsersLanguage) {
    const GnomeExtensionSetup setup(options());
    ASSERT_EQ(setup.install().result, AccessSetupOutcome::Result::installed);
    // Reads the file anew on each call, so the same check serves before and after the refresh.
    const auto description = [&] {
        return nlohmann::json::parse(read(folder() + QStringLiteral("/metadata.json")))
            .at("description")
            .get<std::string>();
    };
    EXPECT_EQ(description(), gnomeExtensionEnglishDescription);

    QTranslator german;
    ASSERT_TRUE(loadTranslation(german, QLocale(QStringLiteral("de_DE"))));
    // The translator acts on the whole application. It is taken out again at the end, so later
    // tests get the English description.
    QCoreApplication::installTranslator(&german);
    // The executable has not changed, so the description's language alone is enough to have the
    // files written again.
    EXPECT_EQ(setup.refresh().result, GnomeExtensionSetup::Refresh::Result::rewritten);
    EXPECT_EQ(description(), "Lässt Kelvane lesen, wo Fenster sind, und sie zurückbewegen, wenn "
                             "Bildschirme kommen und gehen.");
    QCoreApplication::removeTranslator(&german);
}

TEST_F(GnomeExtensionSetupTest, FailuresAreSaidAsSuchAndEnableNothing) {
    using Result = AccessSetupOutcome::Result;
    {
        SCOPED_TRACE("a file where the folder should be");
        // Only the parent folder is made, which leaves the extension's own path free for a plain
        // file that blocks it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder()).path()));
        std::ofstream(folder().toStdString()) << "in the way";
        const GnomeExtensionSetup setup(options());
        const AccessSetupOutcome outcome = setup.install();
        EXPECT_EQ(outcome.result, Result::notWritten);
        EXPECT_TRUE(outcome.detail.contains(folder())) << outcome.detail.toStdString();
        EXPECT_FALSE(setup.installed());
        // A plain file at the folder's path does not count as an installed extension.
        EXPECT_EQ(setup.refresh().result, GnomeExtensionSetup::Refresh::Result::notInstalled);
        // The blocks below check that nothing exists at this path, so the obstacle has to go
        // first.
        QFile::remove(folder());
    }
    {
        SCOPED_TRACE("no settings schema");
        auto o = options();
        // With an unknown schema the install stops before it writes anything, and the detail names
        // the schema that was looked for.
        o.settingsSchema = "org.example.NoSuchShell";
        const AccessSetupOutcome outcome = GnomeExtensionSetup(o).install();
        EXPECT_EQ(outcome.result, Result::noShellSettings);
        EXPECT_EQ(outcome.detail, QStringLiteral("org.example.NoSuchShell"));
        EXPECT_FALSE(QFileInfo::exists(folder()));
    }
    {
        SCOPED_TRACE("no version: the shell is neither on the bus nor a program");
        auto o = options();
        // The bus in the options is not connected either, so both ways of learning the version
        // fail.
        o.shellProgram = programs.filePath(QStringLiteral("missing"));
        EXPECT_EQ(GnomeExtensionSetup(o).install().result, Result::noShellVersion);
        EXPECT_FALSE(QFileInfo::exists(folder()));
    }
    {
        SCOPED_TRACE("too old a shell");
        // Replaces the fixture's program, whose version 43.9 is accepted elsewhere. Version 42.5
        // is refused, and the detail gives the oldest supported version as a number.
        shell = writeShell("GNOME Shell 42.5");
        const AccessSetupOutcome outcome = GnomeExtensionSetup(options()).install();
        EXPECT_EQ(outcome.result, Result::shellTooOld);
        EXPECT_EQ(outcome.detail, QString::number(oldestGnomeShell));
        EXPECT_FALSE(QFileInfo::exists(folder()));
    }
    // The list was emptied in SetUp and is checked once here, for all four failures together.
    EXPECT_TRUE(settings->strings("enabled-extensions").empty());
}

// GNOME Shell on the bus as far as the setup asks it: its version, and the extension's state
// (-1: the shell does not know the extension). It answers on a thread of its own.
class StandInShell : public QDBusVirtualObject {
public:
    // Atomic because the test changes it while the shell's thread may be reading it. The version
    // is not changed once the object is registered, so it needs no such care.
    std::atomic<int> state{-1};
    QString version = QStringLiteral("44.2");

    QString introspect(const QString&) const override { return {}; }
    // Calls are told apart by member name alone. Returning false leaves any other call unhandled,
    // and Qt then answers it with an error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QStringLiteral("Get")) {
            // A property read answers with a D-Bus variant. Without the QDBusVariant around it the
            // reply would carry a bare string, which is another signature.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(version))));
            return true;
        }
        if (message.member() == QStringLiteral("GetExtensionInfo")) {
            QVariantMap info;
            // At -1 the reply is an empty map, which is how the shell says it does not know the
            // extension. From 0 on the state is sent as a double, so 1 travels as 1.0.
            if (state >= 0) {
                info.insert(QStringLiteral("uuid"), message.arguments().value(0));
                info.insert(QStringLiteral("state"), static_cast<double>(state));
            }
            connection.send(message.createReply(info));
            return true;
        }
        return false;
    }
};

TEST_F(GnomeExtensionSetupTest, TheRunningShellSaysItsVersionAndHowFarTheExtensionIs) {
    if (!test::requireTools(test::PrivateSessionBus::tools())) {
        return;
    }
    std::string error;
    const auto bus = test::PrivateSessionBus::start(error);
    ASSERT_TRUE(bus) << error;
    const QString address = QString::fromStdString(bus->address());
    QThread thread;
    thread.start();
    // The object has no parent, since one with a parent cannot be moved to another thread. The
    // test therefore deletes it itself.
    auto* standIn = new StandInShell;
    // Moved before it is registered, so calls are handled on the other thread and get an answer
    // even while the test's own thread waits for one.
    standIn->moveToThread(&thread);
    QDBusConnection shellBus = QDBusConnection::connectToBus(address, QStringLiteral("shell"));
    ASSERT_TRUE(shellBus.registerService(QStringLiteral("org.gnome.Shell")));
    ASSERT_TRUE(shellBus.registerVirtualObject(QStringLiteral("/org/gnome/Shell"), standIn));

    auto o = options();
    o.bus = QDBusConnection::connectToBus(address, QStringLiteral("kelvane"));
    o.shellProgram = programs.filePath(QStringLiteral("missing")); // the bus alone answers
    const GnomeExtensionSetup setup(o);
    // The major version is taken from the text before the dot: "44.2" gives 44.
    EXPECT_EQ(setup.shellMajor(), 44);
    ASSERT_EQ(setup.install().result, AccessSetupOutcome::Result::installed);
    // The files are in place but the shell still answers with an empty map, so the extension waits
    // for the next login.
    EXPECT_EQ(setup.state(), AccessSetup::awaitingLogin);
    standIn->state = 1;
    // The state is asked from the shell again on each call, so the same setup object sees the
    // change at once.
    EXPECT_EQ(setup.state(), AccessSetup::running);
    for (const int off : {2, 3, 4}) { // switched off, failed, out of date
        standIn->state = off;
        EXPECT_EQ(setup.state(), AccessSetup::switchedOff) << off;
    }

    // The object is taken off the bus first, so no new call reaches it. Its thread has to be
    // finished before the delete, or a handler could still be using it.
    shellBus.unregisterObject(QStringLiteral("/org/gnome/Shell"));
    QDBusConnection::disconnectFromBus(QStringLiteral("shell"));
    QDBusConnection::disconnectFromBus(QStringLiteral("kelvane"));
    thread.quit();
    thread.wait();
    delete standIn;
}

} // namespace
} // namespace kelvane
