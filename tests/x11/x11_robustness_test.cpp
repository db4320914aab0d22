/*
 * Puts the window system and the event watcher through bad input and lost connections on a real X
 * server. Clients with broken properties, client lists naming dead windows, stale check windows
 * and a stopped server must lead to fallbacks or empty results. Other tests read lastCost() after
 * a call to pin how many connections, requests and round trips it took, so the order of calls
 * matters there: a listing also fills what the next owner or display call answers from. The
 * fixtures differ only in the session options they override.
 */
#include "kelvane/x11/x11_event_watcher.hpp"
#include "kelvane/x11/x11_window_system.hpp"

#include "window_system_on.hpp"
#include "x11_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace kelvane::test {
namespace {

// Null means not listed. The result points into the given vector, which must outlive it.
const LiveWindow* numbered(const std::vector<LiveWindow>& windows, xcb_window_t number) {
    for (const LiveWindow& w : windows) {
        if (w.windowNumber == number) {
            return &w;
        }
    }
    return nullptr;
}

// Every way a client can get its properties wrong, each on a window of its own.
struct Malformed {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they get the session
    // and the window as arguments.
    void (*apply)(X11TestSession&, xcb_window_t);
    bool listed;
    const char* title;  // expected title when listed, null for "any"
    const char* bundle; // expected bundle id when listed
};

const std::string utf8Type = "UTF8_STRING";

const Malformed malformed[] = {
    {"net name of the wrong type",
     [](X11TestSession& s, xcb_window_t w) {
         // The text is there but typed STRING, so it is passed over and WM_NAME supplies the
         // title.
         s.setTextProperty(w, "_NET_WM_NAME", "STRING", "not utf8 typed");
         s.setTextProperty(w, "WM_NAME", "STRING", "legacy");
     },
     true, "legacy", "KelvaneTest"},
    {"net name in format 32",
     [](X11TestSession& s, xcb_window_t w) {
         // The type is right but the items are 32 bits wide, which is no text, so WM_NAME is used
         // again.
         const std::uint32_t words[] = {0x41414141, 0x42424242};
         s.setProperty(w, "_NET_WM_NAME", s.atom(utf8Type), 32, words, 2);
         s.setTextProperty(w, "WM_NAME", "STRING", "legacy");
     },
     true, "legacy", "KelvaneTest"},
    {"invalid utf8 title",
     [](X11TestSession& s, xcb_window_t w) {
         // Each byte that cannot be decoded becomes one U+FFFD. \xFF gives one, \xC3 cut off by
         // the z gives one, and \xED\xA0\x80, a surrogate that UTF-8 forbids, gives three.
         s.setTextProperty(w, "_NET_WM_NAME", utf8Type, "a\xFF\xC3z\xED\xA0\x80");
     },
     true, "a\xEF\xBF\xBD\xEF\xBF\xBDz\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "KelvaneTest"},
    {"latin1 legacy title",
     [](X11TestSession& s, xcb_window_t w) {
         // The UTF-8 name has to go first, or the legacy one would not be looked at.
         s.deleteProperty(w, "_NET_WM_NAME");
         s.setTextProperty(w, "WM_NAME", "STRING", "caf\xE9");
     },
     true, "caf\xC3\xA9", "KelvaneTest"},
    {"no title at all",
     [](X11TestSession& s, xcb_window_t w) {
         // A window without a name is still listed, with an empty title.
         s.deleteProperty(w, "_NET_WM_NAME");
         s.deleteProperty(w, "WM_NAME");
     },
     true, "", "KelvaneTest"},
    {"no pid", [](X11TestSession& s, xcb_window_t w) { s.deleteProperty(w, "_NET_WM_PID"); }, true,
     nullptr, "KelvaneTest"},
    {"pid as text",
     [](X11TestSession& s, xcb_window_t w) {
         s.setTextProperty(w, "_NET_WM_PID", "STRING", "1234");
     },
     true, nullptr, "KelvaneTest"},
    {"pid empty",
     [](X11TestSession& s, xcb_window_t w) {
         // The property exists with the right type and format but holds no item, so a reader must
         // check the length before taking the first value.
         s.setProperty(w, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, nullptr, 0);
     },
     true, nullptr, "KelvaneTest"},
    {"state in format 8",
     [](X11TestSession& s, xcb_window_t w) {
         // A state that cannot be read counts as no state, so the window is not hidden for it.
         s.setTextProperty(w, "_NET_WM_STATE", "ATOM", "garbage");
     },
     true, nullptr, "KelvaneTest"},
    {"type of the wrong type",
     [](X11TestSession& s, xcb_window_t w) {
         // The atom for a dialog is right but the property is typed CARDINAL. It is ignored,
         // otherwise the window would be left out as a dialog.
         const std::uint32_t dialog = s.atom("_NET_WM_WINDOW_TYPE_DIALOG");
         s.setProperty(w, "_NET_WM_WINDOW_TYPE", XCB_ATOM_CARDINAL, 32, &dialog, 1);
     },
     true, nullptr, "KelvaneTest"},
    {"unknown type before dialog",
     [](X11TestSession& s, xcb_window_t w) {
         // A window lists its types in order of preference. The unknown one is skipped and the
         // next one known decides, here a dialog, which is not listed.
         const std::uint32_t types[] = {s.atom("_KELVANE_UNKNOWN_TYPE"),
                                        s.atom("_NET_WM_WINDOW_TYPE_DIALOG")};
         s.setProperty(w, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, 32, types, 2);
     },
     false, nullptr, nullptr},
    {"unknown type before normal",
     [](X11TestSession& s, xcb_window_t w) {
         // The same rule the other way: an unknown first type must not keep an ordinary window
         // out.
         const std::uint32_t types[] = {s.atom("_KELVANE_UNKNOWN_TYPE"),
                                        s.atom("_NET_WM_WINDOW_TYPE_NORMAL")};
         s.setProperty(w, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, 32, types, 2);
     },
     true, nullptr, "KelvaneTest"},
    {"class without terminator",
     [](X11TestSession& s, xcb_window_t w) {
         // WM_CLASS holds two strings, instance and class, each ended by a null byte. With only
         // one there is no class, hence no application id, and the window is not listed.
         s.setTextProperty(w, "WM_CLASS", "STRING", "onlyinstance");
     },
     false, nullptr, nullptr},
    {"class of the wrong type",
     [](X11TestSession& s, xcb_window_t w) {
         // The length is given because the text contains null bytes; without it the string would
         // end after the a.
         s.setTextProperty(w, "WM_CLASS", utf8Type, std::string("a\0B\0", 4));
     },
     false, nullptr, nullptr},
    {"empty gtk id falls back to the class",
     [](X11TestSession& s, xcb_window_t w) {
         // An empty id counts as none, so the class is taken instead of listing the window under
         // an empty name.
         s.setTextProperty(w, "_GTK_APPLICATION_ID", utf8Type, "");
     },
     true, nullptr, "KelvaneTest"},
    {"invalid utf8 gtk id",
     [](X11TestSession& s, xcb_window_t w) {
         // Unlike the empty id, a damaged one is kept, with the bad byte replaced.
         s.setTextProperty(w, "_GTK_APPLICATION_ID", utf8Type, "org.\xFF");
     },
     true, nullptr, "org.\xEF\xBF\xBD"},
    {"desktop as text",
     [](X11TestSession& s, xcb_window_t w) {
         // A desktop that cannot be read does not hide the window.
         s.setTextProperty(w, "_NET_WM_DESKTOP", "STRING", "7");
     },
     true, nullptr, "KelvaneTest"},
};

class X11MalformedTest : public X11Fixture {};

TEST_F(X11MalformedTest, BadPropertiesNeverCrashAndFallBackSensibly) {
    TestWindowSpec spec;
    // One window for each row, and one more for the very long title.
    spec.count = static_cast<int>(std::size(malformed)) + 1;
    spec.title = "window";
    const TestClient client = spawn(spec);
    // Stops the test here if windows are missing, since the loops below index client.windows by
    // row.
    ASSERT_EQ(client.windows.size(), std::size(malformed) + 1);
    for (std::size_t i = 0; i < std::size(malformed); ++i) {
        malformed[i].apply(session(), client.windows[i]);
    }
    // The last window's title is a megabyte long.
    const xcb_window_t huge = client.windows.back();
    std::string title;
    // 512 * 1024 characters of two bytes each make 1,048,576 bytes.
    for (int i = 0; i < 512 * 1024; ++i) {
        title += "\xC3\xA9";
    }
    session().setTextProperty(huge, "_NET_WM_NAME", utf8Type, title);

    // Created after the properties are set, so its first listing meets them all at once.
    X11WindowSystem system(on(session()));
    const auto windows = system.windows();
    const OwnerMap owners = system.windowOwners();
    for (std::size_t i = 0; i < std::size(malformed); ++i) {
        const Malformed& m = malformed[i];
        SCOPED_TRACE(m.name);
        const LiveWindow* w = numbered(windows, client.windows[i]);
        // Fatal on a mismatch in either direction, so past this line a null w means a row that is
        // expected to be missing.
        ASSERT_EQ(w != nullptr, m.listed);
        if (w != nullptr) {
            if (m.title != nullptr) {
                EXPECT_EQ(w->title, m.title);
            }
            // Compared without a null check, unlike the title, so each row that is listed must
            // name a bundle.
            EXPECT_EQ(w->bundleID, m.bundle);
            // The server names the process, whatever the window says of it.
            EXPECT_EQ(w->pid, client.pid);
        }
        // The owner map also holds the windows that the listing leaves out, so this is checked for
        // every row. at() throws if one is missing.
        EXPECT_EQ(owners.at(client.windows[i]), client.pid);
    }
    const LiveWindow* longest = numbered(windows, huge);
    ASSERT_NE(longest, nullptr);
    // The title is cut, not dropped: more than 1000 bytes must arrive, and at most 16 KiB.
    EXPECT_GT(longest->title.size(), 1000u);
    EXPECT_LE(longest->title.size(), 16u * 1024);
    EXPECT_EQ(longest->title, title.substr(0, longest->title.size())) << "cut between characters";
}

// Without a window manager the test plays one and writes the client list itself.
class X11NoWindowManagerTest : public X11Fixture {
protected:
    X11TestSession::Options options() const override {
        X11TestSession::Options o;
        // With no window manager running, nothing else rewrites _NET_CLIENT_LIST or the check
        // window property while a test sets them.
        o.windowManager = false;
        return o;
    }
};

TEST_F(X11NoWindowManagerTest, WindowsThatVanishedMidListingAreSkipped) {
    TestWindowSpec spec;
    spec.count = 2;
    const TestClient client = spawn(spec);
    ASSERT_EQ(client.windows.size(), 2u);
    // Ids of windows that no longer exist, around and between real ones.
    const std::uint32_t list[] = {0x0badf00d, client.windows[0], 0x0badf00e, client.windows[1]};
    session().setProperty(session().root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, 32, list, 4);

    X11WindowSystem system(on(session()));
    const auto windows = system.windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].windowNumber, client.windows[0]);
    // Listing ids count only the windows that are listed: the second real window is fourth in the
    // client list and still gets 2.
    EXPECT_EQ(windows[0].id, 1);
    EXPECT_EQ(windows[1].windowNumber, client.windows[1]);
    EXPECT_EQ(windows[1].id, 2);
    // Undecorated, the outer frame is the window itself.
    EXPECT_EQ(windows[0].frame, Rect(100, 100, 400, 300));
    const OwnerMap owners = system.windowOwners();
    EXPECT_EQ(owners, (OwnerMap{{client.windows[0], client.pid}, {client.windows[1], client.pid}}));
    EXPECT_TRUE(system.isConnected()) << "an X error is no reason to drop the connection";
}

