// Desktops and stacking on real window managers: what the listing reports, a window sent to a
// desktop (minimised, or on another desktop, included) and windows raised in a given order
// without the focus moving.
#include "kelvane/x11/x11_window_system.hpp"

#include "printers.hpp"
#include "requirements.hpp"
#include "x11_test_session.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kelvane::test {
namespace {

// Runs every test once for each window manager named in the instantiation at the end, with
// GetParam() as its bare program name. The helpers dereference the session without a check, so
// they may be called only once SetUp has started it.
class X11Arrangement : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!requireTools({{"Xvfb", "xvfb"}, {GetParam(), GetParam()}})) {
            return;
        }
        X11TestSession::Options options;
        options.windowManagerName = GetParam();
        std::string error;
        session_ = X11TestSession::start(options, error);
        // A fatal failure in SetUp keeps googletest from entering the test body, which would
        // otherwise work on a null session.
        ASSERT_TRUE(session_) << error;
    }

    X11TestSession& session() { return *session_; }

    X11WindowSystem system() {
        X11WindowSystem::Options options;
        options.displayName = session().displayName();
        return X11WindowSystem(options);
    }

    // An empty window list from spawn becomes XCB_WINDOW_NONE, which the tests can compare
    // against. TestClient has no destructor, so dropping the local does not close the client's
    // input and the window outlives this call.
    xcb_window_t spawnTitled(const std::string& title, int x) {
        TestWindowSpec spec;
        spec.title = title;
        spec.x = x;
        const TestClient client = session().spawn(spec);
        return client.windows.empty() ? xcb_window_t{XCB_WINDOW_NONE} : client.windows[0];
    }

    // Returns the whole list so that the tests can compare it with a one-item vector: a property
    // not yet set is then merely unequal and can be polled, with no index to check.
    std::vector<std::uint32_t> desktopOf(xcb_window_t window) {
        return session().cardinals(window, "_NET_WM_DESKTOP");
    }

    // The given clients in the order the server stacks their frames, lowest first: read from
    // the server's window tree, as fluxbox does not keep _NET_CLIENT_LIST_STACKING up to date.
    std::vector<xcb_window_t> stacked(const std::vector<xcb_window_t>& clients) {
        xcb_connection_t* c = session().connection();
        // Climbs from the client to the ancestor directly below the root. For a client inside a
        // frame, the first query yields the frame, which is not the root, so the second asks about
        // the frame, finds the root and returns the frame. An unframed client is its own top
        // level.
        const auto topLevelOf = [&](xcb_window_t window) {
            for (int level = 0; level < 8; ++level) {
                xcb_query_tree_reply_t* tree =
                    xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
                // A window that is already gone has no reply. XCB_WINDOW_NONE matches no child of
                // the root, so such a client is left out of the result instead of ending the walk.
                if (tree == nullptr) {
                    return xcb_window_t{XCB_WINDOW_NONE};
                }
                const xcb_window_t parent = tree->parent;
                std::free(tree);
                if (parent == session().root()) {
                    return window;
                }
                window = parent;
            }
            return xcb_window_t{XCB_WINDOW_NONE};
        };
        std::vector<xcb_window_t> out;
        // The order comes from here: QueryTree lists children from the bottom of the stack to the
        // top.
        xcb_query_tree_reply_t* root =
            xcb_query_tree_reply(c, xcb_query_tree(c, session().root()), nullptr);
        if (root == nullptr) {
            return out;
        }
        // This points into the reply's own memory, so the reply may be freed only after the loop.
        const xcb_window_t* children = xcb_query_tree_children(root);
        const int count = xcb_query_tree_children_length(root);
        for (int i = 0; i < count; ++i) {
            for (const xcb_window_t client : clients) {
                // The tree is asked again for each pair, and windows can be restacked or
                // reparented between those round trips. One call may therefore miss a client,
                // which is why the tests poll this function.
                if (topLevelOf(client) == children[i]) {
                    out.push_back(client);
                }
            }
        }
        std::free(root);
        return out;
    }

    std::unique_ptr<X11TestSession> session_;
};

// The result points into `windows`, so that vector has to outlive it; null when the window is not
// listed.
const LiveWindow* listed(const std::vector<LiveWindow>& windows, xcb_window_t window) {
    const auto it = std::find_if(windows.begin(), windows.end(),
                                 [&](const LiveWindow& w) { return w.windowNumber == window; });
    return it == windows.end() ? nullptr : &*it;
}

