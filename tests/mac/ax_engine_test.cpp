// The whole Mac path: the engine over AXWindowSystem over a simulated Mac, through a display
// going away and coming back, with a window that waits on another Space.
#include "mac_test_support.hpp"

#include "engine_test_access.hpp"
#include "kelvane/engine.hpp"
#include "kelvane/memory_layout_store.hpp"

namespace kelvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::string builtInUUID = "0B6F6C5E-1A2B-4C3D-8E9F-000000000001";
const std::string externalUUID = "7E1D2C3B-4A59-4687-9A0B-000000000002";
// The two displays touch at x = 1512, so a window's x tells which one it is on: Notes at 100 is on
// the built-in display, News at 1600 and Shell at 2400 are on the external one.
const Rect builtIn(0, 0, 1512, 982);
const Rect external(1512, 0, 1920, 1080);

TimePoint at(double seconds) {
    return TimePoint::fromSeconds(700000000 + seconds);
}

// Sets up two displays and five applications. Three windows qualify for a layout: Notes (11), News
// (21) and Shell (31). Welcome belongs to the engine's own process, Downloads is a dialog, and the
// menu extra is an accessory application, so they test that such windows stay out.
class EngineOverAX : public MacDesktopTest {
protected:
    void SetUp() override {
        desktop->addDisplay(1, builtInUUID, builtIn);
        desktop->addDisplay(2, externalUUID, external);
        desktop->addApplication("com.kelvane.app", desktop->ownPID)
            .addWindow("Welcome", Rect(400, 200, 600, 400), 5);
        desktop->addApplication("com.example.editor", 501)
            .addWindow("Notes", Rect(100, 100, 800, 600), 11);
        SimulatedApplication& browser = desktop->addApplication("com.example.browser", 502);
        browser.addWindow("News", Rect(1600, 100, 1200, 800), 21);
        browser.addWindow("Downloads", Rect(1700, 200, 400, 300), 22).subrole = "AXDialog";
        desktop->addApplication("com.example.terminal", 503)
            .addWindow("Shell", Rect(2400, 500, 700, 400), 31);
        desktop->addApplication("com.example.menu-extra", 504).activationPolicy =
            activationPolicyAccessory;

        system = std::make_shared<AXWindowSystem>(desktop);
        engine = std::make_unique<Engine>(system, store);
        engine->setOnEvent([this](const EngineEvent& event) { events.push_back(event); });
    }

    // The engine goes before the window system it was built on, and both go before the base class
    // tears down.
    void TearDown() override {
        engine.reset();
        system.reset();
        MacDesktopTest::TearDown();
    }

    // Ticks at both ends of the range: a step of 0.5 from 30.5 to 32.5 gives five ticks. The small
    // tolerance keeps the last one when repeated addition overshoots slightly.
    void tickEvery(double step, double from, double to) {
        for (double t = from; t <= to + 1e-9; t += step) {
            engine->tick(at(t));
        }
    }

    // Returns the events so far and leaves the list empty, so each expectation covers just what
    // happened since the previous call.
    std::vector<EngineEvent> takeEvents() { return std::exchange(events, {}); }

    std::shared_ptr<MemoryLayoutStore> store = std::make_shared<MemoryLayoutStore>();
    std::shared_ptr<AXWindowSystem> system;
    std::unique_ptr<Engine> engine;
    std::vector<EngineEvent> events;
};

TEST_F(EngineOverAX, PutsWindowsBackWhenTheExternalDisplayReturns) {
    SimulatedWindow& news = desktop->window(502, 0);
    SimulatedWindow& shell = desktop->window(503, 0);

    engine->tick(at(0)); // the first idle tick saves what is on screen
    ASSERT_EQ(store->writes, 1);
    // Taken as a copy, so later writes to the store cannot change what is checked here.
    const Layout saved = *store->layouts.begin()->second;
    ASSERT_EQ(saved.windows.size(), 3u) << "no dialog, no agent, none of our own";
    EXPECT_EQ(saved.session, "5D2F8A31-6C4B-4E07-9A1E-3B7C9D0E2F46");

    // The external display goes and macOS piles its windows onto the built-in one.
    desktop->displays.pop_back();
    news.frame = Rect(50, 50, 1200, 800);
    shell.frame = Rect(300, 300, 700, 400);
    // No layout is stored yet for the built-in display alone, so the engine reports that. The
    // ticks that follow give it time to save the new arrangement, which is the second write.
    engine->screensChanged(at(10));
    tickEvery(0.5, 10.5, 29.5);
    EXPECT_THAT(takeEvents(), ElementsAre(EngineEvent::noLayout()));
    EXPECT_EQ(store->writes, 2) << "the one-display arrangement is saved too";

    // It comes back while the terminal sits on another Space.
    desktop->addDisplay(2, externalUUID, external);
    // Off the current Space the window is missing from the listing, so the engine cannot move it
    // yet and has to keep it pending.
    shell.onCurrentSpace = false;
    desktop->clearLog();
    engine->screensChanged(at(30));
    tickEvery(0.5, 30.5, 32.5);

    // The 1 counts News alone: Notes is already in place, Shell is pending and Downloads was not
    // in the layout.
    EXPECT_THAT(takeEvents(), ElementsAre(EngineEvent::restored(1, true)));
    // One move is three writes, with the size set both before and after the position. No other
    // window may be written to.
    EXPECT_THAT(desktop->callsTo("setAttributeValue"),
                ElementsAre(testing::StartsWith("setAttributeValue(win502.1, AXSize, "),
                            testing::StartsWith("setAttributeValue(win502.1, AXPosition, "),
                            testing::StartsWith("setAttributeValue(win502.1, AXSize, ")));
    EXPECT_EQ(news.frame, Rect(1600, 100, 1200, 800));
    EXPECT_EQ(desktop->window(501, 0).frame, Rect(100, 100, 800, 600)) << "already in place";
    // Pending windows are keyed by window number, and 31 is the number given to Shell in SetUp.
    EXPECT_EQ(test::EngineTestAccess(*engine).pending().count(31), 1u)
        << "known to the window server, not visible";

    // Verification, four seconds later, finds the browser in place and moves nothing more.
    desktop->clearLog();
    tickEvery(0.5, 33.0, 37.0);
    EXPECT_FALSE(engine->isBusy());
    EXPECT_THAT(desktop->callsTo("setAttributeValue"), IsEmpty());
    EXPECT_THAT(test::EngineTestAccess(*engine).stuck(), IsEmpty());
    EXPECT_THAT(takeEvents(), IsEmpty());

    // The user switches to the terminal's Space: it is placed at once.
    shell.onCurrentSpace = true;
    // No tick follows: the call itself has to place the window and empty the pending set.
    engine->spaceChanged(at(40));
    EXPECT_THAT(takeEvents(), ElementsAre(EngineEvent::restored(1, true)));
    EXPECT_EQ(shell.frame, Rect(2400, 500, 700, 400));
    EXPECT_THAT(test::EngineTestAccess(*engine).pending(), IsEmpty());
    // After all the listings and moves, the references still held are exactly those of the
    // elements from the latest listing.
    EXPECT_EQ(desktop->liveReferences(), system->elements().size());
}

} // namespace
} // namespace kelvane
