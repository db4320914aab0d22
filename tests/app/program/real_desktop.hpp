// The built program on real desktops: each case on a private Xvfb of its own with two monitors,
// under a real window manager, with real programs. The monitors are set before the window
// manager starts, so that it knows both; taking one away later announces nothing to most, and
// the test moves the windows as a window manager would.
#pragma once

#include "kelvane_instance.hpp"
#include "requirements.hpp"
#include "x11_test_session.hpp"

#include "kelvane/layout_json.hpp"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::test {

// One desktop as users run it: a window manager, its Debian package and, where it needs one, its
// configuration.
struct RealDesktopKind {
    const char* name;
    const char* windowManager;
    const char* package;
    const char* config = "";
};

inline void PrintTo(const RealDesktopKind& kind, std::ostream* out) {
    *out << kind.name;
}

// i3 keeps a workspace on each output; floating or tiled, as its users choose.
inline constexpr const char* i3Floating = "# i3 config file (v4)\n"
                                          "font pango:monospace 8\n"
                                          "for_window [class=\".*\"] floating enable\n";
inline constexpr const char* i3Tiled = "# i3 config file (v4)\n"
                                       "font pango:monospace 8\n";

inline const std::vector<std::string> rightMonitor = {"--setmonitor", "right",
                                                      "1280/340x1440/190+1280+0", "none"};

class RealDesktop : public ::testing::TestWithParam<RealDesktopKind> {
protected:
    void SetUp() override {
        if (!requireTools({{"Xvfb", "xvfb"},
                           {GetParam().windowManager, GetParam().package},
                           {"xcalc", "x11-apps"},
                           {"xterm", "xterm"},
                           {"wish", "tk"}})) {
            return;
        }
        // fvwm3's desktops are switched with its keys (see X11TestSession::switchToDesktop).
        if (std::string(GetParam().windowManager) == "fvwm3" &&
            !requireTool("xdotool", "xdotool")) {
            return;
        }
        X11TestSession::Options options;
        options.windowManagerName = GetParam().windowManager;
        options.windowManagerConfig = GetParam().config;
        options.monitorsFirst = {{"--setmonitor", "left", "1280/340x1440/190+0+0", "screen"},
                                 rightMonitor};
        std::string error;
        session_ = X11TestSession::start(options, error);
        ASSERT_TRUE(session_) << error;
    }

    void TearDown() override {
        kelvane_.stop();
        session_.reset();
    }

    X11TestSession& session() { return *session_; }

    void startKelvane() { ASSERT_TRUE(kelvane_.start(session().displayName())); }

    std::vector<Layout> layouts() {
        std::vector<Layout> out;
        const QDir folder(kelvane_.homePath(QStringLiteral("data/Kelvane")));
        for (const QString& name :
             folder.entryList({QStringLiteral("layout-*.json")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly)) {
                if (auto layout = decodeLayout(file.readAll().toStdString())) {
                    out.push_back(std::move(*layout));
                }
            }
        }
        return out;
    }

    // The layout of both monitors, once saved.
    std::optional<Layout> layoutOfBoth() {
        for (Layout& layout : layouts()) {
            if (layout.displays.size() == 2) {
                return std::move(layout);
            }
        }
        return std::nullopt;
    }

    // The saved window of that application in the layout of both monitors.
    std::optional<SavedWindow> savedOnBoth(const std::string& bundleID) {
        if (const auto layout = layoutOfBoth()) {
            for (const SavedWindow& window : layout->windows) {
                if (window.bundleID == bundleID) {
                    return window;
                }
            }
        }
        return std::nullopt;
    }

    std::vector<int> frame(xcb_window_t window) {
        return session().frameOf(window).value_or(std::vector<int>{});
    }

    // The windows' frames once the window manager has done with them: two reads a little apart
    // agree (a frame may still grow by its title bar after it has been placed), or the last
    // read after 10 s.
    std::vector<std::vector<int>> settledFrames(const std::vector<xcb_window_t>& windows) {
        const auto read = [&] {
            std::vector<std::vector<int>> frames;
            for (const xcb_window_t w : windows) {
                frames.push_back(frame(w));
            }
            return frames;
        };
        std::vector<std::vector<int>> last = read();
        X11TestSession::waitFor([&] {
            QTest::qWait(300);
            std::vector<std::vector<int>> now = read();
            const bool same = now == last;
            last = std::move(now);
            return same;
        });
        return last;
    }

