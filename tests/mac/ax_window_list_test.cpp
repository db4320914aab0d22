/*
 * Checks how the windows of a simulated Mac are listed, looking at the result and at the exact
 * requests made. Applications are filtered first, then each remaining one gets a short timeout and
 * is asked for its windows, and each window is read attribute by attribute until one rejects it.
 * Listed windows get ids from 1, and their elements are kept under those ids for later moves until
 * the next listing replaces them. Many tests compare the call log, so changing the order or number
 * of requests breaks them even when the listed windows stay the same.
 */
#include "mac_test_support.hpp"

#include <functional>
#include <thread>

namespace kelvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using V = SimulatedValue;
using R = SimulatedReading;

// The full sequence for a listed window, in order. The first five decide whether it is listed; the
// title comes last, so a rejected window does not cost that request.
const std::vector<std::string> everyRead = {"AXSubrole",  "AXMinimized", "AXFullScreen",
                                            "AXPosition", "AXSize",      "AXTitle"};

class WindowList : public MacDesktopTest {};

// Each case trips one check, and the recorded calls prove that the later checks were not reached.
// For a terminated application the policy, the pid and the termination flag are read, but not the
// bundle id.
TEST_F(WindowList, SkipsApplicationsByPolicyOwnPidTerminationAndBundleIDInThatOrder) {
    struct Case {
        const char* name;
        std::function<void(SimulatedApplication&)> setup;
        std::vector<std::string> calls; // the reads of that application, in order
    };
    const Case cases[] = {
        {"accessory",
         [](auto& a) { a.activationPolicy = activationPolicyAccessory; },
         {"activationPolicy(0)"}},
        {"prohibited",
         [](auto& a) { a.activationPolicy = activationPolicyProhibited; },
         {"activationPolicy(0)"}},
        {"own process",
         [](auto& a) { a.pid = 100; },
         {"activationPolicy(0)", "processIdentifier(0)"}},
        {"terminated",
         [](auto& a) { a.terminated = true; },
         {"activationPolicy(0)", "processIdentifier(0)", "isTerminated(0)"}},
        {"no bundle id",
         [](auto& a) { a.bundleID.reset(); },
         {"activationPolicy(0)", "processIdentifier(0)", "isTerminated(0)", "bundleIdentifier(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop = std::make_shared<SimulatedMacDesktop>();
        // Fixed here so that the "own process" case can match it by setting the application's pid
        // to 100.
        desktop->ownPID = 100;
        SimulatedApplication& skipped = desktop->addApplication("com.example.skipped", 501);
        skipped.addWindow("Skipped", Rect(0, 0, 400, 300), 11);
        c.setup(skipped);
        desktop->addApplication("com.example.kept", 502).addWindow("Kept", Rect(0, 0, 400, 300));
        AXWindowSystem system(desktop);

        const std::vector<LiveWindow> windows = system.windows();

        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0].bundleID, "com.example.kept");
        // A skipped application uses up no id, so the first window of the next one gets 1.
        EXPECT_EQ(windows[0].id, 1);
        std::vector<std::string> ofSkipped;
        for (const std::string& call : callsAmong(
                 {"activationPolicy", "processIdentifier", "isTerminated", "bundleIdentifier"})) {
            // Calls on applications carry the index in the running list. The skipped application
            // was added first, so its calls end in (0) and those of the kept one are left out.
            if (call.ends_with("(0)")) {
                ofSkipped.push_back(call);
            }
        }
        EXPECT_EQ(ofSkipped, c.calls);
        EXPECT_THAT(desktop->callsTo("createApplicationElement"),
                    ElementsAre("createApplicationElement(502)"));
        EXPECT_THAT(desktop->faults(), IsEmpty());
    }
}

