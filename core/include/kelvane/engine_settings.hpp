// The rules of saving, settling and restoring that the shell hands to the engine.
#pragma once

#include <string>
#include <unordered_set>

namespace kelvane {

struct EngineSettings {
    // Restore windows on their own once the displays have settled after a change.
    bool autoRestore = true;
    // Applications whose windows are neither saved nor restored.
    std::unordered_set<std::string> excludedBundleIDs;
    // Durations in seconds.
    double saveInterval = 5.0; // shortest time between two periodic saves
    double quietPeriod = 2.0;  // how long the configuration must stay unchanged to be settled
    double maxWait = 20.0;     // settling ends this long after it began, changed or not
    double verifyDelay = 4.0;  // from an automatic restore to its verification pass
    double manualHold = 600.0; // saving stays off this long when a restore is left to the user

    // The sets compare regardless of order, the durations numerically.
    friend bool operator==(const EngineSettings&, const EngineSettings&) = default;
};

} // namespace kelvane
