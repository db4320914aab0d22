/*
 * Holds the two users of desktop entries to one set of parsing rules, then tests the parser's
 * choice among translated keys. In the first test each table row's text is written to both an
 * autostart folder and an application folder, so XdgAutostart::status() and DesktopEntries::name()
 * judge identical bytes. The second test skips files: it parses one text in memory and queries the
 * result with locale names and with exact keys.
 */
#include "desktop_entries.hpp"
#include "desktop_entry_reader.hpp"
#include "xdg_autostart.hpp"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <optional>

namespace kelvane {
namespace {

void writeDesktopFile(const QString& path, const char* text) {
    QFile file(path);
    // An ASSERT macro needs a function returning void, and on failure it leaves this helper, not
    // the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The same file read by both of its users, the login item and the application names, so the
// two can never read one entry differently again.
TEST(DesktopEntryReader, BothUsersReadAnEntryByTheSameRules) {
    // The two expectations are independent. Switching autostart off gives false but still "Foo",
    // while an entry with only Name[fr] starts at login yet has no name.
    struct Case {
        const char* name;
        const char* text;
        bool startsAtLogin;
        // nullopt means the lookup finds no name at all, which is not the same as finding an empty
        // one.
        std::optional<const char*> applicationName;
    };
    // Position matters in several rows: the entry's group must be the first group, keys before it
    // are dropped, and a later duplicate wins, so Name=Old then Name=Foo gives "Foo". Only the
    // first "=" splits a line, so "Name=A = B" gives "A = B".
    const Case cases[] = {
        {"plain", "[Desktop Entry]\nType=Application\nName=Foo\n", true, "Foo"},
        {"spaces around =", "[Desktop Entry]\nName = Foo Bar \nHidden = false\n", true, "Foo Bar"},
        {"hidden", "[Desktop Entry]\nName=Foo\nHidden=true\n", false, std::nullopt},
        {"hidden with spaces around =", "[Desktop Entry]\nName=Foo\nHidden = true\n", false,
         std::nullopt},
        {"hidden with tabs around =", "[Desktop Entry]\nName=Foo\nHidden\t=\ttrue\n", false,
         std::nullopt},
        {"autostart switched off", "[Desktop Entry]\nName=Foo\nX-GNOME-Autostart-enabled = false\n",
         false, "Foo"},
        {"comments and blank lines",
         "# Hidden=true\n\n[Desktop Entry]\n# Name=Commented\n  # Hidden=true\nName=Foo\n\n", true,
         "Foo"},
        {"other groups skipped",
         "[Desktop Entry]\nName=Foo\n\n[Desktop Action window]\nName=New Window\nHidden=true\n",
         true, "Foo"},
        {"first group is not the entry",
         "[Desktop Action window]\nName=New Window\n[Desktop Entry]\nName=Foo\n", false,
         std::nullopt},
        {"no group at all", "Name=Foo\n", false, std::nullopt},
        {"empty file", "", false, std::nullopt},
        {"keys before the group are not the group's", "Hidden=true\n[Desktop Entry]\nName=Foo\n",
         true, "Foo"},
        {"keys are case-sensitive", "[Desktop Entry]\nName=Foo\nhidden=true\n", true, "Foo"},
        {"a localised key is a key of its own", "[Desktop Entry]\nName[fr]=Fou\nHidden[fr]=true\n",
         true, std::nullopt},
        {"only true and false are booleans", "[Desktop Entry]\nName=Foo\nHidden=yes\n", true,
         "Foo"},
        {"the value runs to the line's end", "[Desktop Entry]\nName=A = B\n", true, "A = B"},
        {"the last of a repeated key", "[Desktop Entry]\nName=Old\nName=Foo\n", true, "Foo"},
        {"line without =", "[Desktop Entry]\nName\nName=Foo\n", true, "Foo"},
        {"CRLF line ends", "[Desktop Entry]\r\nName=Foo\r\nHidden=true\r\n", false, std::nullopt},
        {"byte order mark", "\xEF\xBB\xBF[Desktop Entry]\nName=Foo\nHidden=true\n", false,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New folders for each row, so no entry left by an earlier row can answer for this one.
        QTemporaryDir autostartFolder, applications;
        XdgAutostart autostart(autostartFolder.path(), QStringLiteral("/usr/bin/Kelvane"));
        writeDesktopFile(autostart.entryPath(), c.text);
        writeDesktopFile(applications.filePath(QStringLiteral("org.example.Foo.desktop")), c.text);

        // Any status other than enabled counts as not starting; the rows do not tell the other
        // statuses apart.
        EXPECT_EQ(autostart.status() == LoginItemStatus::enabled, c.startsAtLogin);
        DesktopEntries entries({applications.path()});
        const std::optional<QString> expected =
            c.applicationName ? std::optional(QString::fromUtf8(*c.applicationName)) : std::nullopt;
        EXPECT_EQ(entries.name(QStringLiteral("org.example.Foo")), expected);
    }
}

TEST(DesktopEntryReader, ALocalisedKeyFallsBackFromTheLocaleToItsLanguageToThePlainKey) {
    // For the sr keys the value repeats the locale in the brackets, so a result shows directly
    // which key was picked.
    const auto entry = DesktopEntry::parse(u"[Desktop Entry]\n"
                                           u"Name=Plain\n"
                                           u"Name[de]=Deutsch\n"
                                           u"Name[de_CH]=Schweiz\n"
                                           u"Name[it]=\n"
                                           u"Name[sr]=sr\n"
                                           u"Name[sr@latin]=sr@latin\n"
                                           u"Name[sr_RS]=sr_RS\n"
                                           u"Name[sr_RS@latin]=sr_RS@latin\n");
    ASSERT_TRUE(entry);
    struct Case {
        const char* locale;
        const char* name;
    };
    // The encoding is dropped before matching: "sr_RS.UTF-8@latin" finds Name[sr_RS@latin]. The
    // modifier outlives the country: "sr_ME@latin" has no exact key and takes Name[sr@latin], not
    // Name[sr].
    const Case cases[] = {
        {"de_CH", "Schweiz"},
        {"de_AT", "Deutsch"},
        {"de", "Deutsch"},
        {"de_AT.UTF-8", "Deutsch"},
        {"fr_FR", "Plain"},
        {"C", "Plain"},
        {"", "Plain"},
        {"it_IT", "Plain"}, // an empty translation is none
        {"sr_RS@latin", "sr_RS@latin"},
        {"sr_RS.UTF-8@latin", "sr_RS@latin"},
        {"sr_ME@latin", "sr@latin"},
        {"sr_RS", "sr_RS"},
        {"sr_ME", "sr"},
        {"sr@latin", "sr@latin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entry->localised(QStringLiteral("Name"), QString::fromUtf8(c.locale)),
                  QString::fromUtf8(c.name))
            << c.locale;
    }
    // value() takes the key literally, brackets included, with no fallback. A missing key is
    // nullopt from value() but an empty string from localised().
    EXPECT_EQ(entry->value(QStringLiteral("Name[de]")), QStringLiteral("Deutsch"));
    EXPECT_EQ(entry->value(QStringLiteral("Comment")), std::nullopt);
    EXPECT_EQ(entry->localised(QStringLiteral("Comment"), QStringLiteral("de_CH")), QString());
}

} // namespace
} // namespace kelvane