// The attributes differ in what a bad reading means. An unusable subrole, position or size rejects
// the window. A minimised or full-screen flag that cannot be read, or is not a boolean, counts as
// false, and a bad title still leaves the window listed.
TEST_F(WindowList, FiltersWindowsInOrderAndReadsNothingPastTheFirstRejection) {
    struct Case {
        const char* name;
        std::function<void(SimulatedWindow&)> setup;
        std::vector<std::string> reads;
        bool listed;
    };
    // A position read that fails stops at once, so the size is not requested. A position that is
    // read but empty or of the wrong type is rejected after the size has been read too, which is
    // why those cases expect the longer list.
    const std::vector<std::string> upToPosition = {"AXSubrole", "AXMinimized", "AXFullScreen",
                                                   "AXPosition"};
    const std::vector<std::string> upToSize = {"AXSubrole", "AXMinimized", "AXFullScreen",
                                               "AXPosition", "AXSize"};
    const Case cases[] = {
        {"standard window", [](auto&) {}, everyRead, true},
        {"dialog", [](auto& w) { w.subrole = "AXDialog"; }, {"AXSubrole"}, false},
        {"floating panel", [](auto& w) { w.subrole = "AXFloatingWindow"; }, {"AXSubrole"}, false},
        {"subrole unreadable",
         [](auto& w) { w.set("AXSubrole", R::failure()); },
         {"AXSubrole"},
         false},
        {"subrole empty", [](auto& w) { w.set("AXSubrole", R::nothing()); }, {"AXSubrole"}, false},
        {"subrole not text",
         [](auto& w) { w.set("AXSubrole", V::integer(1)); },
         {"AXSubrole"},
         false},
        {"subrole without UTF-8",
         [](auto& w) { w.set("AXSubrole", V::textWithoutUTF8()); },
         {"AXSubrole"},
         false},
        {"minimised", [](auto& w) { w.minimized = true; }, {"AXSubrole", "AXMinimized"}, false},
        {"minimised unreadable", [](auto& w) { w.set("AXMinimized", R::failure()); }, everyRead,
         true},
        {"minimised as a number", [](auto& w) { w.set("AXMinimized", V::integer(1)); }, everyRead,
         true},
        {"full screen",
         [](auto& w) { w.fullScreen = true; },
         {"AXSubrole", "AXMinimized", "AXFullScreen"},
         false},
        {"full screen unreadable", [](auto& w) { w.set("AXFullScreen", R::failure()); }, everyRead,
         true},
        {"full screen as text", [](auto& w) { w.set("AXFullScreen", V::text("true")); }, everyRead,
         true},
        {"position unreadable", [](auto& w) { w.set("AXPosition", R::failure()); }, upToPosition,
         false},
        {"position empty", [](auto& w) { w.set("AXPosition", R::nothing()); }, upToSize, false},
        {"position not a value", [](auto& w) { w.set("AXPosition", V::text("0,0")); }, upToSize,
         false},
        {"size unreadable", [](auto& w) { w.set("AXSize", R::failure()); }, upToSize, false},
        {"size empty", [](auto& w) { w.set("AXSize", R::nothing()); }, upToSize, false},
        {"size not a value", [](auto& w) { w.set("AXSize", V::array({})); }, upToSize, false},
        {"size of another value type", [](auto& w) { w.set("AXSize", V::point(800, 600)); },
         upToSize, false},
        {"zero width", [](auto& w) { w.frame.size.width = 0; }, upToSize, false},
        {"zero height", [](auto& w) { w.frame.size.height = 0; }, upToSize, false},
        {"negative width", [](auto& w) { w.frame.size.width = -800; }, upToSize, false},
        {"title unreadable", [](auto& w) { w.set("AXTitle", R::failure()); }, everyRead, true},
        {"title not text", [](auto& w) { w.set("AXTitle", V::other()); }, everyRead, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop = std::make_shared<SimulatedMacDesktop>();
        SimulatedWindow& w = desktop->addApplication("com.example.editor", 501)
                                 .addWindow("Notes", Rect(10, 20, 800, 600), 77);
        // The change is made before the window system exists, so its one listing sees the altered
        // window.
        c.setup(w);
        AXWindowSystem system(desktop);

        const std::vector<LiveWindow> windows = system.windows();

        EXPECT_EQ(readsOf("win501.1"), c.reads);
        EXPECT_EQ(windows.size(), c.listed ? 1u : 0u);
        // An element is kept for each listed window and for no other, so ids and elements cannot
        // drift apart.
        EXPECT_EQ(system.elements().size(), windows.size());
        // The number is asked for only once a window is listed, never for a rejected one.
        EXPECT_EQ(desktop->count("getWindowNumber"), c.listed ? 1u : 0u);
        // Looking up the number function is put off as well: a desktop with no listed window does
        // not search for it.
        EXPECT_EQ(desktop->count("findFunction"), c.listed ? 1u : 0u);
        EXPECT_THAT(desktop->faults(), IsEmpty());
    }
}

// The id 1 is the place in this listing, while 77 is the window server's number. Fractional and
// negative coordinates have to come through unrounded.
TEST_F(WindowList, ListsAWindowWithEveryFieldFromItsApplicationAndAttributes) {
    desktop->addApplication("com.example.editor", 501)
        .addWindow("Notes", Rect(-1440.5, 25, 800.25, 600), 77);

    const std::vector<LiveWindow> windows = system().windows();

    // No desktop (Spaces have no public interface); its place from the window server's list.
    EXPECT_THAT(windows, ElementsAre(LiveWindow{1, "com.example.editor", 501, 77u, "Notes",
                                                Rect(-1440.5, 25, 800.25, 600), std::nullopt,
                                                std::nullopt, 0u}));
    // Seven requests to the application for one listed window: five to decide, number, title.
    EXPECT_EQ(readsOf("win501.1").size() + desktop->count("getWindowNumber"), 7u);
}

// Neither a missing title nor a missing number rejects a window. A number of 0 is treated like a
// failed call and gives no number, so 0 does not appear as if it named a window.
TEST_F(WindowList, GivesAnEmptyTitleOrNoNumberWhereTheyCannotBeRead) {
    SimulatedApplication& app = desktop->addApplication("com.example.editor", 501);
    app.addWindow("", Rect(0, 0, 100, 100), 5);     // untitled
    app.addWindow("Zero", Rect(0, 0, 100, 100), 0); // the function gives 0
    app.addWindow("Failing", Rect(0, 0, 100, 100)); // the function fails
    app.addWindow("Unreadable", Rect(0, 0, 100, 100), 8).set("AXTitle", R::failure());

    const std::vector<LiveWindow> windows = system().windows();

    ASSERT_EQ(windows.size(), 4u);
    EXPECT_EQ(windows[0].title, "");
    EXPECT_EQ(windows[0].windowNumber, 5u);
    EXPECT_EQ(windows[1].windowNumber, std::nullopt);
    EXPECT_EQ(windows[2].windowNumber, std::nullopt);
    EXPECT_EQ(windows[3].title, "");
    EXPECT_EQ(windows[3].windowNumber, 8u);
}

// The failed lookup is remembered too. Two listings of two windows each could search four times,
// but one search is logged and the number is not asked for at all.
TEST_F(WindowList, ListsWithoutNumbersWhenTheWindowNumberFunctionIsMissingAndNeverLooksAgain) {
    desktop->hasWindowNumberFunction = false;
    SimulatedApplication& app = desktop->addApplication("com.example.editor", 501);
    app.addWindow("One", Rect(0, 0, 100, 100), 5);
    app.addWindow("Two", Rect(0, 0, 100, 100), 6);

    const std::vector<LiveWindow> first = system().windows();
    const std::vector<LiveWindow> second = system().windows();

    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].windowNumber, std::nullopt);
    EXPECT_EQ(first[1].windowNumber, std::nullopt);
    EXPECT_EQ(second, first);
    EXPECT_THAT(desktop->callsTo("findFunction"),
                ElementsAre("findFunction(_AXUIElementGetWindow)"));
    EXPECT_EQ(desktop->count("getWindowNumber"), 0u);
}

