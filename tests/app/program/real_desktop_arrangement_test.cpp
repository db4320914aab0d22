// The built program brings back a whole arrangement from a snapshot on real window managers:
// windows on three desktops in a known stacking order, one of them minimised, are gathered on
// one desktop, moved and raised in another order; `Kelvane snapshot restore` sends each back to
// its desktop, the minimised one without showing it, to its place and into its order.
#include "kelvane_instance.hpp"
#include "requirements.hpp"
#include "x11_test_session.hpp"

#include "kelvane/layout_json.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using test::TestWindowSpec;
using test::X11TestSession;

// Each case gets its own X session and its own Kelvane instance. The parameter is one word with
// three uses: the window manager to run, the package named when it is missing, and the suffix of
// the test's name.
class RealDesktopArrangement : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Returning here leaves session_ null. TearDown copes with that, since resetting an empty
        // pointer does nothing, but session() must not be called.
        if (!test::requireTools({{"Xvfb", "xvfb"}, {GetParam(), GetParam()}})) {
            return;
        }
        X11TestSession::Options options;
        options.windowManagerName = GetParam();
        std::string error;
        session_ = X11TestSession::start(options, error);
        ASSERT_TRUE(session_) << error;
    }

    void TearDown() override {
        // The program stops first, while the X server it is connected to still exists; only then
        // is the session destroyed.
        kelvane_.stop();
        session_.reset();
    }

    X11TestSession& session() { return *session_; }

    // Class and title are the same string, and the test later looks up saved windows by that
    // string as their bundleID. XCB_WINDOW_NONE means that no window came up.
    xcb_window_t spawn(const std::string& windowClass, int x, int y, std::uint32_t desktop) {
        TestWindowSpec spec;
        spec.windowClass = windowClass;
        spec.title = windowClass;
        spec.x = x;
        spec.y = y;
        spec.width = 300;
        spec.height = 200;
        spec.desktop = desktop;
        const test::TestClient client = session().spawn(spec);
        return client.windows.empty() ? xcb_window_t{XCB_WINDOW_NONE} : client.windows[0];
    }

    // The property is returned as a list, so callers compare it with a one-element vector and an
    // empty list cannot pass for desktop 0.
    std::vector<std::uint32_t> desktopOf(xcb_window_t window) {
        return session().cardinals(window, "_NET_WM_DESKTOP");
    }

    // An unreadable frame comes back as an empty vector, so check for four values before comparing
    // them one by one.
    std::vector<int> frame(xcb_window_t window) {
        return session().frameOf(window).value_or(std::vector<int>{});
    }

    // A command, repeated while the program is still starting (3) or its displays settle (7).
    test::ProgramRun command(const QStringList& arguments) {
        test::ProgramRun run;
        // Any status other than 3 or 7 ends the wait at once, failures included. After 30 s the
        // last run is still returned, so callers assert on its status themselves.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                run = kelvane_.command(arguments);
                return run.status != 3 && run.status != 7;
            },
            30000));
        return run;
    }

    // The top-level window that holds the client: the frame the server stacks.
    xcb_window_t topLevelOf(xcb_window_t window) {
        xcb_connection_t* c = session().connection();
        // Climbs one parent per round until the parent is the root. With a client inside a
        // container inside a frame, the third query finds the root and the frame is returned; a
        // window directly under the root is returned as it is. The bound of 8 keeps the loop
        // finite.
        for (int level = 0; level < 8; ++level) {
            xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
            if (tree == nullptr) {
                return XCB_WINDOW_NONE;
            }
            const xcb_window_t parent = tree->parent;
            // The reply belongs to the caller, so the parent is copied out before it is freed.
            std::free(tree);
            if (parent == session().root()) {
                return window;
            }
            window = parent;
        }
        return XCB_WINDOW_NONE;
    }

    // These clients in the order the server stacks them, lowest first.
    std::vector<xcb_window_t> stacked(const std::vector<xcb_window_t>& clients) {
        // The root's children are frames, not clients, so this maps each frame back to its client.
        // Clients that share a top-level window would share one entry, and the result would then
        // be shorter than the input.
        std::map<xcb_window_t, xcb_window_t> clientOf;
        for (const xcb_window_t client : clients) {
            clientOf[topLevelOf(client)] = client;
        }
        xcb_connection_t* c = session().connection();
        std::vector<xcb_window_t> out;
        xcb_query_tree_reply_t* root =
            xcb_query_tree_reply(c, xcb_query_tree(c, session().root()), nullptr);
        if (root == nullptr) {
            return out;
        }
        // The X server lists children from bottom to top, which gives the order directly. The
        // array lies inside the reply, so the reply is freed only after the loop.
        const xcb_window_t* children = xcb_query_tree_children(root);
        for (int i = 0; i < xcb_query_tree_children_length(root); ++i) {
            if (const auto it = clientOf.find(children[i]); it != clientOf.end()) {
                out.push_back(it->second);
            }
        }
        std::free(root);
        return out;
    }

    // Returns the first snapshot file that opens, which is enough because the test saves just one.
    // Nothing is returned when there is no file.
    std::optional<Layout> snapshot() {
        const QDir folder(kelvane_.homePath(QStringLiteral("data/Kelvane/snapshots")));
        for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly)) {
                return decodeLayout(file.readAll().toStdString());
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<X11TestSession> session_;
    test::KelvaneInstance kelvane_{QStringLiteral(KELVANE_APP_EXECUTABLE),
                                   QStringLiteral(KELVANE_COMMAND_LINE_EXECUTABLE)};
};

