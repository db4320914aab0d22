// Which of the translations built into the program serves a locale, and Qt's own words beside it.
#pragma once

#include <QLocale>
#include <QTranslator>

namespace kelvane {

// Loads into `translator` the built-in translation that best fits the locale's languages
// (German for de_AT, nothing for pt_BR); false when none does, and the texts stay English.
bool loadTranslation(QTranslator& translator, const QLocale& locale);

// Loads Qt's own translation (standard buttons, key names, the command line's help) for the
// language `ours` was loaded for; false when `ours` is empty or Qt ships none for it.
bool loadQtTranslation(QTranslator& translator, const QTranslator& ours);

// Installs both for the locale into the running application, for as long as it runs. Qt's words
// follow only where the program has a translation, so no screen mixes two languages.
void installTranslations(const QLocale& locale);

} // namespace kelvane