TEST_F(WindowList, LooksUpTheWindowNumberFunctionOnceForAllThreadsAndInstances) {
    desktop->addApplication("com.example.editor", 501).addWindow("One", Rect(0, 0, 10, 10), 5);
    // Sized before the threads start and not changed afterwards, so the references they hold stay
    // valid, and each thread writes to its own element.
    std::vector<FunctionAddress> found(8);
    std::vector<std::thread> threads;
    for (FunctionAddress& address : found) {
        threads.emplace_back([&] { address = desktop->windowNumberFunction(); });
    }
    // All the threads must be joined before the results are read, since the writes are not
    // otherwise synchronised with this thread.
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Two window systems on the same desktop share the one lookup, so the result is kept with the
    // desktop and not with each window system.
    AXWindowSystem other(desktop);
    other.windows();
    system().windows();

    EXPECT_EQ(desktop->count("findFunction"), 1u);
    for (const FunctionAddress address : found) {
        EXPECT_NE(address, FunctionAddress::null);
        EXPECT_EQ(address, found[0]);
    }
}

// Ids are positions among the listed windows, not lasting names. Once the minimised window is
// shown it takes 3 and C moves from 3 to 4, so an id must not be carried over from one listing to
// the next.
TEST_F(WindowList, NumbersWindowsFromOneWithoutGapsAcrossApplicationsOnEveryCall) {
    SimulatedApplication& editor = desktop->addApplication("com.example.editor", 501);
    editor.addWindow("A", Rect(0, 0, 100, 100));
    editor.addWindow("dialog", Rect(0, 0, 100, 100)).subrole = "AXDialog";
    editor.addWindow("B", Rect(0, 0, 100, 100));
    desktop->addApplication("com.example.agent", 502).activationPolicy = activationPolicyAccessory;
    SimulatedApplication& browser = desktop->addApplication("com.example.browser", 503);
    browser.addWindow("minimised", Rect(0, 0, 100, 100)).minimized = true;
    browser.addWindow("C", Rect(0, 0, 100, 100));

    const auto titlesAndIds = [](const std::vector<LiveWindow>& windows) {
        std::vector<std::pair<std::string, std::int64_t>> result;
        for (const LiveWindow& w : windows) {
            result.emplace_back(w.title, w.id);
        }
        return result;
    };
    // Reads the keys of the kept elements, which must match the ids just handed out, in the same
    // order.
    const auto elementIds = [this] {
        std::vector<std::int64_t> ids;
        for (const auto& [id, element] : system().elements()) {
            ids.push_back(id);
        }
        return ids;
    };
    using Pair = std::pair<std::string, std::int64_t>;

    EXPECT_THAT(titlesAndIds(system().windows()),
                ElementsAre(Pair("A", 1), Pair("B", 2), Pair("C", 3)));
    EXPECT_THAT(elementIds(), ElementsAre(1, 2, 3));

    browser.windows[0].minimized = false;
    EXPECT_THAT(titlesAndIds(system().windows()),
                ElementsAre(Pair("A", 1), Pair("B", 2), Pair("minimised", 3), Pair("C", 4)));
    EXPECT_THAT(elementIds(), ElementsAre(1, 2, 3, 4));
}

