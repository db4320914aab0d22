// The settings store on Linux: the INI file Kelvane/Kelvane.conf in the user's configuration
// folder (~/.config), the file QSettings' native format kept before. A settings file that is
// anything but a regular file (a FIFO, a device, a folder) is unreadable: opening it could block
// start-up for good, so the settings then live in memory for this run.
#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace kelvane {

// In `configFolder`.
std::shared_ptr<QSettings> openSettingsFile(const QString& configFolder);

// In the user's standard configuration folder.
std::shared_ptr<QSettings> openSettingsFile();

} // namespace kelvane
