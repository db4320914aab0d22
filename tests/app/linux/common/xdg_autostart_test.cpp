/*
 * Exercises the login item as a file in an autostart folder: writing and removing it, noticing
 * changes made behind its back, failing when the folder cannot be made, and escaping the program's
 * path. Status is the common thread, since it is derived from the entry's presence and content.
 * Because it is kept between reads, tests that edit the entry after a first read go through
 * statusSettled(), which runs the event loop until the change arrives.
 */
#include "xdg_autostart.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kelvane {
namespace {

// A file that cannot be opened reads as an empty string, so the content checks fail instead of
// crashing.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(XdgAutostart, EnablingWritesAnEntryThatDisablingRemoves) {
    QTemporaryDir config;
    XdgAutostart autostart(config.filePath(QStringLiteral("autostart")),
                           QStringLiteral("/usr/local/bin/Kelvane"));
    // The autostart folder does not exist yet, so enable() has to create it along with the entry.
    EXPECT_EQ(autostart.status(), LoginItemStatus::notRegistered);
    ASSERT_TRUE(autostart.enable());
    EXPECT_EQ(autostart.entryPath(),
              config.filePath(QStringLiteral("autostart/io.kelvane.Kelvane.desktop")));
    EXPECT_EQ(autostart.status(), LoginItemStatus::enabled);
    const QString entry = readText(autostart.entryPath());
    EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The leading line break ties the match to the start of a line; without it "Exec=" would also
    // match inside "TryExec=".
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"/usr/local/bin/Kelvane\"\n")));
    // What lets the desktop skip the entry once the program is removed.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nTryExec=/usr/local/bin/Kelvane\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nType=Application\n")));
    ASSERT_TRUE(autostart.disable());
    EXPECT_EQ(autostart.status(), LoginItemStatus::notRegistered);
    // Disabling what is not there is no failure.
    EXPECT_TRUE(autostart.disable());
}