TEST_F(WindowList, ReadsThePidAgainForEveryListedWindow) {
    SimulatedApplication& app = desktop->addApplication("com.example.editor", 501);
    app.addWindow("A", Rect(0, 0, 100, 100));
    app.addWindow("B", Rect(0, 0, 100, 100));
    // The dialog is rejected by its subrole, so it adds no pid read: one for the filter plus two
    // for A and B makes three.
    app.addWindow("dialog", Rect(0, 0, 100, 100)).subrole = "AXDialog";

    system().windows();

    // Once to filter the application, then once per listed window.
    EXPECT_EQ(desktop->count("processIdentifier"), 3u);
}

TEST_F(WindowList, WithoutPermissionIsEmptyAndForgetsTheEarlierElements) {
    desktop->addApplication("com.example.editor", 501).addWindow("A", Rect(0, 0, 100, 100));
    // This first listing has to succeed, or there would be no earlier element for the second one
    // to forget.
    ASSERT_EQ(system().windows().size(), 1u);
    ASSERT_EQ(system().elements().size(), 1u);
    desktop->trusted = false;
    desktop->clearLog();

    EXPECT_THAT(system().windows(), IsEmpty());

    EXPECT_THAT(system().elements(), IsEmpty());
    EXPECT_EQ(desktop->liveReferences(), 0u);
    // The permission is checked before the applications are enumerated, so nothing is asked of
    // them.
    EXPECT_EQ(desktop->count("runningApplications"), 0u);
    desktop->clearLog();
    // Id 1 was valid a moment ago, but its element is gone, so the move does nothing and makes no
    // call of any kind.
    system().move(1, Rect(0, 0, 10, 10));
    EXPECT_THAT(desktop->calls(), IsEmpty());
}

