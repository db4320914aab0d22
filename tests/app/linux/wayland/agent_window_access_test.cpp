// Window access in a Wayland session served by the agent: trust as the agent answering, and
// applications from its windows, named from the desktop entries.
#include "agent_window_access.hpp"
#include "private_bus.hpp"
#include "requirements.hpp"
#include "scripted_agent.hpp"

#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace kelvane {
namespace {

// Values are pasted in unescaped, so they must be free of quotes and backslashes. A call with the
// pid 10 and no fourth argument writes "pid":10 and "normal":true, which makes a regular
// application.
std::string window(const std::string& id, const std::string& app, long pid, bool normal = true) {
    return "{\"id\":\"" + id + "\",\"resourceClass\":\"" + app +
           "\",\"pid\":" + std::to_string(pid) + ",\"normal\":" + (normal ? "true" : "false") +
           ",\"frame\":{\"x\":0,\"y\":0,\"width\":100,\"height\":100}}";
}

// Wraps ready-made array contents in one whole state with a single 1280 by 800 output. The caller
// supplies the commas between items and the quotes around event names.
std::string push(const std::string& windows, const std::string& events) {
    return "{\"protocol\":1,\"outputs\":[{\"name\":\"Virtual-0\",\"geometry\":{\"x\":0,\"y\":0,"
           "\"width\":1280,\"height\":800}}],\"windows\":[" +
           windows + "],\"events\":[" + events + "]}";
}

TEST(AgentWindowAccess, TrustAndApplicationsComeFromTheAgent) {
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

    // The lookup stands in for the desktop entries and knows one id only. For org.example.a the
    // answer becomes the localizedName; for the panel it has no name to give.
    AgentWindowAccess services(system, [](const QString& id) -> std::optional<QString> {
        if (id == QStringLiteral("org.example.a")) {
            return QStringLiteral("Example");
        }
        return std::nullopt;
    });
    // Read before the first push: a loaded agent that has told nothing yet is not trusted.
    EXPECT_FALSE(services.isTrusted());
    // KWin's script loads itself: there is nothing for the user to set up.
    EXPECT_EQ(services.accessSetup(), AccessSetup::notApplicable);
    EXPECT_EQ(services.requestAccessibility(), std::nullopt);

    // A window with this process's own pid is pushed along with two others, and must not appear
    // among the applications.
    const long own = static_cast<long>(::getpid());
    const auto reply = agent->push(push(
        window("{a}", "org.example.a", 10) + "," + window("{b}", "org.example.panel", 11, false) +
            "," + window("{c}", "org.kelvane.itself", own),
        "\"outputs\",\"desktop\",\"windowAdded\",\"windowRemoved\""));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // Trust itself is what is waited for here, as no signal is watched. Once it holds, the pushed
    // windows can be read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return services.isTrusted(); }, 5000));

    const auto apps = services.runningApplications();
    // This has to stop the test on failure, because the lines below index both entries. Their
    // order is that of the pushed windows.
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].bundleID, QStringLiteral("org.example.a"));
    EXPECT_EQ(apps[0].localizedName, QStringLiteral("Example"));
    EXPECT_TRUE(apps[0].regular);
    EXPECT_EQ(apps[1].bundleID, QStringLiteral("org.example.panel"));
    EXPECT_FALSE(apps[1].regular);

    agent->leave();
    // Trust ends some time after the agent leaves the bus, so the check repeats for up to five
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !services.isTrusted(); }, 5000));
}

} // namespace
} // namespace kelvane