// The status once the watch has had up to ten seconds to tell of a change.
LoginItemStatus statusSettled(const XdgAutostart& autostart, LoginItemStatus expected) {
    const QDeadlineTimer deadline(10000);
    // Change notices are delivered by the event loop, so sleeping alone would wait in vain; each
    // pass handles pending events, then pauses 10 ms.
    while (autostart.status() != expected && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // Returns the status itself, not whether the wait succeeded, so a timeout shows the actual
    // value in the failure message.
    return autostart.status();
}

void writeEntry(const QString& path, const char* extra) {
    QFile file(path);
    // Truncating rewrites the existing file in place, which is a different kind of change from
    // putting a new file at the same path.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Desktop Entry]\nType=Application\nExec=Kelvane\n");
    file.write(extra);
    file.close();
}

// The status is kept between reads, so each way another program changes the entry must reach
// it: the folder and the entry created where there was neither, the entry switched off in
// place, switched on again by a new file put over it, and removed.
TEST(XdgAutostart, AnEntryChangedByAnotherProgramIsReadAgain) {
    QTemporaryDir config;
    const QString folder = config.filePath(QStringLiteral("autostart"));
    XdgAutostart autostart(folder, QStringLiteral("/usr/bin/Kelvane"));
    // This first read matters: it makes the object keep a status from when neither folder nor
    // entry existed.
    EXPECT_EQ(autostart.status(), LoginItemStatus::notRegistered);

    ASSERT_TRUE(QDir().mkpath(folder));
    writeEntry(autostart.entryPath(), "");
    EXPECT_EQ(statusSettled(autostart, LoginItemStatus::enabled), LoginItemStatus::enabled)
        << "created with its folder";

    writeEntry(autostart.entryPath(), "Hidden=true\n");
    EXPECT_EQ(statusSettled(autostart, LoginItemStatus::notRegistered),
              LoginItemStatus::notRegistered)
        << "switched off in place";

    const QString replacement = folder + QStringLiteral("/new.tmp");
    writeEntry(replacement, "");
    // QFile::rename() does not overwrite, so the old entry has to go first.
    ASSERT_TRUE(QFile::remove(autostart.entryPath()));
    ASSERT_TRUE(QFile::rename(replacement, autostart.entryPath()));
    EXPECT_EQ(statusSettled(autostart, LoginItemStatus::enabled), LoginItemStatus::enabled)
        << "replaced";

    // The path now holds a different file from the one first seen, so this checks that changes to
    // the new one are noticed too.
    writeEntry(autostart.entryPath(), "X-GNOME-Autostart-enabled=false\n");
    EXPECT_EQ(statusSettled(autostart, LoginItemStatus::notRegistered),
              LoginItemStatus::notRegistered)
        << "switched off in place after a replacement";

    // Enabled again first, because the status is already notRegistered here and the removal check
    // would otherwise pass without noticing anything.
    writeEntry(autostart.entryPath(), "");
    ASSERT_EQ(statusSettled(autostart, LoginItemStatus::enabled), LoginItemStatus::enabled);
    ASSERT_TRUE(QFile::remove(autostart.entryPath()));
    EXPECT_EQ(statusSettled(autostart, LoginItemStatus::notRegistered),
              LoginItemStatus::notRegistered)
        << "removed";
}

TEST(XdgAutostart, AnEntrySwitchedOffByTheDesktopIsNotEnabled) {
    QTemporaryDir config;
    XdgAutostart autostart(config.path(), QStringLiteral("/usr/bin/Kelvane"));
    for (const char* line : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
        QFile file(autostart.entryPath());
        // WriteOnly alone truncates, so the second round's entry holds only its own switch.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nExec=Kelvane\n");
        file.write(line);
        file.write("\n");
        // Closing flushes the buffered text, so status() reads the complete entry.
        file.close();
        EXPECT_EQ(autostart.status(), LoginItemStatus::notRegistered) << line;
    }
}

TEST(XdgAutostart, AFolderThatCannotBeWrittenFailsTheChange) {
    if (::geteuid() == 0) {
        // Permissions do not stop root; a file where the folder should be does.
        QTemporaryDir config;
        QFile blocker(config.filePath(QStringLiteral("autostart")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        XdgAutostart autostart(blocker.fileName(), QStringLiteral("/usr/bin/Kelvane"));
        EXPECT_FALSE(autostart.enable());
        EXPECT_EQ(autostart.status(), LoginItemStatus::notRegistered);
        return;
    }
    // Mode 0500 takes away write permission, so "autostart" cannot be created inside; 0700 gives
    // it back before the folder is cleaned up.
    QTemporaryDir config;
    ::chmod(config.path().toLocal8Bit().constData(), 0500);
    XdgAutostart autostart(config.filePath(QStringLiteral("autostart")),
                           QStringLiteral("/usr/bin/Kelvane"));
    EXPECT_FALSE(autostart.enable());
    ::chmod(config.path().toLocal8Bit().constData(), 0700);
}

TEST(XdgAutostart, TheExecutableIsQuotedSoNoPathChangesWhatRuns) {
    struct Case {
        const char* path;
        const char* exec;
    };
    // Two layers of escaping apply. Quoting puts a backslash before a quote, backtick, dollar sign
    // or backslash, then every backslash is doubled for the file's string format: one backslash in
    // the path becomes two, then four. A percent sign is doubled so that "%u" is not taken as a
    // field code. A line break yields an empty string.
    const Case cases[] = {
        {"/usr/bin/Kelvane", R"("/usr/bin/Kelvane")"},
        {"/opt/My Apps/Kelvane", R"("/opt/My Apps/Kelvane")"},
        {"/opt/a\"b/Kelvane", R"("/opt/a\\"b/Kelvane")"},
        {"/opt/$(rm -rf ~)/Kelvane", R"("/opt/\\$(rm -rf ~)/Kelvane")"},
        {"/opt/`id`/Kelvane", R"("/opt/\\`id\\`/Kelvane")"},
        {"/opt/back\\slash/Kelvane", R"("/opt/back\\\\slash/Kelvane")"},
        {"/opt/100%u/Kelvane", R"("/opt/100%%u/Kelvane")"},
        {"/opt/line\nbreak", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktopEntryExecArgument(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec))
            << c.path;
    }
    // A plain string value gets the second layer only, without quotes: one backslash becomes two,
    // and a tab becomes a backslash and "t".
    EXPECT_EQ(desktopEntryStringValue(QStringLiteral("/opt/back\\slash/Kel\tvane")),
              QStringLiteral("/opt/back\\\\slash/Kel\\tvane"));
    QTemporaryDir config;
    // The folder is writable here, so it is the path that makes enable() fail.
    XdgAutostart broken(config.path(), QStringLiteral("/opt/line\nbreak"));
    EXPECT_FALSE(broken.enable());
}

} // namespace
} // namespace kelvane
