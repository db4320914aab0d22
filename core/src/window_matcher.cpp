#include "kelvane/window_matcher.hpp"

#include "kelvane/keys.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>

namespace kelvane::WindowMatcher {

bool inPlace(const Rect& saved, const Rect& live) {
    return std::fabs(minX(saved) - minX(live)) <= frameTolerance &&
           std::fabs(minY(saved) - minY(live)) <= frameTolerance &&
           std::fabs(width(saved) - width(live)) <= frameTolerance &&
           std::fabs(height(saved) - height(live)) <= frameTolerance;
}

bool arrived(const SavedWindow& saved, const LiveWindow& live) {
    if (saved.maximized != live.maximized) {
        return false;
    }
    if (saved.maximized) {
        return contains(saved.frame, Point{midX(live.frame), midY(live.frame)});
    }
    return inPlace(saved.frame, live.frame);
}

namespace {

// Indices of the list ordered by bundle ID, input order kept within each application.
template <class Window> std::vector<std::size_t> byBundle(const std::vector<Window>& windows) {
    std::vector<std::size_t> order(windows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return windows[a].bundleID < windows[b].bundleID;
    });
    return order;
}

// One application's saved windows S and live windows L, both in input order.
class Group {
public:
    Group(const std::vector<SavedWindow>& saved, const std::vector<LiveWindow>& live,
          const OwnerMap& owners)
        : saved_(saved), live_(live), owners_(owners) {}

    void pairInto(const std::vector<std::size_t>& s, const std::vector<std::size_t>& l,
                  std::vector<Pair>& pairs) {
        l_ = &l;
        taken_.assign(l.size(), false);
        byDigest_.clear();
        indexed_ = false;

        // Each step sees only the live windows the earlier steps left.
        std::vector<std::size_t> byTitleLeft;
        for (std::size_t si : s) {
            if (!byNumber(si, pairs) && !stillPresentElsewhere(saved_[si])) {
                byTitleLeft.push_back(si);
            }
        }
        std::vector<std::size_t> bySizeLeft;
        for (std::size_t si : byTitleLeft) {
            if (!byTitle(si, pairs)) {
                bySizeLeft.push_back(si);
            }
        }
        if (!bySizeLeft.empty()) {
            collectSizes();
            for (std::size_t si : bySizeLeft) {
                bySize(si, pairs);
            }
        }
    }

private:
    bool byNumber(std::size_t si, std::vector<Pair>& pairs) {
        const SavedWindow& s = saved_[si];
        if (!s.windowNumber) {
            return false;
        }
        for (std::size_t k = 0; k < l_->size(); ++k) {
            const LiveWindow& l = live_[(*l_)[k]];
            if (!taken_[k] && l.windowNumber && l.pid == s.pid &&
                *l.windowNumber == *s.windowNumber) {
                take(si, k, pairs);
                return true;
            }
        }
        return false;
    }

    // A window the window server still lists under its process is on another Space, minimised
    // or full screen: it must not take the place of another live window.
    bool stillPresentElsewhere(const SavedWindow& s) const {
        if (!s.windowNumber) {
            return false;
        }
        return ownedBy(owners_, *s.windowNumber, s.pid);
    }

    bool byTitle(std::size_t si, std::vector<Pair>& pairs) {
        const SavedWindow& s = saved_[si];
        if (s.titleHash.empty()) {
            return false;
        }
        if (!indexed_) {
            indexTitles();
        }
        const auto it = byDigest_.find(s.titleHash);
        if (it == byDigest_.end()) {
            return false;
        }
        // Only this step takes windows from here on, so the first one left is the first free.
        Candidates& candidates = it->second;
        if (candidates.next == candidates.positions.size()) {
            return false;
        }
        take(si, candidates.positions[candidates.next++], pairs);
        return true;
    }

    // The free live windows by the digest of their title, in list order; each title is hashed
    // once, exactly as when a window is saved. Untitled windows never match a title.
    void indexTitles() {
        indexed_ = true;
        for (std::size_t k = 0; k < l_->size(); ++k) {
            const std::string& title = live_[(*l_)[k]].title;
            if (!taken_[k] && !title.empty()) {
                byDigest_[hashTitle(title)].positions.push_back(k);
            }
        }
    }

