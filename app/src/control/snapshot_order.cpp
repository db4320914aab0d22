#include "control/snapshot_order.hpp"

#include <QCollator>

#include <algorithm>

namespace kelvane::control {

QStringList inDisplayOrder(QStringList names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        // Names that differ only in case still come in one fixed order.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace kelvane::control
