#include "texts/translation.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kelvane {

bool loadTranslation(QTranslator& translator, const QLocale& locale) {
    // lrelease's output, embedded as kelvane_<language>.qm under :/i18n.
    return translator.load(locale, QStringLiteral("kelvane"), QStringLiteral("_"),
                           QStringLiteral(":/i18n"));
}

bool loadQtTranslation(QTranslator& translator, const QTranslator& ours) {
    if (ours.isEmpty() || ours.language().isEmpty()) {
        return false;
    }
    // The language the program's translation was chosen for (de_DE for de_AT too), so that
    // Qt's words never come from a neighbouring language the program does not speak.
    const QLocale language(ours.language());
    return translator.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool loadMacOSWording(QTranslator& translator, const QTranslator& ours) {
    if (ours.isEmpty() || ours.language().isEmpty()) {
        return false;
    }
    return translator.load(QLocale(ours.language()), QStringLiteral("kelvane_macos"),
                           QStringLiteral("_"), QStringLiteral(":/i18n"));
}

void installTranslations(const QLocale& locale, PlatformKind platform) {
    auto* ours = new QTranslator(QCoreApplication::instance());
    if (!loadTranslation(*ours, locale)) {
        delete ours;
        return;
    }
    QCoreApplication::installTranslator(ours);
    if (platform == PlatformKind::macOS) {
        // Installed later, it is asked first.
        auto* mac = new QTranslator(QCoreApplication::instance());
        if (loadMacOSWording(*mac, *ours)) {
            QCoreApplication::installTranslator(mac);
        } else {
            delete mac;
        }
    }
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (loadQtTranslation(*qt, *ours)) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
}

} // namespace kelvane
