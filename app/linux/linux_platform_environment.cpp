#include "platform/platform_environment.hpp"

#include "linux_platform_services.hpp"

#include "kelvane/file_layout_store.hpp"
#include "kelvane/snapshot_store.hpp"
#include "kelvane/x11/x11_window_system.hpp"

#include <QCoreApplication>
#include <QSettings>

namespace kelvane {

AppEnvironment makePlatformEnvironment() {
    AppEnvironment environment;
    environment.services = std::make_shared<LinuxPlatformServices>();
    // ~/.config/Kelvane/Kelvane.conf
    environment.settings =
        std::make_shared<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QStringLiteral("Kelvane"), QStringLiteral("Kelvane"));
    environment.windowSystem = std::make_shared<X11WindowSystem>();
    environment.store =
        std::make_shared<FileLayoutStore>(std::filesystem::path(layoutFolder().toStdString()));
    environment.snapshots =
        std::make_shared<FileSnapshotStore>(std::filesystem::path(snapshotFolder().toStdString()));
    return environment;
}

QString translationsFolder() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../share/kelvane/translations");
}

} // namespace kelvane