    // The sizes of the live windows still free, in list order, kept apart so the size step's
    // all-pairs scan runs over contiguous numbers.
    void collectSizes() {
        sizes_.clear();
        for (std::size_t k = 0; k < l_->size(); ++k) {
            if (!taken_[k]) {
                const Rect& frame = live_[(*l_)[k]].frame;
                sizes_.push_back(FreeSize{k, width(frame), height(frame)});
            }
        }
    }

    void bySize(std::size_t si, std::vector<Pair>& pairs) {
        if (sizes_.empty()) {
            return;
        }
        const Rect& frame = saved_[si].frame;
        const double w = width(frame);
        const double h = height(frame);
        std::size_t best = 0;
        double bestDistance = std::fabs(w - sizes_[0].width) + std::fabs(h - sizes_[0].height);
        // A later candidate wins only when strictly nearer: ties go to the earlier window.
        for (std::size_t i = 1; i < sizes_.size(); ++i) {
            const double distance =
                std::fabs(w - sizes_[i].width) + std::fabs(h - sizes_[i].height);
            if (distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        if (bestDistance <= sizeRatio * (w + h)) {
            take(si, sizes_[best].position, pairs);
            sizes_.erase(sizes_.begin() + static_cast<std::ptrdiff_t>(best));
        }
    }

    void take(std::size_t si, std::size_t k, std::vector<Pair>& pairs) {
        taken_[k] = true;
        pairs.push_back(Pair{si, (*l_)[k]});
    }

    const std::vector<SavedWindow>& saved_;
    const std::vector<LiveWindow>& live_;
    const OwnerMap& owners_;
    const std::vector<std::size_t>* l_ = nullptr;
    std::vector<bool> taken_;
    struct Candidates {
        std::vector<std::size_t> positions;
        std::size_t next = 0;
    };
    std::unordered_map<std::string, Candidates> byDigest_;
    bool indexed_ = false;
    struct FreeSize {
        std::size_t position;
        double width;
        double height;
    };
    std::vector<FreeSize> sizes_;
};

} // namespace

std::vector<Pair> pairs(const std::vector<SavedWindow>& savedWindows,
                        const std::vector<LiveWindow>& liveWindows, const OwnerMap& owners) {
    std::vector<Pair> pairs;
    if (savedWindows.empty() || liveWindows.empty()) {
        return pairs;
    }
    const std::vector<std::size_t> saved = byBundle(savedWindows);
    const std::vector<std::size_t> live = byBundle(liveWindows);

    Group group(savedWindows, liveWindows, owners);
    std::vector<std::size_t> s;
    std::vector<std::size_t> l;
    // Walk both orderings side by side, one application at a time.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < saved.size() && j < live.size()) {
        const std::string& savedBundle = savedWindows[saved[i]].bundleID;
        const std::string& liveBundle = liveWindows[live[j]].bundleID;
        if (savedBundle < liveBundle) {
            ++i;
            continue;
        }
        if (liveBundle < savedBundle) {
            ++j;
            continue;
        }
        s.clear();
        l.clear();
        for (; i < saved.size() && savedWindows[saved[i]].bundleID == savedBundle; ++i) {
            s.push_back(saved[i]);
        }
        for (; j < live.size() && liveWindows[live[j]].bundleID == liveBundle; ++j) {
            l.push_back(live[j]);
        }
        group.pairInto(s, l, pairs);
    }
    return pairs;
}

std::vector<WindowMove> movesFor(const std::vector<Pair>& pairs,
                                 const std::vector<SavedWindow>& savedWindows,
                                 const std::vector<LiveWindow>& liveWindows) {
    std::vector<WindowMove> moves;
    for (const Pair& pair : pairs) {
        const SavedWindow& target = savedWindows[pair.saved];
        const LiveWindow& current = liveWindows[pair.live];
        if (!arrived(target, current)) {
            moves.push_back(WindowMove{current.id, target.frame, target.maximized});
        }
    }
    std::sort(moves.begin(), moves.end(),
              [](const WindowMove& a, const WindowMove& b) { return a.windowID < b.windowID; });
    return moves;
}

std::vector<WindowMove> match(const std::vector<SavedWindow>& savedWindows,
                              const std::vector<LiveWindow>& liveWindows, const OwnerMap& owners) {
    return movesFor(pairs(savedWindows, liveWindows, owners), savedWindows, liveWindows);
}

} // namespace kelvane::WindowMatcher