TEST_F(X11NoWindowManagerTest, TrustNeedsARunningEWMHWindowManager) {
    EXPECT_FALSE(X11WindowSystem::isTrusted(session().displayName()));
    // A display that cannot be reached is answered with false, not with an error.
    EXPECT_FALSE(X11WindowSystem::isTrusted(":4242"));

    // A check window left behind by a window manager that has gone does not name itself.
    const xcb_window_t stale = xcb_generate_id(session().connection());
    // An unmapped 1x1 input-only window is enough, as only its id and its property matter.
    xcb_create_window(session().connection(), XCB_COPY_FROM_PARENT, stale, session().root(), 0, 0,
                      1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    session().setProperty(session().root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 32, &stale,
                          1);
    EXPECT_FALSE(X11WindowSystem::isTrusted(session().displayName()));
    // Trust takes both halves: the root names the window, and the window names itself. Only now
    // are both in place.
    session().setProperty(stale, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 32, &stale, 1);
    EXPECT_TRUE(X11WindowSystem::isTrusted(session().displayName()));
    xcb_destroy_window(session().connection(), stale);
    session().deleteProperty(session().root(), "_NET_SUPPORTING_WM_CHECK");
}

// Follows one watcher while a check window comes and goes, and tells by the cost whether an answer
// was asked for or kept.
TEST_F(X11NoWindowManagerTest, TheWatcherKeepsItsTrustAnswerUntilTheCheckWindowChanges) {
    X11EventWatcher watcher(session().displayName());
    ASSERT_TRUE(watcher.isConnected());
    EXPECT_FALSE(watcher.isTrusted());
    EXPECT_EQ(watcher.lastCost().connections, 0u) << "asked on the open connection";

    // A window manager appears: its check window is named, and names itself.
    const xcb_window_t check = xcb_generate_id(session().connection());
    xcb_create_window(session().connection(), XCB_COPY_FROM_PARENT, check, session().root(), 0, 0,
                      1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // The window names itself before the root names it, so that the root's change already finds a
    // complete pair.
    session().setProperty(check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 32, &check, 1);
    session().setProperty(session().root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 32, &check,
                          1);
    EXPECT_TRUE(X11TestSession::waitFor([&] { return watcher.isTrusted(); }));
    // The poll above may have ended on a call that went to the server. This further call has to be
    // answered from what the watcher kept.
    watcher.isTrusted();
    EXPECT_EQ(watcher.lastCost(), X11WindowSystem::Cost{}) << "nothing changed: nothing asked";

    // It goes: its check window with it.
    xcb_destroy_window(session().connection(), check);
    session().sync();
    EXPECT_TRUE(X11TestSession::waitFor([&] { return !watcher.isTrusted(); }));
    session().deleteProperty(session().root(), "_NET_SUPPORTING_WM_CHECK");
}

class X11ConnectionTest : public X11Fixture {};

TEST_F(X11ConnectionTest, TrustedWithOpenbox) {
    EXPECT_TRUE(X11WindowSystem::isTrusted(session().displayName()));
}

// Its own suite: it takes the server down, which no other test should see.
// Far from the numbers that parallel sessions take, so that its number is still free when the
// server comes back.
class X11ReconnectTest : public X11Fixture {
protected:
    X11TestSession::Options options() const override {
        X11TestSession::Options o;
        // Gives a starting number from 300 to 899 that differs between processes.
        o.displayNumberFrom = 300 + static_cast<int>(getpid() % 600);
        return o;
    }
};

TEST_F(X11ReconnectTest, ALostServerGivesEmptyResultsAndALaterCallReconnects) {
    TestWindowSpec spec;
    spawn(spec);
    X11WindowSystem system(on(session()));
    ASSERT_EQ(system.windows().size(), 1u);
    ASSERT_FALSE(system.displays().empty());

    session().stopServer();
    // The first call after the loss has to find out by itself that the server is gone, and must
    // return empty instead of failing.
    EXPECT_TRUE(system.displays().empty());
    EXPECT_TRUE(system.windowOwners().empty());
    EXPECT_FALSE(system.isConnected());
    EXPECT_NE(system.bootSession(), "") << "the boot id needs no X server";

    std::string error;
    ASSERT_TRUE(session().restartServer(error)) << error;
    // The first client went down with the old server, so this one is the only window on the new
    // one.
    spawn(spec);
    // Nothing asks for a reconnect: displays() makes the new connection itself.
    EXPECT_EQ(system.displays().size(), 1u);
    EXPECT_TRUE(system.isConnected());
    // An id of the old server's listing names nothing on the new one, whatever its number.
    system.move(1, Rect(900, 700, 300, 300));
    // The listing of the old connection had an id 1. The zero cost shows that it was forgotten and
    // that no request went to the new server.
    EXPECT_EQ(system.lastCost(), X11WindowSystem::Cost{});
    EXPECT_EQ(system.windows().size(), 1u);
}

TEST_F(X11ConnectionTest, AnUnreachableDisplayGivesEmptyResults) {
    X11WindowSystem::Options options;
    options.displayName = ":4243";
    X11WindowSystem system(options);
    EXPECT_TRUE(system.displays().empty());
    EXPECT_TRUE(system.windows().empty());
    EXPECT_TRUE(system.windowOwners().empty());
    // With nothing ever listed, id 1 is unknown and the call has no effect.
    system.move(1, Rect(0, 0, 10, 10));
    EXPECT_FALSE(system.isConnected());
}

TEST_F(X11ConnectionTest, AListingCostsTheSameRoundTripsWhateverTheNumberOfWindows) {
    X11WindowSystem system(on(session()));
    system.displays(); // connects, and learns the monitors' names and EDIDs
    EXPECT_EQ(system.lastCost().connections, 1u);
    TestWindowSpec spec;
    spawn(spec);
    std::vector<X11WindowSystem::Cost> listings, owners;
    std::vector<LiveWindow> windows;
    // Round 0 lists one window, and the next two rounds add 60 each, for 61 and then 121.
    for (int round = 0; round < 3; ++round) {
        if (round > 0) {
            spec.count = 60;
            spawn(spec);
        }
        windows = system.windows();
        // lastCost() speaks of the latest call only, so it is taken before windowOwners() replaces
        // it.
        listings.push_back(system.lastCost());
        system.windowOwners();
        owners.push_back(system.lastCost());
    }
    ASSERT_EQ(windows.size(), 121u);
    for (std::size_t round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(listings[round].roundTrips, 2u);
        EXPECT_EQ(owners[round], X11WindowSystem::Cost{}) << "the listing read the owners too";
    }
    // Both steps add 60 windows, so equal differences mean that the requests grow evenly with the
    // number of windows while the round trips stay at two.
    EXPECT_EQ(listings[2].requests - listings[1].requests,
              listings[1].requests - listings[0].requests)
        << "a fixed set per window";

    // The displays asked right after a listing are those it read; then one request.
    system.displays();
    EXPECT_EQ(system.lastCost(), X11WindowSystem::Cost{});
    system.displays();
    // The three numbers are connections, requests and round trips: one request, and one wait for
    // its reply.
    EXPECT_EQ(system.lastCost(), (X11WindowSystem::Cost{0, 1, 1}));
    // The target is the window's own frame, so the cost is measured without changing the layout.
    system.move(windows[0].id, windows[0].frame);
    EXPECT_EQ(system.lastCost(), (X11WindowSystem::Cost{0, 1, 0})) << "a move never waits";

    // A client that comes or goes makes the owner map be read again: the client list and the
    // server's pids together, as every client here is local.
    spec.count = 1;
    spawn(spec);
    system.windowOwners();
    EXPECT_EQ(system.lastCost().roundTrips, 1u);
    EXPECT_EQ(system.lastCost().connections, 0u);
}

// The display is never reached here; the boot id comes from a file, so it must be readable all the
// same.
TEST(X11BootSession, IsTheKernelBootIDOrUnknown) {
    X11WindowSystem::Options options;
    options.displayName = ":4244";
    X11WindowSystem real(options);
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string expected;
    std::getline(file, expected);
    // Guards the comparison below: an unreadable file would leave expected empty. The test
    // therefore needs a Linux /proc.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(real.bootSession(), expected);
    EXPECT_EQ(real.bootSession(), real.bootSession());

    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // The process id in the name keeps test runs going on at the same time apart.
    const auto empty = dir / ("kelvane-boot-empty-" + std::to_string(getpid()));
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    // Its first line is empty, which counts as unknown.
    std::ofstream(empty) << "\n";
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/boot_id", "unknown"},
        {empty.string(), "unknown"},
        {dir.string(), "unknown"}, // a folder reads as nothing
    };
    for (const auto& [path, result] : cases) {
        // The path is handed over at construction, so each case gets a system of its own.
        options.bootIDPath = path;
        X11WindowSystem system(options);
        EXPECT_EQ(system.bootSession(), result) << path;
    }
    std::filesystem::remove(empty);
}

} // namespace
} // namespace kelvane::test
