// The platform services on macOS: the shared workspace, the System Settings panes, the main
// application's login-item service, the main bundle, and the workspace's sleep and wake
// notifications delivered on the main queue.
#pragma once

#include "platform/platform_services.hpp"

#include <memory>

namespace kelvane {

class MacPlatformServices final : public PlatformServices {
public:
    MacPlatformServices();
    ~MacPlatformServices() override;

    PlatformKind kind() const override { return PlatformKind::macOS; }
    std::optional<QString> installedApplicationName(const QString& bundleID) override;
    void openAccessibilitySettings() override;
    LoginItemStatus loginItemStatus() override;
    bool registerLoginItem() override;
    bool unregisterLoginItem() override;
    void openLoginItemsSettings() override;
    QString bundlePath() override;
    QString homeDirectory() override;
    std::optional<QString> shortVersionString() override;
    void activateApplication() override;
    QPixmap symbolPixmap(Symbol symbol, int pixels, const QColor& color) override;
    QIcon menuBarIcon(Symbol symbol) override;
    QFont roundedFont(const QFont& font) override;

private:
    struct Observers;
    std::unique_ptr<Observers> observers_;
};

// The system symbol drawn into a pixmap, tinted with `color` unless it is drawn in its own
// colours (`multicolor`).
QPixmap macSymbolPixmap(Symbol symbol, int pixels, const QColor& color, bool multicolor);

} // namespace kelvane
