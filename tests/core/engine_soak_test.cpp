// A long seeded run of the engine against a desktop that changes at random: ticks at irregular
// times, displays coming, going and flapping, windows appearing, vanishing, moving and changing
// Space, exclusions changing, sleep and wake and the menu's commands, with the engine's
// invariants checked after every call.
#include "engine_soak_support.hpp"
#include "engine_test_support.hpp"

#include "kelvane/keys.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using test::at;
using test::CheckedStore;
using test::RacingWindowSystem;

// Seeds and calls per seed: 4 x 250000 calls in all.
constexpr std::uint64_t soakSeeds[] = {0x5eed0001, 20240611, 7, 424242};
constexpr int soakCallsPerSeed = 250000;

// An index into this list also selects the application's pid in pids_, so the two must keep the
// same length and order.
const std::vector<std::string> bundles = {"app.mail",     "app.editor", "app.browser",
                                          "app.terminal", "app.chat",   "app.music"};
// Titles are drawn independently of the application, so several windows of one application can
// share a title or have an empty one, and a title alone does not identify a window.
const std::vector<std::string> titles = {"",     "Inbox", "Draft", "README",
                                         "News", "Shell", "Chat",  "Playlist"};
const std::string builtIn = "11111111-0000-0000-0000-000000000001";
const std::vector<std::string> externals = {"22222222-0000-0000-0000-000000000002",
                                            "33333333-0000-0000-0000-000000000003"};
// Each row belongs to the external with the same index and must hold three frames, because
// changeDisplays() picks one with below(3). The built-in display is 1512 wide, so x = 1512 touches
// its right edge, and 3432 is 1512 + 1920, the right edge of the first external in its first
// frame.
const std::vector<std::vector<Rect>> externalFrames = {
    {Rect(1512, 0, 1920, 1080), Rect(-1920, 0, 1920, 1080), Rect(1512, 0, 2560, 1440)},
    {Rect(0, -1080, 1920, 1080), Rect(3432, 0, 1920, 1080), Rect(-1280, -200, 1280, 1024)},
};

// One seeded world with its engine, store and window system. Each call of step() does one random
// thing, either to the desktop behind the engine's back or through the engine's interface, and
// check() then compares the engine and the store with what the soak recorded itself. The draws
// come from rng_ and time is the number now_, so no clock is read and a failure can be found again
// by its seed and call number.
class Soak {
public:
    // The hook given to RacingWindowSystem captures this and reaches members built after engine_,
    // such as seenKeys_, so the engine must not list windows while it is being constructed.
    explicit Soak(std::uint64_t seed)
        : rng_(seed), world_(std::make_shared<ScriptedWindowSystem>()),
          store_(std::make_shared<CheckedStore>()),
          engine_(std::make_shared<RacingWindowSystem>(world_, [this] { race(); }), store_) {
        // The store keeps plain pointers and follows them in save(), so both must be set before
        // the first engine call that can write a layout.
        store_->world = world_.get();
        store_->engine = &engine_;
        engine_.setOnEvent([this](const EngineEvent& event) { onEvent(event); });
        // Pids 100 to 105, one for each bundle. This has to come before the windows are added,
        // since addWindow() reads pids_.
        for (std::size_t i = 0; i < bundles.size(); ++i) {
            pids_.push_back(static_cast<ProcessID>(100 + i));
        }
        world_->addDisplay(builtIn, Rect(0, 0, 1512, 982));
        world_->addDisplay(externals[0], externalFrames[0][0]);
        noteDisplays();
        for (int i = 0; i < 8; ++i) {
            addWindow();
        }
    }

    void run(int calls) {
        for (call_ = 0; call_ < calls; ++call_) {
            step();
            check();
            // fail() reports non-fatal failures, which HasFatalFailure() does not see, so they are
            // counted separately. The limit is tested between calls, so one check that reports
            // several problems can take the count past 21.
            if (::testing::Test::HasFatalFailure() || failures_ > 20) {
                return;
            }
        }
    }

