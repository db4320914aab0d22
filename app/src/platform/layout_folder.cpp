#include "platform/layout_folder.hpp"

#include <QStandardPaths>

namespace kelvane {

const QString& layoutFolder() {
    // Application Support on macOS, $XDG_DATA_HOME (~/.local/share) on Linux.
    static const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/Kelvane");
    return folder;
}

QString snapshotFolder() {
    return layoutFolder() + QStringLiteral("/snapshots");
}

} // namespace kelvane
