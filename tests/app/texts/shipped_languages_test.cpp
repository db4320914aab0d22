// Every shipped language as the user meets it: each text drawn without a missing glyph, Qt's
// own words (buttons, key names) in the same language, the Save Snapshot dialog wide enough for
// its title, and the command line's help within a terminal's 80 columns.
#include "app_test_support.hpp"
#include "control/command_line.hpp"
#include "control/control_location.hpp"
#include "menu/save_snapshot_dialog.hpp"
#include "texts/command_texts.hpp"
#include "texts/translation.hpp"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <gmock/gmock.h>

namespace kelvane {
namespace {

using test::ModelWorld;

// The two fields differ because a .ts name is usually the bare language: de_DE reads
// kelvane_de.ts, while zh_CN keeps its territory in both.
struct Language {
    const char* locale;
    const char* file; // kelvane_<file>.ts
};
const Language shipped[] = {
    {"de_DE", "de"}, {"fr_FR", "fr"}, {"es_ES", "es"}, {"ja_JP", "ja"}, {"zh_CN", "zh_CN"}};

// The program's translation and Qt's, as the program installs them, for as long as it lives.
class InLanguage {
public:
    // The default locale is set first because QLocale() copies the default of that moment, and
    // translator_ is loaded before it is handed on to loadQtTranslation.
    explicit InLanguage(const char* locale) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        ours_ = loadTranslation(translator_, QLocale());
        qt_ = loadQtTranslation(qtTranslator_, translator_);
        // Both are installed even if loading failed, since a translator without messages simply
        // finds nothing; loaded() is how a test tells. Qt asks the translator installed last
        // first, so qtTranslator_ comes before translator_.
        QCoreApplication::installTranslator(&translator_);
        QCoreApplication::installTranslator(&qtTranslator_);
    }
    // The default locale goes back to US English, not to the one in force before, so two of these
    // objects must not overlap.
    ~InLanguage() {
        QCoreApplication::removeTranslator(&qtTranslator_);
        QCoreApplication::removeTranslator(&translator_);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    bool loaded() const { return ours_ && qt_; }

private:
    QTranslator translator_;
    QTranslator qtTranslator_;
    bool ours_ = false;
    bool qt_ = false;
};

// Every translated form in a .ts file.
QStringList translations(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QStringList found;
    // atEnd() also turns true on a parse error, so a broken or unopened file gives a short or
    // empty list instead of an endless loop.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() &&
            (xml.name() == QLatin1String("numerusform") ||
             (xml.name() == QLatin1String("translation") &&
              xml.attributes().value(QLatin1String("numerus")).isEmpty()))) {
            // IncludeChildElements matters: by default readElementText raises an error at a child
            // element, and that would end the loop. The read leaves the reader on the element's
            // end tag.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // An empty translation has nothing to draw, so it is left out of the count the caller
            // checks.
            if (!text.isEmpty()) {
                found << text;
            }
        }
    }
    return found;
}

// How many characters of `text` neither the font nor any the system falls back to has a glyph
// for: the missing-glyph boxes a user would see.
int missingGlyphs(const QString& text, const QFont& font) {
    // The text goes through Qt's real layout, so font fallback happens as it would on screen, and
    // the glyphs that were chosen are then inspected.
    QTextLayout layout(text, font);
    layout.beginLayout();
    // The empty body is enough: asking for lines until none is valid takes in the whole text.
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    int missing = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            // Glyph index 0 is by convention a font's "missing glyph" box, so counting zeros
            // counts boxes.
            missing += glyph == 0 ? 1 : 0;
        }
    }
    return missing;
}

TEST(ShippedLanguages, EveryTextIsDrawnWithoutAMissingGlyph) {
    const QString root = QStringLiteral(KELVANE_APP_SOURCE_DIR);
    for (const Language& language : shipped) {
        SCOPED_TRACE(language.locale);
        const QStringList texts =
            translations(root + QStringLiteral("/translations/kelvane_") +
                         QString::fromLatin1(language.file) + QStringLiteral(".ts"));
        // Without a minimum, a file that yielded no texts would pass the loop below without
        // checking anything.
        ASSERT_GE(texts.size(), 100);
        const QFont font = QApplication::font();
        // A character no font has: the count sees the box it would be drawn as.
        ASSERT_GT(missingGlyphs(QString(QChar(0x0378)), font), 0);
        int withMissing = 0;
        for (const QString& text : texts) {
            const int missing = missingGlyphs(text, font);
            // The counter rises for each text with a box, but only the first three are reported:
            // five bad texts give three messages, and the check after the loop shows 5.
            if (missing > 0 && ++withMissing <= 3) {
                ADD_FAILURE() << missing << " missing glyphs in " << text.left(40).toStdString();
            }
        }
        EXPECT_EQ(withMissing, 0) << "install a font for this language (scripts/setup)";
    }
}