    // How much of the engine the run went through, so a run that never reached a path shows.
    std::map<std::string, int> reached;

private:
    // n must not be zero, as the remainder would be undefined; callers that draw from windowList
    // test for an empty list first.
    std::uint64_t below(std::uint64_t n) { return rng_() % n; }
    // Keeps the top 53 bits of a draw, as many as a double holds exactly, and divides by 2^53 to
    // get a fraction below 1. A draw of 2^63 becomes 2^52, then 0.5, so uniform(200, 1400) gives
    // 800.
    double uniform(double low, double high) {
        return low + (high - low) * static_cast<double>(rng_() >> 11) / 9007199254740992.0;
    }
    bool chance(double p) { return uniform(0, 1) < p; }

    // Keeps a copy of the event for check() to compare with the engine's own lastEvent. Whatever
    // is not a restore, a save or a missing layout is counted as busy.
    void onEvent(const EngineEvent& event) {
        lastAnnounced_ = event;
        if (const auto* restored = event.asRestored()) {
            ++reached[restored->automatic ? "restored automatically" : "restored by hand"];
            if (restored->moved > 0) {
                ++reached["restored with moves"];
            }
        } else if (event.asSaved()) {
            ++reached["saved"];
        } else if (event.isNoLayout()) {
            ++reached["noLayout"];
        } else {
            ++reached["busy"];
        }
    }

    // Must follow each change to displayList before the engine can act on it; otherwise check()
    // would report a legitimate layout as stored for displays that were never there.
    void noteDisplays() {
        const DisplayConfiguration configuration(world_->displayList);
        seenKeys_.insert(configurationKey(configuration));
        seenSets_.insert(displaySetKey(configuration));
    }

    // Whole-numbered frames, with x from -2000 to 3999 and y from -1000 to 1199, so a window may
    // straddle displays or lie on none of them.
    Rect randomFrame() {
        const double w = std::floor(uniform(200, 1400));
        const double h = std::floor(uniform(150, 900));
        return Rect(std::floor(uniform(-2000, 4000)), std::floor(uniform(-1000, 1200)), w, h);
    }

    void addWindow() {
        const std::size_t app = below(bundles.size());
        ScriptedWindowSystem::Window window;
        window.bundleID = bundles[app];
        window.pid = pids_[app];
        // About one window in twenty has no number. The others take the next one, and as
        // nextNumber_ only rises, a number is never given out twice in a run.
        if (!chance(0.05)) {
            window.windowNumber = nextNumber_++;
        }
        window.title = titles[below(titles.size())];
        window.frame = randomFrame();
        window.visible = !chance(0.2);
        window.movable = !chance(0.1);
        world_->addWindow(window);
    }

    // Returns null for an empty list. The pointer goes into windowList, so it must be used before
    // a window is added or removed.
    ScriptedWindowSystem::Window* randomWindow() {
        if (world_->windowList.empty()) {
            return nullptr;
        }
        return &world_->windowList[below(world_->windowList.size())];
    }

    // What the system does with the windows of a display that went away.
    void rescueWindowsFrom(const Rect& gone) {
        // The centre decides: a window at (1600, 100) of 500 x 400 has its centre at (1850, 300)
        // and counts as being on an external at x = 1512. It keeps its size and gets an origin
        // inside the built-in frame.
        for (ScriptedWindowSystem::Window& window : world_->windowList) {
            if (contains(gone, Point{midX(window.frame), midY(window.frame)})) {
                window.frame.origin =
                    Point{std::floor(uniform(0, 600)), std::floor(uniform(0, 400))};
            }
        }
    }