    // The largest difference in position or size from the expected frame; absent when the
    // window is gone.
    std::optional<int> errorOf(xcb_window_t window, const std::vector<int>& expected) {
        const std::vector<int> now = frame(window);
        if (now.size() != 4 || expected.size() != 4) {
            return std::nullopt;
        }
        int largest = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            largest = std::max(largest, std::abs(now[k] - expected[k]));
        }
        return largest;
    }

    bool placedAt(xcb_window_t window, const std::vector<int>& expected) {
        const auto error = errorOf(window, expected);
        return error && *error <= 1;
    }

    // A plain window on the left monitor, so that every arrangement has something to save.
    void keepSomethingOnTheLeft() {
        TestWindowSpec spec;
        spec.windowClass = "LeftApp";
        spec.x = 100;
        spec.y = 150;
        left_ = session().spawn(spec);
        ASSERT_EQ(left_.windows.size(), 1u);
    }

    // i3: the windows of that class to the workspace the output shows now (its commands take
    // "left" and "right" for directions, so outputs are named through their workspaces).
    void moveToOutput(const std::string& windowClass, const std::string& output) {
        std::string outputs;
        session().run({"i3-msg", "-t", "get_outputs"}, outputs);
        const QJsonArray list = QJsonDocument::fromJson(QByteArray::fromStdString(outputs)).array();
        for (const auto& entry : list) {
            const QJsonObject o = entry.toObject();
            if (o.value(QStringLiteral("name")).toString().toStdString() == output) {
                std::string command = "[class=\"";
                command += windowClass;
                command += "\"] move to workspace ";
                command += o.value(QStringLiteral("current_workspace")).toString().toStdString();
                session().run({"i3-msg", command});
            }
        }
    }

    // A Tk window; Tk names the application, and its window class, after the script file.
    // `fixedSize` makes it one the user cannot resize (its size hints name one size).
    TestClient spawnTk(const std::string& name, bool fixedSize = false) {
        const QString script = kelvane_.homePath(QString::fromStdString(name));
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly)) {
            return {};
        }
        file.write("wm title . \"tk window\"\nlabel .l -text hello\npack .l\n"
                   "wm geometry . 300x200+600+300\n");
        if (fixedSize) {
            file.write("wm resizable . 0 0\n");
        }
        file.close();
        std::string windowClass = name;
        windowClass[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return session().spawnApplication({"wish", script.toStdString()}, windowClass);
    }

    // The right monitor goes: the window manager is not told, so the test moves its windows.
    // i3 keeps the workspace of an output that went and shows it again when the output is back,
    // so there the windows go to the left output's workspace first, as a user would move them.
    void takeTheRightMonitorAway(const std::vector<xcb_window_t>& windows,
                                 const std::vector<std::string>& classes = {}) {
        ASSERT_EQ(session().run({"xrandr", "--delmonitor", "right"}), 0);
        if (std::string(GetParam().windowManager) == "i3") {
            for (const std::string& windowClass : classes) {
                moveToOutput(windowClass, "left");
            }
        }
        int slot = 0;
        for (const xcb_window_t w : windows) {
            session().placeFrame(w, 300 + 60 * slot, 200 + 40 * slot);
            ++slot;
        }
        // Kelvane settles on one monitor and saves that arrangement.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto all = layouts();
                return std::any_of(all.begin(), all.end(),
                                   [](const Layout& l) { return l.displays.size() == 1; });
            },
            30000));
    }

    void bringTheRightMonitorBack() {
        std::vector<std::string> argv = {"xrandr"};
        argv.insert(argv.end(), rightMonitor.begin(), rightMonitor.end());
        ASSERT_EQ(session().run(argv), 0);
    }

    std::unique_ptr<X11TestSession> session_;
    KelvaneInstance kelvane_{QStringLiteral(KELVANE_APP_EXECUTABLE),
                             QStringLiteral(KELVANE_COMMAND_LINE_EXECUTABLE)};
    TestClient left_;
};

inline std::string nameOf(const ::testing::TestParamInfo<RealDesktopKind>& info) {
    return info.param.name;
}

} // namespace kelvane::test
