// The shipped translations: built from the .ts sources by Qt's own tools, chosen by the
// locale, complete for every text the code has, and plural-aware where a count appears.
#include "texts/status_text.hpp"
#include "texts/texts.hpp"
#include "texts/translation.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gmock/gmock.h>

#include <map>

namespace kelvane {
namespace {

// The translation for `locale` installed for as long as the object lives.
class InstalledTranslation {
public:
    // loaded_ is initialised by loading into translator_, so translator_ must stay declared before
    // it: members are constructed in declaration order.
    explicit InstalledTranslation(const char* locale)
        : loaded_(loadTranslation(translator_, QLocale(QString::fromLatin1(locale)))) {
        if (loaded_) {
            QCoreApplication::installTranslator(&translator_);
        }
    }
    // Removing a translator that was not installed does nothing, so no check of loaded_ is needed
    // here.
    ~InstalledTranslation() { QCoreApplication::removeTranslator(&translator_); }
    bool loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_;
};

TEST(Translation, TheLocalePicksTheBuiltTranslation) {
    struct Case {
        const char* locale;
        const char* save; // "Save Layout Now" as the user then reads it
    };
    const Case cases[] = {
        {"de_DE", "Anordnung jetzt speichern"},
        {"de_AT", "Anordnung jetzt speichern"},
        {"fr_FR", "Enregistrer la disposition"},
        {"fr_CA", "Enregistrer la disposition"},
        {"es_ES", "Guardar disposición ahora"},
        {"es_MX", "Guardar disposición ahora"},
        {"ja_JP", "今すぐレイアウトを保存"},
        {"zh_CN", "立即保存布局"},
        // No translation: English, never a neighbouring script or language.
        {"zh_TW", "Save Layout Now"},
        {"pt_BR", "Save Layout Now"},
        {"en_GB", "Save Layout Now"},
    };
    // de_AT, fr_CA and es_MX show that a territory without its own file gets its language's
    // translation, while zh_TW must not fall back to zh_CN.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        InstalledTranslation translation(c.locale);
        // The expected result is derived from the row: one that expects the English text also
        // expects that no translation was loaded.
        EXPECT_EQ(translation.loaded(),
                  QString::fromUtf8(c.save) != QLatin1String("Save Layout Now"));
        EXPECT_EQ(texts::saveLayoutNow(), QString::fromUtf8(c.save));
    }
    // The last pass's object has been destroyed, so this shows that its destructor really took the
    // translation out.
    EXPECT_EQ(texts::saveLayoutNow(), QStringLiteral("Save Layout Now"));
}

TEST(Translation, CountsTakeTheLanguagesPluralForm) {
    struct Case {
        const char* locale;
        EngineEvent event;
        const char* time;
        const char* text;
    };
    // French is tested at 0, 1 and 2 because it uses the singular for 0 as well as 1: "0 fenêtre",
    // "1 fenêtre", "2 fenêtres". Where a line has two counts, each picks its own form, as in "2
    // fenêtres déplacées" followed by "1 fenêtre est restée".
    const Case cases[] = {
        {"de_DE", EngineEvent::saved(1), "09:41", "Anordnung um 09:41 gespeichert (1 Fenster)"},
        {"fr_FR", EngineEvent::saved(0), "09:41", "Disposition enregistrée à 09:41 (0 fenêtre)"},
        {"fr_FR", EngineEvent::saved(1), "09:41", "Disposition enregistrée à 09:41 (1 fenêtre)"},
        {"fr_FR", EngineEvent::saved(2), "09:41", "Disposition enregistrée à 09:41 (2 fenêtres)"},
        // No article before the time, which would be wrong at one o'clock ("a las 1:05").
        {"es_ES", EngineEvent::restored(1, true), "1:05",
         "Disposición restaurada (1:05, 1 ventana movida)"},
        {"es_ES", EngineEvent::restored(12, true), "9:41",
         "Disposición restaurada (9:41, 12 ventanas movidas)"},
        {"ja_JP", EngineEvent::saved(3), "09:41",
         "09:41 にレイアウトを保存しました（ウィンドウ 3 個）"},
        {"zh_CN", EngineEvent::restored(2, false), "09:41", "已于 09:41 恢复（移动了 2 个窗口）"},
        {"zh_CN", EngineEvent::saved(2), "09:41", "已于 09:41 保存布局（2 个窗口）"},
        {"de_DE", EngineEvent::restored(0, false), "09:41",
         "Alles war schon an seinem Platz (09:41)"},
        // Windows the check found still away, after the count of moves.
        {"fr_FR", EngineEvent::restored(2, true, 1), "09:41",
         "Restauré à 09:41 (2 fenêtres déplacées)\u202f; 1 fenêtre est restée où elle était"},
        {"de_DE", EngineEvent::restored(2, true, 2), "09:41",
         "Um 09:41 wiederhergestellt (2 Fenster verschoben); 2 Fenster blieben, wo sie waren"},
        {"ja_JP", EngineEvent::restored(2, true, 2), "09:41",
         "09:41 に復元しました（2 個のウィンドウを移動）（元の場所から動かなかったウィンドウ 2 "
         "個）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InstalledTranslation translation(c.locale);
        // Stops at once if nothing was loaded; otherwise the comparison would fail on English text
        // and hide the cause.
        ASSERT_TRUE(translation.loaded());
        EXPECT_EQ(statusText(c.event, QString::fromLatin1(c.time)), QString::fromUtf8(c.text));
    }
}

// One message of a .ts file: its source and its translation forms.
struct Message {
    // Set when the message depends on a count; forms then has one entry per plural form of the
    // language, and otherwise a single entry.
    bool numerus = false;
    bool finished = true;
    QStringList forms;
};
using Messages = std::map<QString, Message>; // by context + "|" + source

// Walks the file once, filling `message` from the start tags and storing it at the closing message
// tag, when source and forms are both known. A context's name comes before its messages and stays
// in force for them, giving keys such as "Kelvane|Save Layout Now". A repeated key replaces the
// earlier entry.
Messages readTs(const QString& path, QString* language = nullptr) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    Messages messages;
    QString context;
    QString source;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                messages[context + QLatin1Char('|') + source] = message;
            }
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("TS") && language != nullptr) {
            *language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starts afresh for each message, so that forms of the previous one don't carry over.
            message = Message{};
            message.numerus =
                xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const auto type = xml.attributes().value(QLatin1String("type"));
            // A finished translation has no type attribute; Qt's tools write one to mark entries
            // such as unfinished ones.
            message.finished = type.isEmpty();
            // With plural forms the text sits in numerusform children, which a later branch reads.
            // Calling readElementText here would raise an error at the first child.
            if (!message.numerus) {
                message.forms << xml.readElementText();
            }
        } else if (name == QLatin1String("numerusform")) {
            message.forms << xml.readElementText();
        }
    }
    // The loop also ends on a parse error, so this check tells a complete read from one cut short.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// Lists the placeholders sorted, since a translation may reorder them: "%2 … %1" and "%1 … %2"
