/*
 * Merges the running and the excluded applications in a map keyed by identifier, so each
 * identifier gives one row, then sorts the rows by display name. Running applications go in first,
 * so their own names win over the installed-name lookup.
 */
#include "menu/excludable_apps.hpp"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <map>

namespace kelvane {

std::vector<ExcludableApp> excludableApps(const std::vector<RunningApplication>& running,
                                          const std::set<QString>& excluded,
                                          const QString& ownBundleID,
                                          const InstalledNameLookup& installedName) {
    std::map<QString, QString> names;
    for (const RunningApplication& app : running) {
        // The identifier is what an exclusion stores, so an application without one cannot be
        // offered.
        if (!app.regular || !app.bundleID || *app.bundleID == ownBundleID) {
            continue;
        }
        // A later application with the same identifier wins.
        names[*app.bundleID] = app.localizedName.value_or(*app.bundleID);
    }
    for (const QString& id : excluded) {
        if (names.count(id) == 0) {
            // An excluded application that has no installed name still gets a row, labelled with
            // its identifier.
            names[id] = installedName(id).value_or(id);
        }
    }

    std::vector<ExcludableApp> rows;
    rows.reserve(names.size());
    for (const auto& [id, name] : names) {
        rows.push_back({id, name});
    }
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(rows.begin(), rows.end(), [&](const ExcludableApp& a, const ExcludableApp& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return rows;
}

} // namespace kelvane