// Reading AXWindows is the first request an application could stall on, so the timeout has to be
// set between creating the element and that read, for each application separately.
TEST_F(WindowList, GivesEveryApplicationElementTheShortMessagingTimeoutBeforeAskingIt) {
    desktop->addApplication("com.example.editor", 501).addWindow("A", Rect(0, 0, 100, 100));
    desktop->addApplication("com.example.browser", 502).addWindow("B", Rect(0, 0, 100, 100));

    system().windows();

    std::vector<std::string> perApplication;
    for (const std::string& call :
         callsAmong({"createApplicationElement", "setMessagingTimeout", "copyAttributeValue"})) {
        // Keeps the calls about applications and drops those about windows. Creation calls show
        // just the pid, as in createApplicationElement(501), so they need the second test.
        if (call.find("app") != std::string::npos || call.starts_with("create")) {
            perApplication.push_back(call);
        }
    }
    EXPECT_THAT(perApplication,
                ElementsAre("createApplicationElement(501)", "setMessagingTimeout(app501, 0.4)",
                            "copyAttributeValue(app501, AXWindows)",
                            "createApplicationElement(502)", "setMessagingTimeout(app502, 0.4)",
                            "copyAttributeValue(app502, AXWindows)"));
}

// The application would take 30 seconds to answer, but a listing waits 0.4 once. With no window
// list there is nothing further to ask it, and the next application is listed as usual.
TEST_F(WindowList, PassesOverAnApplicationThatDoesNotAnswerWithinTheTimeout) {
    SimulatedApplication& hung = desktop->addApplication("com.example.hung", 501);
    hung.answerSeconds = 30;
    hung.addWindow("Frozen", Rect(0, 0, 100, 100));
    desktop->addApplication("com.example.editor", 502).addWindow("A", Rect(0, 0, 100, 100));

    const std::vector<LiveWindow> windows = system().windows();

    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].bundleID, "com.example.editor");
    EXPECT_NEAR(desktop->waitedSeconds, 0.4, 1e-6);
    EXPECT_THAT(readsOf("win501.1"), IsEmpty());
}

