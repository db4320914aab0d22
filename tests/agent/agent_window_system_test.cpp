// The window system over a scripted agent on a private bus: loading the agent, listings from
// its pushes, moves as answers to its standing request, who may talk to it, and an agent that
// is missing or goes away.
#include "kelvane/agent/agent_window_system.hpp"

#include "agent_protocol.hpp"
#include "printers.hpp"
#include "private_bus.hpp"
#include "requirements.hpp"
#include "scripted_agent.hpp"

#include "kelvane/display_uuid.hpp"
#include "kelvane/engine.hpp"
#include "kelvane/memory_layout_store.hpp"

#include <QDBusConnectionInterface>

#include <gtest/gtest.h>

#include <poll.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <thread>

namespace kelvane::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Each test runs a real AgentWindowSystem against a ScriptedAgent, both on a session bus started
// for that test. connect() creates the agent first, then the system, and returns once the agent
// has been loaded; until a first push arrives the listings are empty. state() builds the JSON that
// pushAndWait() sends as the agent, and the tests then read the listings from the system. Moves go
// the other way: the test calls the system and reads what the agent's request for commands was
// answered with. Many expected values come from state(), so changing its numbers breaks them.
json state(int windows = 2) {
    json list = json::array();
    // Counting starts at 1, so window 2 is "{w2}" of org.example.app2 with pid 1002 and its frame
    // at x 200; the tests quote these results.
    for (int i = 1; i <= windows; ++i) {
        list.push_back({{"id", "{w" + std::to_string(i) + "}"},
                        {"caption", "window " + std::to_string(i)},
                        {"resourceClass", "org.example.app" + std::to_string(i)},
                        {"pid", 1000 + i},
                        {"frame", {{"x", 100 * i}, {"y", 50}, {"width", 400}, {"height", 300}}}});
    }
    // Virtual-1 starts at x 1280, where Virtual-0 ends, and carries no maximizeArea, so each
    // successful push also shows that the key may be left out.
    return {{"protocol", 1},
            {"agent", "scripted"},
            {"outputs",
             {{{"name", "Virtual-0"},
               {"geometry", {{"x", 0}, {"y", 0}, {"width", 1280}, {"height", 800}}},
               {"maximizeArea", {{"x", 0}, {"y", 0}, {"width", 1280}, {"height", 770}}}},
              {{"name", "Virtual-1"},
               {"geometry", {{"x", 1280}, {"y", 0}, {"width", 1280}, {"height", 800}}}}}},
            {"windows", list}};
}

class AgentWindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!requireTools(PrivateSessionBus::tools())) {
            return;
        }
        std::string error;
        bus_ = PrivateSessionBus::start(error);
        // A fatal failure in SetUp keeps gtest from running the test body, which matters because
        // address() dereferences bus_.
        ASSERT_TRUE(bus_) << error;
    }

    QString address() const { return QString::fromStdString(bus_->address()); }

    // Every call returns a fresh set, so a test can change one field before connecting. The DRM
    // folder does not exist, so nothing about the host's own outputs can be read from it.
    AgentWindowSystem::Options options() const {
        AgentWindowSystem::Options o;
        o.busAddress = address();
        o.drmFolder = "/nonexistent";
        return o;
    }

    // A compositor with the agent in it, and Kelvane connected to it.
    void connect(AgentWindowSystem::Options o) {
        // The agent has to be on the bus before the system is built, and waitForLoad() can only
        // succeed after that, since it is the system that loads the script.
        agent_ = ScriptedAgent::create(address());
        ASSERT_TRUE(agent_);
        system_ = std::make_unique<AgentWindowSystem>(std::move(o));
        ASSERT_TRUE(agent_->waitForLoad());
    }
    void connect() { connect(options()); }

    // A refused push comes back as an error message, so the reply type is checked first and its
    // text printed. Use this only for messages that must be accepted; the malformed push calls the
    // agent directly.
    void pushAndWait(const json& message) {
        const auto reply = agent_->push(message.dump());
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        ASSERT_TRUE(system_->waitForAgent(5s));
    }

    // Members are destroyed in reverse order: the system first, then the agent, and the bus last,
    // so neither outlives the bus it is connected to.
    std::unique_ptr<PrivateSessionBus> bus_;
    std::unique_ptr<ScriptedAgent> agent_;
    std::unique_ptr<AgentWindowSystem> system_;
};

