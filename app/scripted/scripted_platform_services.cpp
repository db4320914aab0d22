/*
 * Answers platform queries from public fields that a test sets beforehand, and leaves a trace in
 * the call list and query counter for the test to check afterwards. Symbols and icons are really
 * drawn.
 */
#include "scripted_platform_services.hpp"

#include "drawing/drawn_symbols.hpp"

namespace kelvane {

std::optional<QString> ScriptedPlatformServices::installedApplicationName(const QString& bundleID) {
    const auto found = installedNames.constFind(bundleID);
    if (found == installedNames.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

bool ScriptedPlatformServices::isTrusted() {
    ++trustQueries;
    return trusted;
}

bool ScriptedPlatformServices::registerLoginItem() {
    calls << QStringLiteral("register");
    // The status changes whatever the return value says, so a test can script a failed call that
    // still alters it.
    loginStatus = statusAfterRegister;
    return registerSucceeds;
}

bool ScriptedPlatformServices::unregisterLoginItem() {
    calls << QStringLiteral("unregister");
    loginStatus = statusAfterUnregister;
    return unregisterSucceeds;
}

QPixmap ScriptedPlatformServices::symbolPixmap(Symbol symbol, int pixels, const QColor& color) {
    return drawSymbol(symbol, pixels, color);
}

QIcon ScriptedPlatformServices::menuBarIcon(Symbol symbol) {
    return drawnMenuBarIcon(symbol);
}

} // namespace kelvane