TEST(ShippedLanguages, QtsOwnWordsFollowTheLanguage) {
    struct Case {
        const char* locale;
        const char* cancel;
        const char* save; // Ctrl+S as the menu shows it
    };
    const Case cases[] = {
        {"de_DE", "Abbrechen", "Strg+S"},   {"fr_FR", "Annuler", "Ctrl+S"},
        {"es_ES", "Cancelar", "Control+S"}, {"ja_JP", "キャンセル", "Ctrl+S"},
        {"zh_CN", "取消", "Ctrl+S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The language must be in place before the button box is made, because its standard
        // buttons get their texts from the translators then installed.
        const InLanguage language(c.locale);
        ASSERT_TRUE(language.loaded()) << "Qt's translations: qt6-translations-l10n";
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // The ampersand marks the keyboard mnemonic and is not part of the word, so it is removed
        // before comparing.
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'),
                  QString::fromUtf8(c.cancel));
        // NativeText is the form that goes through translation; PortableText would give Ctrl+S in
        // every language.
        EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText),
                  QString::fromUtf8(c.save));
    }
}

TEST(ShippedLanguages, TheSaveSnapshotDialogIsWideEnoughForItsTitle) {
    ModelWorld world(PlatformKind::x11);
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    for (const Language& language : shipped) {
        SCOPED_TRACE(language.locale);
        // Declared before the dialog opens and destroyed at the end of the pass, so the dialog's
        // title and the expected title are both looked up in the same language.
        const InLanguage inLanguage(language.locale);
        SaveSnapshotDialog* dialog = SaveSnapshotDialog::open(model);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->windowTitle(), texts::saveSnapshotTitle());
        // The title is measured in bold, wider than the dialog's regular font as a rule, and
        // titleBarAllowance is added on top for the rest of the title bar.
        QFont titleFont = dialog->font();
        titleFont.setBold(true);
        const int title = QFontMetrics(titleFont).horizontalAdvance(dialog->windowTitle());
        EXPECT_GE(dialog->width(), title + titleBarAllowance);
        // A title that fits is not enough: the width must also cover what the dialog's own layout
        // asks for.
        EXPECT_GE(dialog->width(), dialog->sizeHint().width());
        dialog->close();
        QCoreApplication::processEvents();
    }
}

// Columns in a terminal: East Asian wide characters take two.
int columns(const QString& line) {
    int width = 0;
    // Going by code points rather than UTF-16 units makes a surrogate pair count once. As an
    // example, "保存 a" is 2 + 2 + 1 + 1 = 6 columns.
    for (const uint point : line.toUcs4()) {
        const bool wide =
            (point >= 0x1100 && point <= 0x115F) || (point >= 0x2E80 && point <= 0xA4CF) ||
            (point >= 0xAC00 && point <= 0xD7A3) || (point >= 0xF900 && point <= 0xFAFF) ||
            (point >= 0xFE30 && point <= 0xFE4F) || (point >= 0xFF00 && point <= 0xFF60) ||
            (point >= 0xFFE0 && point <= 0xFFE6);
        // Half-width katakana start at 0xFF61, just past the full-width range ending at 0xFF60,
        // and so count as one column.
        width += wide ? 2 : 1;
    }
    return width;
}

TEST(ShippedLanguages, TheHelpFitsATerminalInEveryLanguage) {
    QTemporaryDir runtime;
    const control::CommandContext context{control::controlLocationIn(runtime.path()),
                                          runtime.path(), PlatformKind::x11};
    for (const char* locale : {"en_US", "de_DE", "fr_FR", "es_ES", "ja_JP", "zh_CN"}) {
        SCOPED_TRACE(locale);
        // loaded() is not asserted here because the list includes en_US, for which the help is in
        // the source language.
        const InLanguage language(locale);
        control::CommandOutput output;
        ASSERT_EQ(control::runCommand({QStringLiteral("Kelvane"), QStringLiteral("--help")},
                                      context, output),
                  0);
        const QStringList lines = output.out.split(u'\n');
        // Guards the width check: empty or very short output would pass it without proving
        // anything.
        ASSERT_GE(lines.size(), 20);
        for (const QString& line : lines) {
            EXPECT_LE(columns(line), 80) << line.toStdString();
        }
        EXPECT_FALSE(output.out.contains(QStringLiteral("--help-all")));
    }
    // The loop's language objects are gone by now, so this one can set the locale without
    // overlapping them.
    const InLanguage english("en_US");
    control::CommandOutput output;
    // The program is called by a full path here, yet the usage line must show only its last part,
    // "Kelvane".
    control::runCommand({QStringLiteral("/home/me/bin/Kelvane"), QStringLiteral("--help")}, context,
                        output);
    EXPECT_TRUE(
        output.out.startsWith(QStringLiteral("Usage: Kelvane [options] <command> [NAME]\n")))
        << output.out.toStdString();
    EXPECT_FALSE(output.out.contains(QStringLiteral("Arguments:")));
}

} // namespace
} // namespace kelvane
