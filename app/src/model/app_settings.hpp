// The user's three settings in the platform's settings store (the application's user defaults
// on macOS, an INI file under ~/.config on Linux): "autoRestore", "excludedBundleIDs" and
// "onboarded". Every write is flushed at once, because quitting ends the process without any
// teardown.
#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <set>

namespace kelvane {

class AppSettings {
public:
    explicit AppSettings(std::shared_ptr<QSettings> store);

    // true when never written (the registered default).
    bool autoRestore() const;
    void setAutoRestore(bool on);

    // Empty when absent or not a list of texts.
    std::set<QString> excludedBundleIDs() const;
    // Written as an array sorted by plain text comparison, also when empty.
    void setExcludedBundleIDs(const std::set<QString>& ids);

    // false when never written.
    bool onboarded() const;
    void setOnboarded(bool on);

    QSettings& store() { return *store_; }

private:
    std::shared_ptr<QSettings> store_;
};

} // namespace kelvane
