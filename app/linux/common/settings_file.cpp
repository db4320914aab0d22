#include "settings_file.hpp"

#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace kelvane {
namespace {

// Absent, or a regular file: what QSettings may open without waiting on anything.
bool safeToOpen(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return true;
    }
    return S_ISREG(status.st_mode);
}

} // namespace

std::shared_ptr<QSettings> openSettingsFile(const QString& configFolder) {
    const QString file = configFolder + QStringLiteral("/Kelvane/Kelvane.conf");
    if (configFolder.isEmpty() || !safeToOpen(file)) {
        // No file name: nothing is read, and writes stay in memory.
        return std::make_shared<QSettings>(QString(), QSettings::IniFormat);
    }
    return std::make_shared<QSettings>(file, QSettings::IniFormat);
}

std::shared_ptr<QSettings> openSettingsFile() {
    return openSettingsFile(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace kelvane
