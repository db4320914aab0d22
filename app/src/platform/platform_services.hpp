// What the shell needs from the operating system itself: installed applications' names, the
// settings panes, the login item, where the program lies, symbols and fonts, and the sleep and
// wake notifications. Windows, displays and access to them belong to the window system and its
// WindowAccess. One implementation per platform (apple/, linux/) and a scripted one for tests;
// each is thin and makes no decisions.
#pragma once

#include "drawing/symbol.hpp"
#include "platform/platform_kind.hpp"
#include "platform/window_access.hpp"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <optional>

namespace kelvane {

// The login item's status values as the system reports them.
enum class LoginItemStatus { notRegistered = 0, enabled = 1, requiresApproval = 2, notFound = 3 };

// Sleep and wake are Qt signals, emitted on the main thread. A handler connected directly runs
// before emit returns, which the sleep path relies on: the system may sleep once it returns.
class PlatformServices : public QObject {
    Q_OBJECT
public:
    ~PlatformServices() override = default;

    virtual PlatformKind kind() const = 0;

    // The display name of the installed application with this identifier, if it can be found.
    virtual std::optional<QString> installedApplicationName(const QString& bundleID) = 0;

    // The pane where the user grants window access, where the system has one.
    virtual void openAccessibilitySettings() = 0;

    virtual LoginItemStatus loginItemStatus() = 0;
    // False when the system refused.
    virtual bool registerLoginItem() = 0;
    virtual bool unregisterLoginItem() = 0;
    virtual void openLoginItemsSettings() = 0;

    // The application bundle on macOS, the executable on Linux.
    virtual QString bundlePath() = 0;
    virtual QString homeDirectory() = 0;
    // The bundle's short version string, absent when it has none or it is not text.
    virtual std::optional<QString> shortVersionString() = 0;

    // Brings the application in front of the others (a menu-bar application is never active).
    virtual void activateApplication() = 0;

    // A symbol drawn in one colour, `pixels` high, for the welcome window.
    virtual QPixmap symbolPixmap(Symbol symbol, int pixels, const QColor& color) = 0;
    // A symbol as the menu-bar (tray) icon, in the form the platform's bar shows best.
    virtual QIcon menuBarIcon(Symbol symbol) = 0;

    // `font` in the system's rounded design, same size and weight; unchanged where the
    // system has no such design.
    virtual QFont roundedFont(const QFont& font) { return font; }

signals:
    void didWake();
    void screensDidWake();
    void willSleep();
    void screensDidSleep();
};

} // namespace kelvane
