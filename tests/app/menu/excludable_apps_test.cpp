/*
 * Checks the list of applications offered for exclusion: running applications, excluded
 * identifiers and a lookup for installed names go into excludableApps, and the rows that come back
 * are compared as a whole. ElementsAre fixes content and order together, so an extra row, a
 * missing one or a changed sort fails the test.
 */
#include "menu/excludable_apps.hpp"

#include <gmock/gmock.h>

namespace kelvane {
namespace {

using ::testing::ElementsAre;

// A missing identifier or name is passed as nullopt; the flag defaults to true so that the one
// entry that is not regular stands out.
RunningApplication app(std::optional<QString> id, std::optional<QString> name,
                       bool regular = true) {
    return RunningApplication{std::move(id), std::move(name), regular};
}

TEST(ExcludableApps, ListsOrdinaryRunningAppsAndEveryExcludedOneSortedByName) {
    const QString own = QStringLiteral("io.kelvane.Kelvane");
    const std::vector<RunningApplication> running = {
        app(QStringLiteral("com.apple.Safari"), QStringLiteral("Safari")),
        app(QStringLiteral("com.apple.dock"), QStringLiteral("Dock"), false), // not regular
        app(std::nullopt, QStringLiteral("Helper")),                          // no identifier
        app(own, QStringLiteral("Kelvane")),                                  // ourselves
        app(QStringLiteral("org.mozilla.firefox"), std::nullopt),             // no name
        app(QStringLiteral("com.tinyspeck.slack"), QStringLiteral("Old Slack")),
        app(QStringLiteral("com.tinyspeck.slack"), QStringLiteral("slack")), // later one wins
    };
    const std::set<QString> excluded = {QStringLiteral("com.apple.Safari"),
                                        QStringLiteral("com.microsoft.Word"),
                                        QStringLiteral("com.gone.App")};
    const auto installed = [](const QString& id) -> std::optional<QString> {
        // One identifier has an installed name. For com.gone.App the answer is nullopt, so its row
        // has to fall back to the identifier itself.
        if (id == QLatin1String("com.microsoft.Word")) {
            return QStringLiteral("Microsoft Word");
        }
        return std::nullopt;
    };
    const auto rows = excludableApps(running, excluded, own, installed);
    // Rows sort by shown name, ignoring case: com.gone.App, Microsoft Word, org.mozilla.firefox,
    // Safari, slack. A case-sensitive sort would put Microsoft Word and Safari first.
    EXPECT_THAT(
        rows,
        ElementsAre(
            ExcludableApp{QStringLiteral("com.gone.App"), QStringLiteral("com.gone.App")},
            ExcludableApp{QStringLiteral("com.microsoft.Word"), QStringLiteral("Microsoft Word")},
            ExcludableApp{QStringLiteral("org.mozilla.firefox"),
                          QStringLiteral("org.mozilla.firefox")},
            ExcludableApp{QStringLiteral("com.apple.Safari"), QStringLiteral("Safari")},
            ExcludableApp{QStringLiteral("com.tinyspeck.slack"), QStringLiteral("slack")}));
}

TEST(ExcludableApps, ARunningExcludedAppKeepsItsRunningName) {
    // com.a is both running and excluded, and the lookup answers "Installed" for any identifier;
    // the single row must still say Alpha.
    const auto rows = excludableApps({app(QStringLiteral("com.a"), QStringLiteral("Alpha"))},
                                     {QStringLiteral("com.a")}, QStringLiteral("own"),
                                     [](const QString&) { return QStringLiteral("Installed"); });
    EXPECT_THAT(rows, ElementsAre(ExcludableApp{QStringLiteral("com.a"), QStringLiteral("Alpha")}));
}

} // namespace
} // namespace kelvane