TEST_F(AgentWindowSystemTest, TheAgentIsLoadedForThisConnectionAndUnloadedAtTheEnd) {
    connect();
    // The agent must have been told the name of this very connection, as that is where its script
    // sends its calls.
    EXPECT_EQ(*agent_->kelvane(), system_->busName());
    EXPECT_NE(agent_->scriptText().find("callDBus(kelvaneService"), std::string::npos);
    EXPECT_EQ(agent_->loads(), 1);
    system_->shutDown();
    EXPECT_EQ(agent_->unloads(), 1);
    EXPECT_TRUE(system_->windows().empty());
    // Destroying a system that was already shut down must not unload the agent a second time, so
    // the count stays at 1.
    system_.reset();
    EXPECT_EQ(agent_->unloads(), 1);
}

TEST_F(AgentWindowSystemTest, AnAgentUnloadedBehindKelvanesBackIsLoadedAgain) {
    AgentWindowSystem::Options o = options();
    o.agentCheck = 20ms;
    connect(o);
    pushAndWait(state(1));
    // The script is unloaded on the agent's side without telling the system, which has to find out
    // by its own check, here every 20 ms.
    agent_->unloadScript(QStringLiteral("kelvane-agent"));
    // Up to 500 waits of 10 ms give the reload about 5 seconds.
    for (int i = 0; i < 500 && agent_->loads() < 2; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(agent_->loads(), 2);
    EXPECT_FALSE(system_->isAgentConnected()) << "nothing is known until the new agent pushes";
    pushAndWait(state(1));
    EXPECT_TRUE(system_->isAgentConnected());
}

TEST_F(AgentWindowSystemTest, APushAnswersEveryListingAtOnce) {
    connect();
    EXPECT_FALSE(system_->isAgentConnected());
    EXPECT_TRUE(system_->windows().empty());
    pushAndWait(state(2));
    EXPECT_TRUE(system_->isAgentConnected());

    const auto displays = system_->displays();
    ASSERT_EQ(displays.size(), 2u);
    // A display's identity is computed from its output name, so the same name gives the same UUID
    // in every push.
    EXPECT_EQ(displays[0], (DisplayInfo{monitorNameUUID("Virtual-0"), Rect(0, 0, 1280, 800)}));
    EXPECT_EQ(displays[1].frame, Rect(1280, 0, 1280, 800));

    const auto windows = system_->windows();
    ASSERT_EQ(windows.size(), 2u);
    // The system hands out its own numeric ids, 1 for the first window pushed, while the agent's
    // "{w1}" stays internal; move() takes the numeric one.
    EXPECT_EQ(windows[0].id, 1);
    EXPECT_EQ(windows[0].bundleID, "org.example.app1");
    EXPECT_EQ(windows[0].pid, 1001);
    EXPECT_EQ(windows[0].title, "window 1");
    EXPECT_EQ(windows[1].frame, Rect(200, 50, 400, 300));

    const OwnerMap owners = system_->windowOwners();
    EXPECT_EQ(owners.size(), 2u);
    EXPECT_TRUE(ownedBy(owners, *windows[1].windowNumber, 1002));
}

// An X client through Xwayland may name no process (KWin reports 0 for xcalc): minimised, its
// window stays saved, as it does on X11.
TEST_F(AgentWindowSystemTest, AWindowWithoutAProcessStaysSavedWhileMinimised) {
    connect();
    json message = state(2);
    message["windows"][1].erase("pid");
    pushAndWait(message);
    // The engine shares the fixture's window system for the test's length.
    const std::shared_ptr<AgentWindowSystem> system(system_.get(), [](AgentWindowSystem*) {});
    auto store = std::make_shared<MemoryLayoutStore>();
    // The engine holds a shared_ptr whose deleter does nothing, because the fixture's unique_ptr
    // still owns the system; a normal deleter would free it twice.
    Engine engine(system, store);
    // Saves at once, then reads back the layout stored for the current displays, giving the bundle
    // ids in saved order, or an empty list if nothing was stored.
    const auto saved = [&] {
        engine.saveNow(TimePoint{100});
        const auto layout = store->layout(DisplayConfiguration(system->displays()));
        std::vector<std::string> ids;
        for (const SavedWindow& w : layout ? layout->windows : std::vector<SavedWindow>{}) {
            ids.push_back(w.bundleID);
        }
        return ids;
    };
    EXPECT_EQ(saved(), (std::vector<std::string>{"org.example.app1", "org.example.app2"}));
    message["windows"][1]["minimized"] = true;
    pushAndWait(message);
    // The minimised window has left the listing, so the save that follows can only name it by
    // keeping what was saved before.
    ASSERT_EQ(system->windows().size(), 1u);
    EXPECT_EQ(saved(), (std::vector<std::string>{"org.example.app1", "org.example.app2"}));
}

TEST_F(AgentWindowSystemTest, ApplicationsAreNamedAsTheListingNamesThem) {
    connect();
    json message = state(2);
    // Four windows make three applications: the copy of window 1 shares its class and pid and adds
    // no entry, while the panel, a copy of window 2, keeps pid 1002 but is listed apart under its
    // own class, with false for not normal.
    message["windows"].push_back(message["windows"][0]);
    message["windows"][2]["id"] = "{second window of app 1}";
    message["windows"].push_back(message["windows"][1]);
    message["windows"][3]["id"] = "{panel}";
    message["windows"][3]["resourceClass"] = "org.example.panel";
    message["windows"][3]["normal"] = false;
    pushAndWait(message);
    using App = AgentWindowSystem::Application;
    EXPECT_EQ(system_->applications(), (std::vector<App>{{"org.example.app1", 1001, true},
                                                         {"org.example.app2", 1002, true},
                                                         {"org.example.panel", 1002, false}}));
}

TEST_F(AgentWindowSystemTest, MovesAnswerTheAgentsStandingRequest) {
    connect();
    pushAndWait(state(2));
    // This only sends the request; the reply is collected later by answer(), so the move below is
    // made while the request is outstanding.
    agent_->askCommands();
    ASSERT_EQ(system_->windows().size(), 2u);
    system_->move(2, Rect(10, 20, 500, 400));
    const auto first = agent_->answer(5s);
    ASSERT_TRUE(first);
    // The whole array is compared, so a plain move must carry just the window and its frame, with
    // no "maximize" key.
    EXPECT_EQ(json::parse(*first)["moves"],
              (json{{{"window", "{w2}"},
                     {"frame", {{"x", 10.0}, {"y", 20.0}, {"width", 500.0}, {"height", 400.0}}}}}));

    // Moves made while the agent was between requests wait for its next one, in order, with
    // the way a window is to be maximised; an unknown id goes nowhere.
    system_->moveMaximized(1, Rect(0, 0, 1280, 770), Maximized::both);
    system_->move(3, Rect(1, 1, 1, 1));
    system_->moveMaximized(2, Rect(1280, 0, 1280, 800), Maximized::vertically);
    // commands() asks and waits in one step, unlike the askCommands() and answer() pair above.
    const auto second = agent_->commands(5s);
    ASSERT_TRUE(second);
    const json moves = json::parse(*second)["moves"];
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0]["window"], "{w1}");
    EXPECT_EQ(moves[0]["maximize"], "both");
    EXPECT_EQ(moves[1]["window"], "{w2}");
    // The word sent is "vertical", not the enumerator's spelling, so the agent's script depends on
    // this exact string.
    EXPECT_EQ(moves[1]["maximize"], "vertical");
}

