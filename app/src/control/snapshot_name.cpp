#include "control/snapshot_name.hpp"

#include "texts/command_texts.hpp"

namespace kelvane::control {

std::optional<QString> normalizedSnapshotName(const QString& name, QString* problem) {
    auto refuse = [problem](QString why) -> std::optional<QString> {
        if (problem) {
            *problem = std::move(why);
        }
        return std::nullopt;
    };
    // A lone surrogate has no UTF-8 form; toUcs4 would quietly turn it into U+FFFD.
    if (!name.isValidUtf16()) {
        return refuse(texts::snapshotNameHasControls());
    }
    // White space around a name is never part of it: " spaced " is the snapshot "spaced".
    const QString normalized = name.normalized(QString::NormalizationForm_C).trimmed();
    const QList<uint> points = normalized.toUcs4();
    bool visible = false;
    for (const uint point : points) {
        if (QChar::category(point) == QChar::Other_Control || QChar::isNonCharacter(point)) {
            return refuse(texts::snapshotNameHasControls());
        }
        visible = visible || !QChar::isSpace(point);
    }
    if (!visible) {
        return refuse(texts::snapshotNameEmpty());
    }
    if (points.size() > maxSnapshotNameCharacters) {
        return refuse(texts::snapshotNameTooLong(maxSnapshotNameCharacters));
    }
    return normalized;
}

} // namespace kelvane::control
