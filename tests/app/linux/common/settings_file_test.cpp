// The settings file on Linux: what stands at its place decides whether it is read at all. A FIFO
// there would block start-up for good if it were opened.
#include "settings_file.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kelvane {
namespace {

enum class Stands { nothing, file, fifo, folder };

void place(const QString& path, Stands what) {
    QDir().mkpath(QFileInfo(path).path());
    switch (what) {
    case Stands::nothing:
        break;
    case Stands::file: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nautoRestore=false\n");
        break;
    }
    case Stands::fifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Stands::folder:
        ASSERT_TRUE(QDir().mkpath(path));
        break;
    }
}

TEST(SettingsFile, OnlyRegularFilesAreOpened) {
    struct Case {
        const char* name;
        Stands own;
        bool readsOwnValue;
        bool persists; // what is written reaches the user's own file
    };
    const Case cases[] = {
        {"a plain settings file", Stands::file, true, true},
        {"no file yet", Stands::nothing, false, true},
        {"a FIFO as the settings file", Stands::fifo, false, false},
        {"a folder as the settings file", Stands::folder, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir user;
        const QString own = user.filePath(QStringLiteral("Kelvane/Kelvane.conf"));
        place(own, c.own);

        // Would block here, for good, if a FIFO were opened.
        const auto store = openSettingsFile(user.path());
        EXPECT_EQ(store->value(QStringLiteral("autoRestore")).toString() == QLatin1String("false"),
                  c.readsOwnValue);
        store->setValue(QStringLiteral("onboarded"), true);
        store->sync();
        EXPECT_EQ(store->value(QStringLiteral("onboarded")).toBool(), true)
            << "kept for this run in any case";
        const QFileInfo written(own);
        EXPECT_EQ(
            written.isFile() &&
                QSettings(own, QSettings::IniFormat).value(QStringLiteral("onboarded")).toBool(),
            c.persists);
    }
}

} // namespace
} // namespace kelvane
