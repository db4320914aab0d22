// Each agent in its real headless desktop (KWin, GNOME Shell) restores a snapshot's whole
// arrangement through the engine: a window sent to another desktop and back, and the windows
// stacked again in the snapshot's order after they were raised in another.
#include "kelvane/agent/agent_window_system.hpp"
#include "kelvane/engine.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/memory_layout_store.hpp"
#include "printers.hpp"

#include "gnome_session.hpp"
#include "kwin_session.hpp"
#include "requirements.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

enum class Compositor { kwin, gnomeShell };

class DesktopArrangementTest : public ::testing::TestWithParam<Compositor> {
protected:
    void SetUp() override {
        const bool kwin = GetParam() == Compositor::kwin;
        if (!requireTools(kwin ? KWinSession::tools() : GnomeSession::tools())) {
            return;
        }
        std::string error;
        if (kwin) {
            session_ = KWinSession::start(error);
        } else {
            session_ = GnomeSession::start(error);
        }
        ASSERT_TRUE(session_) << error;
        system_ = std::make_shared<AgentWindowSystem>(session_->agentOptions());
        ASSERT_TRUE(system_->waitForAgent(20s)) << "the agent never pushed";
    }

    void TearDown() override {
        system_.reset();
        for (HeadlessDesktop::Client& c : clients_) {
            session_->close(c);
        }
        session_.reset();
    }

    std::optional<LiveWindow> window(const std::string& title) {
        for (const LiveWindow& w : system_->windows()) {
            if (w.title == title) {
                return w;
            }
        }
        return std::nullopt;
    }

    // The titles of the listed windows, the lowest first.
    std::vector<std::string> stackedTitles() {
        std::vector<LiveWindow> windows = system_->windows();
        std::erase_if(windows, [](const LiveWindow& w) { return !w.stacking; });
        std::sort(windows.begin(), windows.end(), [](const LiveWindow& a, const LiveWindow& b) {
            return *a.stacking < *b.stacking;
        });
        std::vector<std::string> titles;
        for (const LiveWindow& w : windows) {
            titles.push_back(w.title);
        }
        return titles;
    }

    // The ids of these windows, all from one listing: a move or restack names the windows by
    // their ids in the latest listing.
    std::vector<std::int64_t> idsOf(const std::vector<std::string>& titles) {
        const std::vector<LiveWindow> windows = system_->windows();
        std::vector<std::int64_t> ids;
        for (const std::string& title : titles) {
            const auto w = std::find_if(windows.begin(), windows.end(),
                                        [&](const LiveWindow& l) { return l.title == title; });
            if (w != windows.end()) {
                ids.push_back(w->id);
            }
        }
        return ids;
    }

    // Stacks them so, lowest first, and waits until the listing says so; asks again, for up to
    // half a minute, since a shell may still be settling the stacking of windows just shown.
    bool restacked(const std::vector<std::string>& lowestFirst) {
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        do {
            system_->restack(idsOf(lowestFirst));
            if (waitUntil([&] { return stackedTitles() == lowestFirst; }, 4s)) {
                return true;
            }
        } while (std::chrono::steady_clock::now() < giveUp);
        return false;
    }

    std::unique_ptr<HeadlessDesktop> session_;
    std::shared_ptr<AgentWindowSystem> system_;
    std::vector<HeadlessDesktop::Client> clients_;
};

TEST_P(DesktopArrangementTest, ASnapshotBringsBackDesktopsAndTheStackingOrder) {
    for (const char* title : {"low", "middle", "high"}) {
        clients_.push_back(session_->spawnWindow(title, "org.kelvane.test", false));
    }
    ASSERT_TRUE(waitUntil([&] { return system_->windows().size() == 3; }, 20s));
    // The shell raises a window when it takes its first frame, over an earlier restack (a
    // window wholly covered may never be told; restacked() asks again for it).
    for (HeadlessDesktop::Client& c : clients_) {
        HeadlessDesktop::waitShown(c, 5s);
    }
    ASSERT_TRUE(restacked({"low", "middle", "high"})) << ::testing::PrintToString(stackedTitles());
    for (const LiveWindow& w : system_->windows()) {
        EXPECT_EQ(w.desktop, 0u) << w.title;
    }

    auto store = std::make_shared<MemoryLayoutStore>();
    Engine engine(system_, store);
    const TimePoint start = TimePoint::fromSeconds(800'000'000);
    std::optional<Layout> snapshot = engine.currentLayout(start);
    ASSERT_TRUE(snapshot);
    // As if "high" had been on the third desktop when the snapshot was taken.
    for (SavedWindow& w : snapshot->windows) {
        if (w.titleHash == hashTitle("high")) {
            w.desktop = 2;
        }
    }

    // Raised in another order; then the snapshot.
    ASSERT_TRUE(restacked({"high", "middle", "low"}));
    engine.restoreLayout(*snapshot, start + 1);
    EXPECT_TRUE(waitUntil([&] { return !window("high") && system_->windows().size() == 2; }))
        << "high left the desktop in view";
    EXPECT_TRUE(waitUntil([&] {
        return stackedTitles() == std::vector<std::string>{"low", "middle"};
    })) << ::testing::PrintToString(stackedTitles());
    EXPECT_EQ(system_->windowOwners().size(), 3u) << "it still exists";

    // And back, although it is out of sight.
    for (SavedWindow& w : snapshot->windows) {
        w.desktop = 0;
    }
    engine.restoreLayout(*snapshot, start + 30);
    EXPECT_TRUE(waitUntil([&] { return window("high").has_value(); }))
        << "high came back to the desktop in view";
    EXPECT_EQ(window("high")->desktop, 0u);
}

INSTANTIATE_TEST_SUITE_P(, DesktopArrangementTest,
                         ::testing::Values(Compositor::kwin, Compositor::gnomeShell),
                         [](const auto& info) {
                             return info.param == Compositor::kwin ? std::string("KWin")
                                                                   : std::string("GnomeShell");
                         });

} // namespace
} // namespace kelvane::test