TEST_F(AgentWindowSystemTest, AStandingRequestIsAnsweredEmptyAfterTheHold) {
    AgentWindowSystem::Options o = options();
    o.commandsHold = 50ms;
    connect(o);
    pushAndWait(state(1));
    // No move is made, so the answer can only come from the 50 ms hold running out, well inside
    // the 5 seconds allowed.
    const auto answer = agent_->commands(5s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(json::parse(*answer), (json{{"protocol", 1}, {"moves", json::array()}}));
}

TEST_F(AgentWindowSystemTest, OnlyTheCompositorMayPushOrAskForCommands) {
    connect();
    pushAndWait(state(2));
    const QString kelvane = *agent_->kelvane();
    // Qt keeps connections by this local name, which is why the test has to disconnect it by the
    // same name at the end.
    QDBusConnection other = QDBusConnection::connectToBus(address(), QStringLiteral("impostor"));
    ASSERT_TRUE(other.isConnected());
    for (const char* method : {"Push", "Commands"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kelvane, QString::fromLatin1(agent::servicePath),
            QString::fromLatin1(agent::serviceInterface), QString::fromLatin1(method));
        if (std::string(method) == "Push") {
            // This push lists no windows, so had it been accepted the listing checked below would
            // be empty instead of holding two.
            call << QString::fromStdString(state(0).dump());
        }
        const QDBusMessage reply = other.call(call, QDBus::Block, 5000);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << method;
        // A call that times out also yields an error message, so the error name is what shows that
        // the system really refused it.
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    }
    // The counter covers both refused calls, Commands as well as Push.
    EXPECT_EQ(system_->refusedPushes(), 2u);
    EXPECT_EQ(system_->windows().size(), 2u);
    // Nothing else is offered on Kelvane's connection.
    QDBusMessage other_method = QDBusMessage::createMethodCall(
        kelvane, QString::fromLatin1(agent::servicePath),
        QString::fromLatin1(agent::serviceInterface), QStringLiteral("stop"));
    EXPECT_EQ(other.call(other_method, QDBus::Block, 5000).type(), QDBusMessage::ErrorMessage);
    QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
}

TEST_F(AgentWindowSystemTest, AMalformedPushIsRefusedAndTheLastStateKept) {
    connect();
    pushAndWait(state(2));
    // One window instead of two, so that a wrongly accepted message would show in the final count.
    json bad = state(1);
    bad["protocol"] = 7;
    const QDBusMessage reply = agent_->push(bad.dump());
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("io.kelvane.Agent1.Error.Invalid"));
    EXPECT_EQ(system_->lastRefusal(), "unsupported protocol version 7");
    EXPECT_EQ(system_->windows().size(), 2u);
}

