#include "texts/status_text.hpp"

#include "texts/texts.hpp"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace kelvane {

QString shortTime(TimePoint time) {
    const double unixSeconds = time.secondsSinceReferenceDate + referenceDateUnixSeconds;
    const auto milliseconds = static_cast<qint64>(std::floor(unixSeconds * 1000.0));
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(milliseconds);
    return QLocale().toString(local.time(), QLocale::ShortFormat);
}

QString statusText(const EngineEvent& event, const QString& time) {
    if (const auto* saved = event.asSaved()) {
        return texts::layoutSaved(time, saved->windows);
    }
    if (const auto* restored = event.asRestored()) {
        // Whether the restore was automatic does not change what the user reads.
        return restored->moved != 0 ? texts::restored(time, restored->moved)
                                    : texts::alreadyInPlace(time);
    }
    if (event.isNoLayout()) {
        return texts::nothingSaved();
    }
    return texts::stillSettling();
}

} // namespace kelvane