// compare equal. Repeats are kept, so using one twice where the source has it once is a
// difference.
QStringList placeholders(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("%(\\d|n)"));
    QStringList found;
    for (const auto& match : pattern.globalMatch(text)) {
        found << match.captured();
    }
    found.sort();
    return found;
}

TEST(Translation, EveryLanguageTranslatesEveryTextTheCodeHas) {
    // What Qt's lupdate extracts from the application's sources today.
    QTemporaryDir dir;
    // The file doesn't exist yet, so lupdate builds it from the sources alone. Its entries have no
    // translations, and only their keys and numerus flags are used below.
    const QString extracted = dir.filePath(QStringLiteral("extracted.ts"));
    const QString root = QStringLiteral(KELVANE_APP_SOURCE_DIR);
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lupdate.start(QStringLiteral(KELVANE_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   root + QStringLiteral("/src"), root + QStringLiteral("/apple"),
                   root + QStringLiteral("/linux"), QStringLiteral("-ts"), extracted});
    // waitForFinished also returns false when the program could not be started, so a missing
    // lupdate stops the test here.
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0);
    const Messages code = readTs(extracted);
    // The checks below loop over this map, and an almost empty one would let them pass unproven.
    ASSERT_GE(code.size(), 40u);
    for (const auto& [key, message] : code) {
        EXPECT_TRUE(key.startsWith(QStringLiteral("Kelvane|"))) << key.toStdString();
    }

    // How many forms Qt expects for a counted message in each language; the key doubles as the
    // suffix of the .ts file name.
    const std::map<QString, int> pluralForms = {{QStringLiteral("de"), 2},
                                                {QStringLiteral("fr"), 2},
                                                {QStringLiteral("es"), 2},
                                                {QStringLiteral("ja"), 1},
                                                {QStringLiteral("zh_CN"), 1}};
    for (const auto& [language, forms] : pluralForms) {
        SCOPED_TRACE(language.toStdString());
        QString declared;
        const Messages shipped = readTs(root + QStringLiteral("/translations/kelvane_") + language +
                                            QStringLiteral(".ts"),
                                        &declared);
        // Only the beginning has to match, so a file declaring "de_DE" is accepted for "de".
        EXPECT_TRUE(declared.startsWith(language)) << declared.toStdString();
        for (const auto& [key, message] : code) {
            SCOPED_TRACE(key.toStdString());
            const auto found = shipped.find(key);
            // This has to be an ASSERT, because the iterator is dereferenced on the next line.
            ASSERT_NE(found, shipped.end()) << "not in the .ts: run the KelvaneApp_lupdate target";
            const Message& translation = found->second;
            EXPECT_TRUE(translation.finished);
            EXPECT_EQ(translation.numerus, message.numerus);
            // A counted message needs the language's number of forms, two in German and one in
            // Japanese; a plain message has one in every language.
            ASSERT_EQ(translation.forms.size(), message.numerus ? forms : 1);
            // Takes everything after the first bar, so a source text that itself contains a bar
            // stays whole.
            const QString source = key.section(QLatin1Char('|'), 1);
            for (const QString& form : translation.forms) {
                EXPECT_FALSE(form.trimmed().isEmpty());
                EXPECT_EQ(placeholders(form), placeholders(source)) << form.toStdString();
            }
        }
        // Every key of the code was found above, so equal sizes mean that the .ts file has no
        // extra ones.
        EXPECT_EQ(shipped.size(), code.size()) << "texts the code no longer has";
    }
}