// What the window system tells at one dispatch, on the test's thread.
struct ToldChanges : WindowSystemObserver {
    std::vector<WindowSystemChanges> told;
    void windowSystemChanged(const WindowSystemChanges& changes) override {
        told.push_back(changes);
    }
};

bool readable(int descriptor) {
    // A timeout of 0 makes this a check of the present moment that never blocks.
    pollfd entry{descriptor, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1;
}

TEST_F(AgentWindowSystemTest, EventsAreToldAtTheNextDispatch) {
    connect();
    ToldChanges told;
    system_->dispatchEvents(told);
    json message = state(1);
    message["events"] = {"outputs", "desktop", "windowRemoved"};
    pushAndWait(message);
    EXPECT_TRUE(readable(system_->eventDescriptor()));
    // The earlier dispatch may have told something from connecting; clearing it leaves only what
    // the push caused, its three events merged into one change.
    told.told.clear();
    system_->dispatchEvents(told);
    EXPECT_EQ(told.told, (std::vector<WindowSystemChanges>{
                             {.displays = true, .desktop = true, .windowsRemoved = true}}));
    // Dispatching must also drain the descriptor, or a loop polling it would wake again and again
    // with nothing to tell.
    EXPECT_FALSE(readable(system_->eventDescriptor()));
}

TEST_F(AgentWindowSystemTest, TheFirstPushAfterTheCompositorReturnedIsADisplayChange) {
    for (const bool returned : {false, true}) {
        SCOPED_TRACE(returned ? "started again after its compositor went" : "started afresh");
        AgentWindowSystem::Options o = options();
        o.compositorReturned = returned;
        connect(o);
        ToldChanges told;
        pushAndWait(state(1));
        system_->dispatchEvents(told);
        EXPECT_EQ(told.told, returned ? std::vector<WindowSystemChanges>{{.displays = true}}
                                      : std::vector<WindowSystemChanges>{});
        // Both are dropped before the next round, because connect() creates the new agent before
        // assigning it over the old one, and two would share the bus.
        system_.reset();
        agent_.reset();
    }
}

TEST_F(AgentWindowSystemTest, ACompositorThatGoesAwayLeavesNothingToActOn) {
    connect();
    pushAndWait(state(2));
    ASSERT_EQ(system_->windows().size(), 2u);
    agent_->leave();
    // The loss is noticed asynchronously, so the test polls for up to about 5 seconds.
    for (int i = 0; i < 500 && system_->isAgentConnected(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(system_->isAgentConnected());
    ToldChanges lost;
    system_->dispatchEvents(lost);
    ASSERT_FALSE(lost.told.empty());
    // No dispatch has run since connecting, so other changes may come first; only the last one has
    // to report the loss.
    EXPECT_TRUE(lost.told.back().connectionLost);
    EXPECT_TRUE(system_->displays().empty());
    EXPECT_TRUE(system_->windows().empty());
    EXPECT_TRUE(system_->windowOwners().empty());
    system_->move(1, Rect(0, 0, 10, 10)); // returns: there is nothing to wait for

    // A compositor that comes back gets the agent again, and its return counts as a display
    // change, since it may have put the windows anywhere.
    agent_ = ScriptedAgent::create(address());
    ASSERT_TRUE(agent_);
    ASSERT_TRUE(agent_->waitForLoad());
    pushAndWait(state(1));
    EXPECT_EQ(system_->windows().size(), 1u);
    // Two pushes after the return, yet the single dispatch below must tell just one display
    // change.
    pushAndWait(state(1));
    ToldChanges told;
    system_->dispatchEvents(told);
    EXPECT_EQ(told.told, std::vector<WindowSystemChanges>{{.displays = true}});
}

TEST_F(AgentWindowSystemTest, WithoutACompositorEveryListingIsEmpty) {
    system_ = std::make_unique<AgentWindowSystem>(options());
    EXPECT_FALSE(system_->isAgentConnected());
    EXPECT_FALSE(system_->waitForAgent(50ms));
    EXPECT_TRUE(system_->displays().empty());
    EXPECT_TRUE(system_->windows().empty());
    system_->move(1, Rect(0, 0, 10, 10));
    system_.reset();
}

TEST_F(AgentWindowSystemTest, WithoutABusEveryListingIsEmpty) {
    AgentWindowSystem::Options o = options();
    // Nothing listens at this path, so the constructor has to cope with a failed connection; the
    // bus name then stays empty.
    o.busAddress = QStringLiteral("unix:path=/nonexistent/bus");
    AgentWindowSystem system(o);
    EXPECT_TRUE(system.windows().empty());
    EXPECT_TRUE(system.busName().isEmpty());
}

TEST_F(AgentWindowSystemTest, TheBootSessionIsTheKernelsBootID) {
    const std::string path = ::testing::TempDir() + "/agent-boot-id";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. The newline written here must not appear in the result.
    std::ofstream(path) << "5f1c0e4a-1111-2222-3333-444455556666\n";
    AgentWindowSystem::Options o = options();
    o.bootIDPath = path;
    AgentWindowSystem system(o);
    EXPECT_EQ(system.bootSession(), "5f1c0e4a-1111-2222-3333-444455556666");
    o.bootIDPath = "/nonexistent/boot_id";
    AgentWindowSystem unreadable(o);
    EXPECT_EQ(unreadable.bootSession(), unknownBootSession);
}

// Another program holds the name an extension looks Kelvane up by: Kelvane says so once, and
// takes the name as soon as it is let go.
TEST_F(AgentWindowSystemTest, ANameTakenByAnotherIsSaidOnceAndClaimedWhenFreed) {
    const QString name = QStringLiteral("io.kelvane.test.Taken");
    QDBusConnection other = QDBusConnection::connectToBus(address(), QStringLiteral("squatter"));
    // The name is taken before the system exists, so its first claim is bound to fail.
    ASSERT_TRUE(other.registerService(name));
    AgentWindowSystem::Options o = options();
    o.ownedName = name;
    ::testing::internal::CaptureStderr();
    system_ = std::make_unique<AgentWindowSystem>(o);
    const auto owner = [&] { return other.interface()->serviceOwner(name).value(); };
    ASSERT_NE(owner(), system_->busName());
    ASSERT_TRUE(other.unregisterService(name));
    QString now;
    for (int i = 0; i < 100 && now != system_->busName(); ++i) {
        std::this_thread::sleep_for(50ms);
        // While nobody owns the name the reply holds an empty string, which differs from the
        // system's name, so the loop goes on.
        now = other.interface()->serviceOwner(name).value();
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(now, system_->busName());
    const std::string line = "owns the bus name io.kelvane.test.Taken";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    // The first and last occurrence being at the same position means the line was printed exactly
    // once, however many times the claim was retried.
    EXPECT_EQ(said.find(line), said.rfind(line)) << "said once";
    system_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("squatter"));
}

} // namespace
} // namespace kelvane::test