    // race() passes false because the engine is then inside its call to windows(), and a
    // notification from there would re-enter it.
    void changeDisplays(bool mayNotify = true) {
        const std::size_t which = below(externals.size());
        DisplayInfo* display = world_->display(externals[which]);
        const std::uint64_t kind = below(4);
        if (kind == 0 && world_->displayList.size() > 1 && chance(0.1)) {
            // The windows are moved while the frames can still be read; after clear() there would
            // be nothing to compare them with.
            for (const DisplayInfo& d : world_->displayList) {
                rescueWindowsFrom(d.frame);
            }
            world_->displayList.clear(); // lid closed, nothing attached
        } else if (world_->display(builtIn) == nullptr) {
            // The built-in display goes away only through the clear() above and comes back before
            // any external does. The list is therefore either empty or includes the built-in
            // display, which gives rescued windows somewhere to land.
            world_->addDisplay(builtIn, Rect(0, 0, 1512, 982));
        } else if (display == nullptr) {
            world_->addDisplay(externals[which], externalFrames[which][below(3)]);
        } else if (kind <= 1) {
            // Rescue before removal, since display points at the entry that removeDisplay() takes
            // out.
            rescueWindowsFrom(display->frame);
            world_->removeDisplay(externals[which]);
        } else {
            // The draw may return the frame the display already has, so a notification can also
            // arrive when nothing has changed.
            display->frame = externalFrames[which][below(3)];
        }
        noteDisplays();
        // Most changes come with a notification; the tick has to catch the others.
        if (mayNotify && chance(0.8)) {
            engine_.screensChanged(at(now_));
        }
    }

    // Runs after the list was taken and before the engine receives it, so the engine holds windows
    // read under the old displays. If it then saved them under the old configuration, CheckedStore
    // would record a violation.
    void race() {
        if (chance(0.01)) {
            ++reached["displays changed while windows were read"];
            changeDisplays(false);
        }
    }

    void toggleExclusion() {
        EngineSettings settings = state_.settings();
        const std::string& bundle = bundles[below(bundles.size())];
        // erase() returns the number of entries removed, so 0 means the bundle was not excluded
        // and is now added.
        if (!settings.excludedBundleIDs.erase(bundle)) {
            settings.excludedBundleIDs.insert(bundle);
        }
        engine_.updateSettings(settings);
    }

    // Called only by ticks and flapping steps, so the calls between two ticks share one time.
    // Flapping advances by at most 0.6 s, which lets several display changes fall within one quiet
    // period.
    void advanceTime() {
        if (flapping_ > 0) {
            now_ += uniform(0.05, 0.6);
        } else if (chance(0.002)) {
            now_ += uniform(100, 5000); // a long gap, as around a sleep
        } else if (chance(0.003)) {
            now_ -= uniform(0.1, 2.0); // the clock was set back
        } else {
            now_ += uniform(0.3, 1.2);
        }
    }

