// The rows of the Excluded Apps submenu: every ordinary running application except Kelvane
// itself, plus every excluded application whether it runs or not, sorted by name.
#pragma once

#include "platform/platform_services.hpp"

#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace kelvane {

struct ExcludableApp {
    QString id;
    QString name;

    friend bool operator==(const ExcludableApp&, const ExcludableApp&) = default;
};

using InstalledNameLookup = std::function<std::optional<QString>(const QString& bundleID)>;

// Names compare case-insensitively in the current locale; equal names keep no defined order.
std::vector<ExcludableApp> excludableApps(const std::vector<RunningApplication>& running,
                                          const std::set<QString>& excluded,
                                          const QString& ownBundleID,
                                          const InstalledNameLookup& installedName);

} // namespace kelvane