// macOS's words where they differ from the Linux desktops': only for texts the code has, each
// complete, and asked before the language's own translation there alone.
TEST(Translation, MacOSKeepsItsOwnWords) {
    const QString root = QStringLiteral(KELVANE_APP_SOURCE_DIR);
    struct Case {
        const char* language;
        const char* locale;
        // A function rather than a string, because the text is looked up at each call and has to
        // be asked for again after the translators change.
        QString (*text)();
        const char* onLinux;
        const char* onMac;
    };
    const Case cases[] = {
        {"de", "de_DE", texts::saveLayoutNow, "Anordnung jetzt speichern",
         "Anordnung jetzt sichern"},
        {"ja", "ja_JP", texts::headline, "ウィンドウは元の場所に戻ります。",
         "ウインドウは元の場所に戻ります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const Messages shipped = readTs(root + QStringLiteral("/translations/kelvane_") +
                                        QString::fromLatin1(c.language) + QStringLiteral(".ts"));
        const Messages mac = readTs(root + QStringLiteral("/translations/macos/kelvane_macos_") +
                                    QString::fromLatin1(c.language) + QStringLiteral(".ts"));
        ASSERT_FALSE(mac.empty());
        for (const auto& [key, message] : mac) {
            SCOPED_TRACE(key.toStdString());
            const auto same = shipped.find(key);
            ASSERT_NE(same, shipped.end()) << "a text the code no longer has";
            EXPECT_TRUE(message.finished);
            EXPECT_EQ(message.numerus, same->second.numerus);
            EXPECT_EQ(message.forms.size(), same->second.forms.size());
            for (const QString& form : message.forms) {
                EXPECT_EQ(placeholders(form), placeholders(key.section(QLatin1Char('|'), 1)));
            }
            // An entry equal to the general translation would change nothing on screen, so only
            // real differences may be listed.
            EXPECT_NE(message.forms, same->second.forms) << "the same words as on Linux";
        }

        QTranslator ours;
        ASSERT_TRUE(loadTranslation(ours, QLocale(QString::fromLatin1(c.locale))));
        QTranslator wording;
        // `ours` must be loaded first, since the macOS wording is loaded with it as the argument.
        ASSERT_TRUE(loadMacOSWording(wording, ours));
        QCoreApplication::installTranslator(&ours);
        EXPECT_EQ(c.text(), QString::fromUtf8(c.onLinux));
        // Qt asks the most recently installed translator first, so installing the wording second
        // puts it ahead of `ours`, and the same call now gives the macOS text.
        QCoreApplication::installTranslator(&wording);
        EXPECT_EQ(c.text(), QString::fromUtf8(c.onMac));
        // Both are taken out before the next pass, which would otherwise start with this language
        // still installed.
        QCoreApplication::removeTranslator(&wording);
        QCoreApplication::removeTranslator(&ours);
    }
    // Where macOS says it as Linux does, there is nothing of its own.
    QTranslator french;
    ASSERT_TRUE(loadTranslation(french, QLocale(QStringLiteral("fr_FR"))));
    QTranslator none;
    // French has no macOS wording, and the loader reports that by returning false.
    EXPECT_FALSE(loadMacOSWording(none, french));
}

} // namespace
} // namespace kelvane
