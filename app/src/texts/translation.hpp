// Which of the translations built into the program serves a locale.
#pragma once

#include <QLocale>
#include <QTranslator>

namespace kelvane {

// Loads into `translator` the built-in translation that best fits the locale's languages
// (German for de_AT, nothing for pt_BR); false when none does, and the texts stay English.
bool loadTranslation(QTranslator& translator, const QLocale& locale);

} // namespace kelvane