TEST_P(RealDesktopArrangement, ASnapshotBringsBackDesktopsPlacesAndStackingOrder) {
    const xcb_window_t low = spawn("DeskLow", 100, 100, 0);
    const xcb_window_t high = spawn("DeskHigh", 250, 180, 0);
    const xcb_window_t second = spawn("DeskSecond", 500, 300, 1);
    const xcb_window_t third = spawn("DeskThird", 700, 150, 2);
    const xcb_window_t hidden = spawn("DeskHidden", 200, 400, 2);
    ASSERT_NE(hidden, XCB_WINDOW_NONE);
    // Raising one window fixes the starting order, however the window manager stacks new windows.
    // These two share desktop 0 and are the pair whose order is checked.
    session().activate(high);
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        return stacked({low, high}) == std::vector<xcb_window_t>{low, high};
    }));

    // Kelvane learns each desktop's windows as the user visits it; then one is minimised.
    ASSERT_TRUE(kelvane_.start(session().displayName()));
    for (const std::uint32_t desktop : {0u, 1u, 2u}) {
        ASSERT_TRUE(session().switchToDesktop(desktop));
        const test::ProgramRun saved = command({QStringLiteral("save")});
        ASSERT_EQ(saved.status, 0) << saved.err;
    }
    session().iconify(hidden);
    // Minimising takes effect asynchronously, so the state is awaited before the desktop is
    // switched.
    ASSERT_TRUE(X11TestSession::waitFor([&] { return session().hasState(hidden, "HIDDEN"); }));
    ASSERT_TRUE(session().switchToDesktop(0));
    const test::ProgramRun saving =
        command({QStringLiteral("snapshot"), QStringLiteral("save"), QStringLiteral("coding")});
    ASSERT_EQ(saving.status, 0) << saving.err;
    const std::optional<Layout> kept = snapshot();
    ASSERT_TRUE(kept);
    std::map<std::string, std::optional<DesktopIndex>> desktops;
    for (const SavedWindow& window : kept->windows) {
        desktops[window.bundleID] = window.desktop;
    }
    const std::map<std::string, std::optional<DesktopIndex>> expected = {{"DeskLow", 0u},
                                                                         {"DeskHigh", 0u},
                                                                         {"DeskSecond", 1u},
                                                                         {"DeskThird", 2u},
                                                                         {"DeskHidden", 2u}};
    // A window absent from the snapshot yields an empty optional here, which differs from every
    // expected desktop and is reported under its name.
    for (const auto& [bundle, desktop] : expected) {
        EXPECT_EQ(desktops[bundle], desktop) << bundle;
    }
    // Taken before anything is moved, as the reference for the restore. The minimised window is
    // left out: only its desktop and hidden state are checked.
    const std::map<xcb_window_t, std::vector<int>> places = {
        {low, frame(low)}, {high, frame(high)}, {second, frame(second)}, {third, frame(third)}};

    // Gathered on desktop 0 (the minimised one too, still minimised), moved and raised anew.
    for (const xcb_window_t w : {second, third, hidden}) {
        session().sendToDesktop(w, 0);
    }
    session().placeFrame(low, 600, 500);
    session().placeFrame(high, 40, 40);
    session().placeFrame(second, 900, 600);
    session().placeFrame(third, 400, 100);
    session().activate(low);
    // The restore must start from the scrambled state. Without this wait it could run before the
    // moves had landed, and the checks below would prove little.
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        return stacked({low, high}) == std::vector<xcb_window_t>{high, low} &&
               desktopOf(second) == std::vector<std::uint32_t>{0} &&
               desktopOf(third) == std::vector<std::uint32_t>{0} &&
               desktopOf(hidden) == std::vector<std::uint32_t>{0} && frame(third)[0] == 400;
    }));

    const test::ProgramRun restoring =
        command({QStringLiteral("snapshot"), QStringLiteral("restore"), QStringLiteral("coding")});
    ASSERT_EQ(restoring.status, 0) << restoring.err;
    // Allows 1 px on each of the four values: a saved x of 700 matches 701 but not 702.
    const auto near = [&](xcb_window_t w) {
        const std::vector<int> now = frame(w);
        const std::vector<int>& then = places.at(w);
        if (now.size() != 4 || then.size() != 4) {
            return false;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            if (std::abs(now[k] - then[k]) > 1) {
                return false;
            }
        }
        return true;
    };
    // Polled because the window manager may still be applying the changes when the command
    // returns.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return desktopOf(low) == std::vector<std::uint32_t>{0} &&
                   desktopOf(high) == std::vector<std::uint32_t>{0} &&
                   desktopOf(second) == std::vector<std::uint32_t>{1} &&
                   desktopOf(third) == std::vector<std::uint32_t>{2} &&
                   desktopOf(hidden) == std::vector<std::uint32_t>{2};
        },
        10000))
        << "each window on its desktop";
    EXPECT_TRUE(session().hasState(hidden, "HIDDEN")) << "the minimised one was not shown";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return near(low) && near(high) && near(second) && near(third); }, 10000))
        << "each window in its place";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return stacked({low, high}) == std::vector<xcb_window_t>{low, high};
        },
        10000))
        << "and in its order";
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
}

// Test name suffixes may hold only letters, digits and underscores, so a window manager with a
// hyphen in its name would need a different name function.
INSTANTIATE_TEST_SUITE_P(WindowManagers, RealDesktopArrangement,
                         ::testing::Values("openbox", "fluxbox"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace kelvane