    void step() {
        if (flapping_ > 0) {
            --flapping_;
            advanceTime();
            if (chance(0.5)) {
                changeDisplays();
            } else {
                engine_.tick(at(now_));
            }
            return;
        }
        // The roll is in thousandths and a case's share is the distance between its bound and the
        // one before: ticks get 450, display changes 40, a restart of the machine 1. The final
        // else takes the 170 left over, so a new case has to shift the bounds or takes its share
        // from Space changes.
        const std::uint64_t roll = below(1000);
        if (roll < 450) {
            advanceTime();
            // Both values are taken before the tick. A sleeping engine has to return before it
            // reads the displays, so the counter may not move.
            const std::size_t displaysCalls = world_->displaysCalls;
            const bool wasAsleep = engine_.asleep();
            engine_.tick(at(now_));
            if (wasAsleep && world_->displaysCalls != displaysCalls) {
                fail("a tick while asleep read the displays");
            }
        } else if (roll < 490) {
            changeDisplays();
        } else if (roll < 495) {
            // Between 3 and 14 steps follow in which the displays change or a tick runs, with even
            // odds, and nothing else is rolled.
            flapping_ = static_cast<int>(3 + below(12));
            ++reached["flapping"];
        } else if (roll < 545) {
            // Windows are added more often than they are removed one by one, 50 rolls against 35,
            // so without a cap the list would tend to grow over a long run.
            if (world_->windowList.size() < 40) {
                addWindow();
            }
        } else if (roll < 580) {
            if (!world_->windowList.empty()) {
                const std::size_t handle = below(world_->windowList.size());
                world_->windowList.erase(world_->windowList.begin() +
                                         static_cast<std::ptrdiff_t>(handle));
            }
        } else if (roll < 640) {
            if (auto* window = randomWindow()) {
                window->frame = chance(0.3)
                                    ? Rect(window->frame.origin.x + uniform(-3, 3),
                                           window->frame.origin.y + uniform(-3, 3),
                                           window->frame.size.width, window->frame.size.height)
                                    : randomFrame();
            }
        } else if (roll < 690) {
            if (auto* window = randomWindow()) {
                window->visible = !window->visible;
            }
        } else if (roll < 700) {
            if (auto* window = randomWindow()) {
                window->title = titles[below(titles.size())];
            }
        } else if (roll < 710) {
            if (auto* window = randomWindow()) {
                window->movable = !window->movable;
            }
        } else if (roll < 715) {
            // An application quits and starts again: its windows go, its pid changes.
            const std::size_t app = below(bundles.size());
            std::erase_if(world_->windowList,
                          [&](const auto& window) { return window.bundleID == bundles[app]; });
            // Windows added later carry this pid. nextPid_ starts at 1000 and only rises, so no
            // earlier pid comes back.
            pids_[app] = nextPid_++;
        } else if (roll < 716) {
            // A restart of the machine: the session, the pids and the window numbers change while
            // bundles, titles and frames stay. boot_ is raised first, so the first restart gives
            // "boot-2".
            world_->session = "boot-" + std::to_string(++boot_);
            for (ProcessID& pid : pids_) {
                pid = nextPid_++;
            }
            for (auto& window : world_->windowList) {
                // Needs the pids renewed above, and a bundle that is in the list: for an unknown
                // one find() would return the end and the index would be out of range.
                window.pid = pids_[static_cast<std::size_t>(
                    std::find(bundles.begin(), bundles.end(), window.bundleID) - bundles.begin())];
                if (window.windowNumber) {
                    window.windowNumber = nextNumber_++;
                }
            }
        } else if (roll < 730) {
            toggleExclusion();
        } else if (roll < 735) {
            EngineSettings settings = state_.settings();
            settings.autoRestore = !settings.autoRestore;
            engine_.updateSettings(settings);
        } else if (roll < 750) {
            engine_.prepareForSleep(at(now_));
        } else if (roll < 770) {
            // A sleeping engine with no displays gets the built-in one back first, so that it
            // wakes to a desktop it can settle on.
            if (engine_.asleep() && world_->displayList.empty()) {
                world_->addDisplay(builtIn, Rect(0, 0, 1512, 982));
                noteDisplays();
            }
            engine_.screensChanged(at(now_)); // woke
        } else if (roll < 800) {
            engine_.saveNow(at(now_));
        } else if (roll < 830) {
            engine_.restoreNow();
        } else {
            engine_.spaceChanged(at(now_));
        }
    }

    void fail(const std::string& what) {
        ++failures_;
        ADD_FAILURE() << "call " << call_ << " (t = " << now_ << "): " << what;
    }

