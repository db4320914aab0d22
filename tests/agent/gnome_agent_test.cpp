// Kelvane's extension in a real headless GNOME Shell: it talks only to a Kelvane that runs the
// program it was installed for, and Kelvane notices when the user switches it off.
#include "desktop_test.hpp"

#include "kelvane/agent/agent_window_system.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

class GnomeAgentTest : public ::testing::TestWithParam<Release> {
protected:
    void start(const std::string& trusted = {}) {
        if (!requireDesktop(Desktop::gnomeShell, GetParam())) {
            return;
        }
        std::string error;
        session_ = GnomeSession::start(error, trusted, GetParam());
        ASSERT_TRUE(session_) << error;
    }

    std::unique_ptr<AgentWindowSystem> connect(std::chrono::milliseconds agentCheck = 10s) {
        AgentWindowSystem::Options options = session_->agentOptions();
        options.agentCheck = agentCheck;
        return std::make_unique<AgentWindowSystem>(options);
    }

    std::unique_ptr<GnomeSession> session_;
};

TEST_P(GnomeAgentTest, TheExtensionTalksOnlyToTheProgramItWasInstalledFor) {
    start("/usr/lib/kelvane/not-this-program");
    if (!session_) {
        return;
    }
    {
        // This process owns Kelvane's name, but it is not the program the extension trusts.
        const auto system = connect();
        EXPECT_FALSE(system->waitForAgent(4s)) << "the extension pushed to a stranger";
        EXPECT_TRUE(system->windows().empty());
    }
    // Installed again for this program, the next Kelvane to take the name is trusted.
    ASSERT_TRUE(session_->reinstallExtension({}));
    const auto system = connect();
    EXPECT_TRUE(system->waitForAgent(10s));
    EXPECT_EQ(system->displays().size(), 2u);
}

TEST_P(GnomeAgentTest, AnExtensionSwitchedOffLeavesKelvaneWithoutAnAgentUntilItIsBack) {
    start();
    if (!session_) {
        return;
    }
    const auto system = connect(100ms);
    ASSERT_TRUE(system->waitForAgent(20s));
    ASSERT_TRUE(session_->setExtensionEnabled(false));
    for (int i = 0; i < 300 && system->isAgentConnected(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(system->isAgentConnected());
    EXPECT_TRUE(system->windows().empty());
    ASSERT_TRUE(session_->setExtensionEnabled(true));
    EXPECT_TRUE(system->waitForAgent(10s)) << "the extension pushes again once switched on";
}

TEST_P(GnomeAgentTest, AnExtensionSwitchedOffIsNoticedFromTheShellsSignal) {
    start();
    if (!session_) {
        return;
    }
    // The periodic check is far off: only the shell's own word can tell.
    const auto system = connect(std::chrono::hours(1));
    ASSERT_TRUE(system->waitForAgent(20s));
    ASSERT_TRUE(session_->setExtensionEnabled(false));
    for (int i = 0; i < 1000 && system->isAgentConnected(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(system->isAgentConnected());
    EXPECT_TRUE(system->windows().empty());
}

INSTANTIATE_TEST_SUITE_P(, GnomeAgentTest, ::testing::ValuesIn(desktopReleases()),
                         releaseName<Desktop::gnomeShell>);

} // namespace
} // namespace kelvane::test
