/*
 * Fills two temporary application folders, one for a user and one for the system, then checks
 * which name a lookup by application ID returns. The files are written before a DesktopEntries is
 * built over both paths. The lookups cover precedence, letter case, subfolders, window class,
 * hidden entries and unknown IDs, and a second instance built under a German default locale covers
 * translated names.
 */
#include "desktop_entries.hpp"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace kelvane {
namespace {

void write(const QString& path, const char* text) {
    // QFile creates no folders, so "vendor/tool.desktop" needs its parent made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(DesktopEntries, NamesComeFromTheEntryThatBelongsToTheID) {
    QTemporaryDir user, system;
    write(user.filePath("org.gnome.TextEditor.desktop"),
          "[Desktop Entry]\nName=Text Editor\nName[de]=Texteditor\n"
          "[Desktop Action new]\nName=New Window\n");
    // Same file name as in the user folder, which is listed first below, so "Old Editor" must
    // lose.
    write(system.filePath("org.gnome.TextEditor.desktop"), "[Desktop Entry]\nName=Old Editor\n");
    write(system.filePath("xterm.desktop"), "[Desktop Entry]\nName=XTerm Terminal\n");
    write(system.filePath("vendor/tool.desktop"), "[Desktop Entry]\nName=Vendor Tool\n");
    write(system.filePath("foo-launcher.desktop"),
          "[Desktop Entry]\nName=Foo\nStartupWMClass=FooApp\n");
    write(system.filePath("secret.desktop"), "[Desktop Entry]\nName=Secret\nHidden=true\n");

    DesktopEntries entries({user.path(), system.path()});
    EXPECT_EQ(entries.name(QStringLiteral("org.gnome.TextEditor")), QStringLiteral("Text Editor"));
    EXPECT_EQ(entries.name(QStringLiteral("XTerm")), QStringLiteral("XTerm Terminal"));
    EXPECT_EQ(entries.name(QStringLiteral("vendor-tool")), QStringLiteral("Vendor Tool"));
    EXPECT_EQ(entries.name(QStringLiteral("FooApp")), QStringLiteral("Foo"));
    EXPECT_EQ(entries.name(QStringLiteral("secret")), std::nullopt);
    EXPECT_EQ(entries.name(QStringLiteral("com.unknown")), std::nullopt);

    // The default locale is process-wide, so it is switched back below before other tests run.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DesktopEntries german({user.path(), system.path()});
    EXPECT_EQ(german.name(QStringLiteral("org.gnome.TextEditor")), QStringLiteral("Texteditor"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace
} // namespace kelvane