TEST_P(X11Arrangement, ListsDesktopsAndStackingPlaces) {
    const xcb_window_t lower = spawnTitled("lower", 100);
    const xcb_window_t upper = spawnTitled("upper", 300);
    TestWindowSpec everywhere;
    everywhere.title = "everywhere";
    everywhere.desktop = 0xFFFFFFFF;
    ASSERT_EQ(session().spawn(everywhere).windows.size(), 1u);
    ASSERT_NE(upper, XCB_WINDOW_NONE);
    // Raising is a request the window manager carries out in its own time, so the listing is read
    // only after the server's tree shows the order. Had `lower` failed to appear, the wait would
    // time out, as stacked() would never return both.
    session().activate(upper);
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        return stacked({lower, upper}) == std::vector<xcb_window_t>{lower, upper};
    }));

    X11WindowSystem windows = system();
    const std::vector<LiveWindow> live = windows.windows();
    const LiveWindow* a = listed(live, lower);
    const LiveWindow* b = listed(live, upper);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->desktop, 0u);
    // Both places are optional, and the comparison below dereferences them.
    ASSERT_TRUE(a->stacking && b->stacking);
    EXPECT_LT(*a->stacking, *b->stacking);
    const auto sticky = std::find_if(live.begin(), live.end(),
                                     [](const LiveWindow& w) { return w.title == "everywhere"; });
    ASSERT_NE(sticky, live.end());
    EXPECT_EQ(sticky->desktop, allDesktops);

    // One set of desktops shared by the whole screen, as many as the window manager counts.
    const std::optional<DesktopSet> desktops = windows.desktopSet();
    ASSERT_TRUE(desktops.has_value());
    EXPECT_EQ(std::vector<std::uint32_t>{desktops->count},
              session().cardinals(session().root(), "_NET_NUMBER_OF_DESKTOPS"));
    // Desktops count from zero, and the next test sends a window to desktop 2, so three have to
    // exist.
    EXPECT_GE(desktops->count, 3u);
    EXPECT_FALSE(desktops->perOutput);
}

TEST_P(X11Arrangement, SendsWindowsToDesktopsMinimisedOnesWithoutShowingThem) {
    const xcb_window_t shown = spawnTitled("shown", 100);
    const xcb_window_t minimised = spawnTitled("minimised", 300);
    const xcb_window_t sticky = spawnTitled("sticky", 500);
    ASSERT_NE(sticky, XCB_WINDOW_NONE);
    session().iconify(minimised);
    // The window has to be minimised before the move is asked for, or the test would cover an
    // ordinary window instead.
    ASSERT_TRUE(X11TestSession::waitFor([&] { return session().hasState(minimised, "HIDDEN"); }));

    X11WindowSystem windows = system();
    windows.moveToDesktop(shown, 2);
    windows.moveToDesktop(minimised, 1);
    windows.moveToDesktop(sticky, allDesktops);
    windows.moveToDesktop(session().root(), 1); // not a client: ignored
    // The three moves finish independently, so they are awaited together and the message prints
    // where each window ended up.
    EXPECT_TRUE(X11TestSession::waitFor([&] {
        return desktopOf(shown) == std::vector<std::uint32_t>{2} &&
               desktopOf(minimised) == std::vector<std::uint32_t>{1} &&
               desktopOf(sticky) == std::vector<std::uint32_t>{0xFFFFFFFF};
    })) << "shown "
        << ::testing::PrintToString(desktopOf(shown)) << ", minimised "
        << ::testing::PrintToString(desktopOf(minimised)) << ", sticky "
        << ::testing::PrintToString(desktopOf(sticky));
    EXPECT_TRUE(session().hasState(minimised, "HIDDEN")) << "still minimised";
    EXPECT_TRUE(session().cardinals(session().root(), "_NET_CURRENT_DESKTOP") ==
                std::vector<std::uint32_t>{0})
        << "the desktop in view stays";
    // Confirms that the move asked for the root left no desktop property on it.
    EXPECT_TRUE(session().cardinals(session().root(), "_NET_WM_DESKTOP").empty());
}

TEST_P(X11Arrangement, RaisesWindowsInOrderWithoutMovingTheFocus) {
    const xcb_window_t a = spawnTitled("a", 100);
    const xcb_window_t b = spawnTitled("b", 200);
    const xcb_window_t c = spawnTitled("c", 300);
    const xcb_window_t other = spawnTitled("other", 400);
    ASSERT_NE(other, XCB_WINDOW_NONE);
    // Puts the focus on a window that is not restacked, so that a focus found later on a, b or c
    // would show that raising had moved it.
    session().activate(other);
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        return session().cardinals(session().root(), "_NET_ACTIVE_WINDOW") ==
               std::vector<std::uint32_t>{other};
    }));

    X11WindowSystem windows = system();
    const std::vector<LiveWindow> live = windows.windows();
    std::vector<std::int64_t> ids;
    // The wanted order, lowest first, differs from the order of creation a, b, c, so a restack
    // that did nothing could not pass by chance.
    for (const xcb_window_t w : {c, a, b}) {
        ASSERT_TRUE(listed(live, w));
        // restack takes the listing's ids, not X window numbers, hence the lookup.
        ids.push_back(listed(live, w)->id);
    }
    windows.restack(ids);
    EXPECT_TRUE(X11TestSession::waitFor([&] {
        return stacked({a, b, c}) == std::vector<xcb_window_t>{c, a, b};
    })) << ::testing::PrintToString(stacked({a, b, c}));
    // None of them took the focus (on a loaded machine fluxbox's own helpers may show a window
    // of theirs meanwhile, so the focus is not always still on `other`).
    const std::vector<std::uint32_t> active =
        session().cardinals(session().root(), "_NET_ACTIVE_WINDOW");
    for (const xcb_window_t raised : {a, b, c}) {
        EXPECT_NE(active, std::vector<std::uint32_t>{raised});
    }
    // Listed anew because `live` still holds the places from before the restack.
    const std::vector<LiveWindow> after = windows.windows();
    EXPECT_LT(*listed(after, c)->stacking, *listed(after, a)->stacking);
    EXPECT_LT(*listed(after, a)->stacking, *listed(after, b)->stacking);
}

// The last argument names each instance after its window manager, where googletest would otherwise
// number them.
INSTANTIATE_TEST_SUITE_P(WindowManagers, X11Arrangement, ::testing::Values("openbox", "fluxbox"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace kelvane::test
