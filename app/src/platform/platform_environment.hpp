// The environment of the real application on this platform: its services, its settings store,
// its window system and the file layout store in the layout folder. One definition per
// platform (apple/, linux/).
#pragma once

#include "menu/menu_renderer.hpp"
#include "model/app_model.hpp"
#include "platform/layout_folder.hpp"

#include <QString>

namespace kelvane {

AppEnvironment makePlatformEnvironment();

// For the instance only, before the application object exists: where the display server can
// end the process (Qt exits when a Wayland compositor goes), the instance runs under a keeper
// that starts it again once the display server is back. Returns in the process that is to run
// the instance.
void keepInstanceAcrossDisplayServerRestarts();

// What draws the menu-bar icon and its menu here: the native status item on macOS, Qt's tray
// elsewhere.
MenuRendererFactory platformMenuRenderer();

} // namespace kelvane
