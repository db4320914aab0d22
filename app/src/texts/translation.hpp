// Which of the translations built into the program serves a locale, and Qt's own words beside it.
#pragma once

#include "platform/platform_kind.hpp"

#include <QLocale>
#include <QTranslator>

namespace kelvane {

// Loads into `translator` the built-in translation that best fits the locale's languages
// (German for de_AT, nothing for pt_BR); false when none does, and the texts stay English.
bool loadTranslation(QTranslator& translator, const QLocale& locale);

// Loads Qt's own translation (standard buttons, key names, the command line's help) for the
// language `ours` was loaded for; false when `ours` is empty or Qt ships none for it.
bool loadQtTranslation(QTranslator& translator, const QTranslator& ours);

// The words macOS uses where Linux desktops say it differently ("sichern", ウインドウ), for the
// language `ours` was loaded for; false where macOS says it the same way.
bool loadMacOSWording(QTranslator& translator, const QTranslator& ours);

// The platform whose words the program's texts take.
#ifdef __APPLE__
inline constexpr PlatformKind textPlatform = PlatformKind::macOS;
#else
inline constexpr PlatformKind textPlatform = PlatformKind::x11;
#endif

// Installs them for the locale into the running application, for as long as it runs: macOS's
// wording before the language's own there, Qt's words beside. Qt's words follow only where the
// program has a translation, so no screen mixes two languages.
void installTranslations(const QLocale& locale, PlatformKind platform = textPlatform);

} // namespace kelvane
