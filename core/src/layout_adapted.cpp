/*
 * Moves a saved layout onto another display configuration. For each window, adapted picks the
 * saved display it sat on, finds the current display with the same uuid, and scales the frame from
 * one to the other. A window without such a pair keeps its saved frame.
 */
#include "kelvane/keys.hpp"
#include "kelvane/records.hpp"

#include <cmath>

namespace kelvane {
namespace {

// The saved display a window belonged to: the first that holds its centre, else the one whose
// centre is nearest by horizontal plus vertical distance (the earliest on a tie).
const DisplayInfo* sourceDisplay(const std::vector<DisplayInfo>& saved, Point centre) {
    for (const DisplayInfo& display : saved) {
        if (contains(display.frame, centre)) {
            return &display;
        }
    }
    // Stays null only for an empty list: the loop takes the first display whatever its distance.
    const DisplayInfo* best = nullptr;
    double bestDistance = 0;
    for (const DisplayInfo& display : saved) {
        const double distance =
            std::fabs(midX(display.frame) - centre.x) + std::fabs(midY(display.frame) - centre.y);
        if (best == nullptr || distance < bestDistance) {
            best = &display;
            bestDistance = distance;
        }
    }
    return best;
}

const DisplayInfo* displayWithUUID(const std::vector<DisplayInfo>& displays,
                                   const std::string& uuid) {
    for (const DisplayInfo& display : displays) {
        if (display.uuid == uuid) {
            return &display;
        }
    }
    return nullptr;
}

Rect refitted(const Rect& window, const std::vector<DisplayInfo>& saved,
              const std::vector<DisplayInfo>& current) {
    const DisplayInfo* source = sourceDisplay(saved, Point{midX(window), midY(window)});
    if (source == nullptr) {
        return window;
    }
    const DisplayInfo* target = displayWithUUID(current, source->uuid);
    if (target == nullptr) {
        return window;
    }
    const Rect& s = source->frame;
    const Rect& t = target->frame;
    // Written so that NaN sizes also keep the saved frame.
    if (!(width(s) > 0 && height(s) > 0)) {
        return window;
    }
    const double sx = width(t) / width(s);
    const double sy = height(t) / height(s);
    // Position is scaled relative to the display's corner: from a 1000x800 display at (0, 0) to a
    // 2000x1600 one at (1000, 0), a window at (100, 80) sized 300x200 lands at (1200, 160) sized
    // 600x400.
    return integral(Rect(minX(t) + (minX(window) - minX(s)) * sx,
                         minY(t) + (minY(window) - minY(s)) * sy, width(window) * sx,
                         height(window) * sy));
}

} // namespace

Layout Layout::adapted(const DisplayConfiguration& configuration) const {
    Layout result = *this;
    result.configurationKey = kelvane::configurationKey(configuration);
    result.displays = configuration.displays();
    for (SavedWindow& window : result.windows) {
        // The first list is this layout's own saved displays; result.displays already holds the
        // new ones.
        window.frame = refitted(window.frame, displays, configuration.displays());
    }
    return result;
}

} // namespace kelvane
