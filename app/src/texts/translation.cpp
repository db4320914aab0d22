#include "texts/translation.hpp"

namespace kelvane {

bool loadTranslation(QTranslator& translator, const QLocale& locale) {
    // lrelease's output, embedded as kelvane_<language>.qm under :/i18n.
    return translator.load(locale, QStringLiteral("kelvane"), QStringLiteral("_"),
                           QStringLiteral(":/i18n"));
}

} // namespace kelvane
