#include "texts/status_text.hpp"

#include "texts/texts.hpp"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace kelvane {

QString shortTime(TimePoint time) {
    const double unixSeconds = time.secondsSinceReferenceDate + referenceDateUnixSeconds;
    // Converting a double outside the integer's range is undefined; a clock this far off
    // shows as the epoch rather than crash.
    const double floored = std::floor(unixSeconds * 1000.0);
    constexpr double limit = 9.0e15; // well inside qint64 and QDateTime's range
    const auto milliseconds =
        std::isfinite(floored) && std::fabs(floored) < limit ? static_cast<qint64>(floored) : 0;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(milliseconds);
    return QLocale().toString(local.time(), QLocale::ShortFormat);
}

QString statusText(const EngineEvent& event, const QString& time) {
    if (const auto* saved = event.asSaved()) {
        return texts::layoutSaved(time, saved->windows);
    }
    if (const auto* failed = event.asSaveFailed()) {
        return texts::couldNotSave(failed->cause);
    }
    if (const auto* restored = event.asRestored()) {
        // Whether the restore was automatic does not change what the user reads.
        const QString line = restored->moved != 0 ? texts::restored(time, restored->moved)
                                                  : texts::alreadyInPlace(time);
        // The moves stay counted as requested; what did not arrive is said beside them.
        return restored->stayed > 0 ? texts::windowsStayed(line, restored->stayed) : line;
    }
    if (event.isNoLayout()) {
        return texts::nothingSaved();
    }
    return texts::stillSettling();
}

} // namespace kelvane
