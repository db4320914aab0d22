#include "control/snapshot_name.hpp"

#include "texts/command_texts.hpp"

namespace kelvane::control {
namespace {

// Shown as nothing at all: spaces and separators, format characters (U+200B, U+FEFF, U+2060),
// and the default-ignorable letters and marks that fonts draw empty.
bool isInvisible(uint point) {
    if (QChar::isSpace(point)) {
        return true;
    }
    switch (QChar::category(point)) {
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    return point == 0x034F || point == 0x115F || point == 0x1160 || point == 0x17B4 ||
           point == 0x17B5 || (point >= 0x180B && point <= 0x180F) || point == 0x2800 ||
           point == 0x3164 || (point >= 0xFE00 && point <= 0xFE0F) || point == 0xFFA0 ||
           (point >= 0xE0100 && point <= 0xE01EF);
}

} // namespace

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
        visible = visible || !isInvisible(point);
    }
    if (!visible) {
        return refuse(texts::snapshotNameEmpty());
    }
    if (points.size() > maxSnapshotNameCharacters) {
        return refuse(texts::snapshotNameTooLong(maxSnapshotNameCharacters));
    }
    return normalized;
}

bool isStoredSnapshotName(std::string_view name) {
    if (!isPlainSnapshotName(name)) {
        return false;
    }
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const std::optional<QString> normalized = normalizedSnapshotName(text);
    return normalized && *normalized == text;
}

} // namespace kelvane::control