    void check() {
        if (state_.tracker() && state_.verifyAt()) {
            fail("both a settle tracker and a verification time");
        }
        if (engine_.isBusy() != (state_.tracker() || state_.verifyAt())) {
            fail("busy is not settling or verifying");
        }
        // Violations gathered during the call are reported here, where the call number is known,
        // and then cleared so that each is reported once.
        for (const std::string& violation : store_->violations) {
            fail(violation);
        }
        store_->violations.clear();
        if (world_->ignoredMoves != 0) {
            fail("a move went to an id the latest listing did not hold");
            world_->ignoredMoves = 0;
        }
        // Both sides are empty until the first event, which compares as equal.
        if (state_.lastEvent() != lastAnnounced_) {
            fail("lastEvent is not the last event announced");
        }

        // The store only ever gains layouts, one per configuration the displays have been in.
        const auto& layouts = store_->inner.layouts;
        // storedKeys_ still describes the previous check at this point. With 3 keys known, 3 or 4
        // layouts pass, while 2 or 5 fail.
        if (layouts.size() < storedKeys_.size() || layouts.size() > storedKeys_.size() + 1) {
            fail("the store shrank or grew by more than one layout in one call");
        }
        for (const auto& [key, layout] : layouts) {
            if (!seenKeys_.contains(key)) {
                fail("a layout for a configuration the displays were never in: " + key);
            }
            if (layout->windows.empty()) {
                fail("an empty layout is stored for " + key);
            }
            storedKeys_.insert(key);
        }
        for (const auto& entry : store_->inner.latestBySet) {
            if (!seenSets_.contains(entry.first)) {
                fail("a latest layout for a set of displays never connected");
            }
        }
        // Catches a swap that the size test lets through: with A and B known and the store now
        // holding A and C, the loop leaves three keys in storedKeys_ against two layouts.
        if (storedKeys_.size() != layouts.size()) {
            fail("a stored configuration disappeared");
        }

        // These counters rise once for each check that finds the state, so they measure how many
        // calls it lasted, not how often it was entered.
        if (state_.tracker()) {
            ++reached["settling"];
        }
        if (state_.verifyAt()) {
            ++reached["verifying"];
        }
        if (state_.holdUntil()) {
            ++reached["held"];
        }
        if (!state_.pending().empty()) {
            ++reached["pending"];
        }
        if (!state_.stuck().empty()) {
            ++reached["stuck"];
        }
        if (engine_.asleep()) {
            ++reached["asleep"];
        }
    }

    // The declaration order matters: engine_ is built from world_ and store_, and state_ refers to
    // engine_.
    std::mt19937_64 rng_;
    std::shared_ptr<ScriptedWindowSystem> world_;
    std::shared_ptr<CheckedStore> store_;
    Engine engine_;
    test::EngineTestAccess state_{engine_};
    double now_ = 1000;
    int call_ = 0;
    int failures_ = 0;
    int flapping_ = 0;
    int boot_ = 1;
    WindowNumber nextNumber_ = 1;
    ProcessID nextPid_ = 1000;
    std::vector<ProcessID> pids_;
    std::optional<EngineEvent> lastAnnounced_;
    std::set<std::string> seenKeys_;
    // Moving a display gives a new configuration key but keeps the set key, so the two have to be
    // recorded separately.
    std::set<std::string> seenSets_;
    std::set<std::string> storedKeys_;
};

class EngineSoak : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(EngineSoak, KeepsItsInvariantsThroughRandomCalls) {
    Soak soak(GetParam());
    soak.run(soakCallsPerSeed);

    std::ostringstream summary;
    for (const auto& [what, count] : soak.reached) {
        summary << what << ": " << count << "\n";
    }
    std::cerr << summary.str();
    // Adds the counts to the failures reported below; those raised inside run() come too early to
    // carry them.
    SCOPED_TRACE(summary.str());
    for (const char* path : {"saved", "busy", "noLayout", "restored automatically",
                             "restored by hand", "restored with moves", "settling", "verifying",
                             "held", "pending", "stuck", "asleep", "flapping"}) {
        // operator[] creates a missing entry as 0, so a path that was never counted fails here.
        // Counters not named in the list are only printed.
        EXPECT_GT(soak.reached[path], 0) << "the run never reached: " << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EngineSoak, ::testing::ValuesIn(soakSeeds));

} // namespace
} // namespace kelvane
