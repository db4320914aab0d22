// The agent in its real headless desktop for one test: the desktop started fresh, Kelvane's
// window system on it, real windows placed and read back.
#pragma once

#include "kelvane/agent/agent_window_system.hpp"
#include "printers.hpp"

#include "gnome_session.hpp"
#include "kwin_session.hpp"
#include "requirements.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

namespace kelvane::test {

using namespace std::chrono_literals;

inline bool waitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

inline bool within1px(const Rect& a, const Rect& b) {
    return std::fabs(a.origin.x - b.origin.x) <= 1 && std::fabs(a.origin.y - b.origin.y) <= 1 &&
           std::fabs(a.size.width - b.size.width) <= 1 &&
           std::fabs(a.size.height - b.size.height) <= 1;
}

enum class Desktop { kwin, gnomeShell };

inline void PrintTo(Desktop desktop, std::ostream* os) {
    *os << (desktop == Desktop::kwin ? "KWin" : "GNOME Shell");
}

// "KWin", "GnomeShellDebian13": the desktop as test names carry it.
inline std::string nameOf(Desktop desktop, Release release) {
    return (desktop == Desktop::kwin ? "KWin" : "GnomeShell") + releaseSuffix(release);
}

// The test name of a case run on each release of one desktop.
template <Desktop desktop> std::string releaseName(const ::testing::TestParamInfo<Release>& info) {
    return nameOf(desktop, info.param);
}

// Whether the release can run here (`machineTools` for the machine's, the root and the right to
// enter it for the root's), recorded in the running test as requirements.hpp does.
[[nodiscard]] inline bool requireRelease(Release release, const std::vector<Tool>& machineTools) {
    if (release == Release::machine) {
        return requireTools(machineTools);
    }
    std::vector<Tool> tools = PrivateSessionBus::tools();
    tools.push_back({"unshare", "util-linux"});
    tools.push_back({"chroot", "coreutils"});
    const std::string root = debianRoot();
    return requireTools(tools) &&
           requireCapability(std::filesystem::exists(root + "/etc/kelvane-root"),
                             "the Debian 13 root " + root + " (scripts/setup makes it)") &&
           requireCapability(geteuid() == 0,
                             "root, to enter the Debian 13 root (a mount namespace, chroot)");
}

// Whether the desktop can start here; skipped (failed under CI=true) when it cannot.
inline bool requireDesktop(Desktop desktop, Release release) {
    if (desktop == Desktop::kwin) {
        return requireRelease(release, KWinSession::tools());
    }
    return requireRelease(release, release == Release::machine ? GnomeSession::tools()
                                                               : GnomeSession::toolsBeside());
}

// The desktop started fresh for one test; skipped (failed under CI=true) when not installed.
class DesktopTest {
protected:
    void startDesktop(Desktop desktop, Release release) {
        if (!requireDesktop(desktop, release)) {
            return;
        }
        std::string error;
        if (desktop == Desktop::kwin) {
            session_ = KWinSession::start(error, release);
        } else {
            session_ = GnomeSession::start(error, {}, release);
        }
        ASSERT_TRUE(session_) << error;
        system_ = std::make_shared<AgentWindowSystem>(session_->agentOptions());
        ASSERT_TRUE(system_->waitForAgent(20s)) << "the agent never pushed";
    }

    void stopDesktop() {
        system_.reset();
        for (HeadlessDesktop::Client& c : clients_) {
            session_->close(c);
        }
        session_.reset();
    }

    void spawn(const std::string& title, bool maximized) {
        clients_.push_back(session_->spawnWindow(title, "org.kelvane.test", maximized));
        titles_.push_back(title);
    }

    // The window with this title in a fresh listing.
    std::optional<LiveWindow> window(const std::string& title) {
        for (const LiveWindow& w : system_->windows()) {
            if (w.title == title) {
                return w;
            }
        }
        return std::nullopt;
    }

    std::map<std::string, std::pair<Rect, bool>> frames() {
        std::map<std::string, std::pair<Rect, bool>> out;
        for (const LiveWindow& w : system_->windows()) {
            out[w.title] = {w.frame, w.maximized == Maximized::both};
        }
        return out;
    }

    // The frames once two reads half a second apart agree (up to 10 s): a client on a loaded
    // machine may still answer an older size after it was seen in place, and the case's
    // expectation is what Kelvane is to keep, where the windows really are.
    std::map<std::string, std::pair<Rect, bool>> settledFrames() {
        auto last = frames();
        waitFor(
            [&] {
                std::this_thread::sleep_for(500ms);
                auto now = frames();
                const bool same = now == last;
                last = std::move(now);
                return same;
            },
            10s);
        return last;
    }

    // Moves the window there and waits until the compositor reports it there; a maximised one
    // fills what the compositor leaves free on that output (on GNOME Shell, below its panel).
    ::testing::AssertionResult place(const std::string& title, const Rect& frame, bool maximized) {
        const auto there = [&] {
            const auto now = window(title);
            if (!now || (now->maximized == Maximized::both) != maximized) {
                return false;
            }
            // Maximised: across the whole output (GNOME Shell's panel takes some of its height).
            return maximized ? contains(frame, Point{midX(now->frame), midY(now->frame)}) &&
                                   std::fabs(now->frame.size.width - frame.size.width) <= 1
                             : within1px(now->frame, frame);
        };
        // A window the shell has not shown yet is placed by the shell when it takes its first
        // frame, over any move before (and the agent lists it before that): so first that. A
        // window wholly covered by another may get no frame callback, so its client cannot tell;
        // after a few seconds the tries below stand for it.
        for (std::size_t i = 0; i < titles_.size(); ++i) {
            if (titles_[i] == title) {
                HeadlessDesktop::waitShown(clients_[i], 5s);
            }
        }
        // A Qt window on a loaded machine now and then answers a new size without drawing it.
        // The engine's check a few seconds after a restore moves a window again, and so does
        // this, for up to half a minute: each time by its id in the latest listing, since the
        // ids follow the stacking order, which windows still showing change.
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        do {
            const auto w = window(title);
            if (!w) {
                return ::testing::AssertionFailure() << "no window " << title;
            }
            if (maximized) {
                system_->moveMaximized(w->id, frame, Maximized::both);
            } else {
                system_->move(w->id, frame);
            }
            if (waitFor(there, 4s)) {
                return ::testing::AssertionSuccess();
            }
        } while (std::chrono::steady_clock::now() < giveUp);
        const auto now = window(title);
        return ::testing::AssertionFailure()
               << title << " is at " << (now ? ::testing::PrintToString(now->frame) : "nowhere")
               << (now && now->maximized ? ", maximised" : "");
    }

    std::unique_ptr<HeadlessDesktop> session_;
    std::shared_ptr<AgentWindowSystem> system_;
    std::vector<HeadlessDesktop::Client> clients_;
    std::vector<std::string> titles_; // of each client spawned here
};

} // namespace kelvane::test
