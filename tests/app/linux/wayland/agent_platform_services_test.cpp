// The platform services in a Wayland session served by the agent: trust as the agent answering,
// applications from its windows, and its events as the shell's notifications on the main thread.
#include "agent_platform_services.hpp"
#include "linux_platform_services.hpp"
#include "private_bus.hpp"
#include "requirements.hpp"
#include "scripted_agent.hpp"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace kelvane {
namespace {

// The strings go into the JSON as they are, without escaping, so an id or app holding a quote or a
// backslash would break the document. The app comes back as the application's bundleID and normal
// as its regular flag. The frame is the same for every window.
std::string window(const std::string& id, const std::string& app, long pid, bool normal = true) {
    return "{\"id\":\"" + id + "\",\"resourceClass\":\"" + app +
           "\",\"pid\":" + std::to_string(pid) + ",\"normal\":" + (normal ? "true" : "false") +
           ",\"frame\":{\"x\":0,\"y\":0,\"width\":100,\"height\":100}}";
}

// Both arguments are the inside of a JSON array: items already joined by commas, event names with
// their own quotes. An empty string gives an empty array.
std::string push(const std::string& windows, const std::string& events) {
    return "{\"protocol\":1,\"outputs\":[{\"name\":\"Virtual-0\",\"geometry\":{\"x\":0,\"y\":0,"
           "\"width\":1280,\"height\":800}}],\"windows\":[" +
           windows + "],\"events\":[" + events + "]}";
}

TEST(AgentPlatformServices, TrustApplicationsAndChangesComeFromTheAgent) {
    if (!test::requireTools(test::PrivateSessionBus::tools())) {
        return;
    }
    std::string error;
    const auto bus = test::PrivateSessionBus::start(error);
    ASSERT_TRUE(bus) << error;
    const QString address = QString::fromStdString(bus->address());
    auto agent = test::ScriptedAgent::create(address);
    ASSERT_TRUE(agent);
    AgentWindowSystem::Options agentOptions;
    agentOptions.busAddress = address;
    auto system = std::make_shared<AgentWindowSystem>(agentOptions);
    ASSERT_TRUE(agent->waitForLoad());

    LinuxPlatformServices::Options linuxOptions;
    // No X server is expected on this display, so neither trust nor applications can come from the
    // X11 side and what is checked below has to come from the agent.
    linuxOptions.displayName = QStringLiteral(":9999");
    linuxOptions.systemBus = QDBusConnection(QStringLiteral("none"));
    linuxOptions.applicationFolders = {};
    linuxOptions.session = PlatformKind::kdeWayland;
    AgentPlatformServices services(std::make_shared<LinuxPlatformServices>(linuxOptions), system);
    EXPECT_EQ(services.kind(), PlatformKind::kdeWayland);
    // The agent has loaded but pushed nothing yet, and that alone does not count as trust.
    EXPECT_FALSE(services.isTrusted());
    // KWin's script loads itself: there is nothing for the user to set up.
    EXPECT_EQ(services.accessSetup(), AccessSetup::notApplicable);
    EXPECT_EQ(services.requestAccessibility(), std::nullopt);

    // The spies are attached before the push, since a signal sent earlier would not be counted.
    QSignalSpy screens(&services, &PlatformServices::screenParametersChanged);
    QSignalSpy space(&services, &PlatformServices::activeSpaceChanged);
    QSignalSpy launched(&services, &PlatformServices::applicationLaunched);
    QSignalSpy terminated(&services, &PlatformServices::applicationTerminated);
    // The third window carries this process's own pid. Three windows are pushed and two
    // applications are expected, so Kelvane's own is left out.
    const long own = static_cast<long>(::getpid());
    const auto reply = agent->push(push(
        window("{a}", "org.example.a", 10) + "," + window("{b}", "org.example.panel", 11, false) +
            "," + window("{c}", "org.kelvane.itself", own),
        "\"outputs\",\"desktop\",\"windowAdded\",\"windowRemoved\""));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // Waiting runs the event loop, which lets the notifications arrive. The removal is the last of
    // the four events pushed, so the other three are counted afterwards without a wait of their
    // own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return terminated.count() == 1; }, 5000));
    EXPECT_EQ(screens.count(), 1);
    EXPECT_EQ(space.count(), 1);
    EXPECT_EQ(launched.count(), 1);
    EXPECT_TRUE(services.isTrusted());

    const auto apps = services.runningApplications();
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].bundleID, QStringLiteral("org.example.a"));
    EXPECT_TRUE(apps[0].regular);
    EXPECT_EQ(apps[1].bundleID, QStringLiteral("org.example.panel"));
    EXPECT_FALSE(apps[1].regular);

    // The loss of the agent is noticed through the event loop, so trust is waited for rather than
    // read at once.
    agent->leave();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !services.isTrusted(); }, 5000));
}

} // namespace
} // namespace kelvane