TEST_F(WindowList, AnApplicationThatHangsAfterListingItsWindowsCostsTheShortTimeoutPerRequest) {
    // It hands over its window list, then stops answering: every request about a window,
    // and each write of a later move, waits the short timeout, not the system's default.
    SimulatedApplication& app = desktop->addApplication("com.example.stalling", 501);
    app.addWindow("A", Rect(0, 0, 100, 100), 7);
    app.addWindow("B", Rect(0, 0, 100, 100), 8);
    // The first copyAttributeValue call fetches the window list and the second is the subrole of
    // the first window, so the application stops answering just after handing over its list.
    desktop->onCall("copyAttributeValue", 2,
                    [this] { desktop->application(501)->answerSeconds = 30; });

    EXPECT_THAT(system().windows(), IsEmpty());
    // One rejected read (the subrole) per window.
    EXPECT_NEAR(desktop->waitedSeconds, 2 * 0.4, 1e-6);
    // The timeout is set on each window element as well as on the application. Without it, a
    // request about a window would not be held to 0.4 seconds.
    EXPECT_THAT(desktop->callsTo("setMessagingTimeout"),
                ElementsAre("setMessagingTimeout(app501, 0.4)",
                            "setMessagingTimeout(win501.1, 0.4)",
                            "setMessagingTimeout(win501.2, 0.4)"));

    // Listed while it answered, then hung: the three writes of the move wait 0.4 each.
    desktop = std::make_shared<SimulatedMacDesktop>();
    desktop->addApplication("com.example.stalling", 501).addWindow("A", Rect(0, 0, 100, 100), 7);
    AXWindowSystem fresh(desktop);
    ASSERT_EQ(fresh.windows().size(), 1u);
    desktop->application(501)->answerSeconds = 30;
    // Cleared so that the next figure covers the move alone: three writes of 0.4 seconds each, 1.2
    // in all. A write that times out does not stop the ones after it.
    desktop->waitedSeconds = 0;
    fresh.move(1, Rect(10, 10, 100, 100));
    EXPECT_EQ(desktop->count("setAttributeValue"), 3u);
    EXPECT_NEAR(desktop->waitedSeconds, 3 * 0.4, 1e-6);
}

// An unusable window list counts as having no windows and does not end the listing. One wrong
// entry spoils the whole list: in the last case the valid element beside the text is not read
// either.
TEST_F(WindowList, TakesNoWindowsFromAnApplicationWhoseWindowListIsUnusable) {
    struct Case {
        const char* name;
        SimulatedReading reading;
    };
    const Case cases[] = {
        {"read fails", R::failure(axErrorCannotComplete)},
        {"no value", R::nothing()},
        {"not a list", V::text("windows")},
        {"a list with something else in it",
         V::array({V::windowElement(0), V::text("not an element")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop = std::make_shared<SimulatedMacDesktop>();
        SimulatedApplication& broken = desktop->addApplication("com.example.broken", 501);
        broken.addWindow("A", Rect(0, 0, 100, 100));
        broken.windowsReading = c.reading;
        desktop->addApplication("com.example.editor", 502).addWindow("B", Rect(0, 0, 100, 100));
        AXWindowSystem system(desktop);

        const std::vector<LiveWindow> windows = system.windows();

        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0].title, "B");
        // The broken application used up no id, so the window of the next one still starts at 1.
        EXPECT_EQ(windows[0].id, 1);
        EXPECT_THAT(readsOf("win501.1"), IsEmpty());
        EXPECT_THAT(desktop->faults(), IsEmpty());
    }
}

// The two references belong to A and B; those to the dialog, the application and the window list
// must be released before the listing returns.
TEST_F(WindowList, HoldsExactlyTheListedElementsAndReleasesEverythingElse) {
    SimulatedApplication& app = desktop->addApplication("com.example.editor", 501);
    app.addWindow("A", Rect(0, 0, 100, 100));
    app.addWindow("dialog", Rect(0, 0, 100, 100)).subrole = "AXDialog";
    app.addWindow("B", Rect(0, 0, 100, 100));

    system().windows();
    EXPECT_EQ(desktop->liveReferences(), 2u);
    system().windows();
    // Still 2 and not 4, because a new listing releases the elements of the one before.
    EXPECT_EQ(desktop->liveReferences(), 2u);
    // Destroying the window system must release the elements it still holds.
    destroySystem();
    EXPECT_EQ(desktop->liveReferences(), 0u);
}

// The application still owns the window, but while it is on another Space it is not listed and
// takes no place in the result.
TEST_F(WindowList, SkipsWindowsOnOtherSpaces) {
    SimulatedApplication& app = desktop->addApplication("com.example.editor", 501);
    app.addWindow("Elsewhere", Rect(0, 0, 100, 100), 5).onCurrentSpace = false;
    app.addWindow("Here", Rect(0, 0, 100, 100), 6);

    const std::vector<LiveWindow> windows = system().windows();

    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].title, "Here");
}

} // namespace
} // namespace kelvane
