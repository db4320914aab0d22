// The cost of listing 50 windows: the agent window system (which answers from the agent's last
// push) against the X11 one over a real server, in one run; and what one push of those 50
// windows costs to take in, which is where the agent's work moved.
#include "kelvane/agent/agent_window_system.hpp"
#include "kelvane/x11/x11_window_system.hpp"

#include "agent_desktop.hpp"
#include "agent_protocol.hpp"
#include "private_bus.hpp"
#include "scripted_agent.hpp"
#include "x11_test_session.hpp"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace {

using namespace kelvane;
// Shared by the pushed list, the real X11 windows and the check in main, so both systems list the
// same number.
constexpr int windowCount = 50;

// Builds the JSON text of one push. Each window gets its own id, caption, pid and position; adding
// i to a twelve-digit number keeps the id's last group at twelve digits, so window 7 ends in
// 100000000007.
std::string push(int windows) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < windows; ++i) {
        list.push_back(
            {{"id", "{00000000-0000-4000-8000-" + std::to_string(100000000000 + i) + "}"},
             {"caption", "bench window " + std::to_string(i)},
             {"resourceClass", "org.kelvane.bench"},
             {"desktopFileName", "org.kelvane.bench"},
             {"pid", 1000 + i},
             {"frame", {{"x", i}, {"y", i}, {"width", 300}, {"height", 200}}},
             {"normal", true},
             {"minimized", false},
             {"fullScreen", false},
             {"skipTaskbar", false},
             {"onCurrentDesktop", true}});
    }
    // The extra braces around the output matter: nlohmann turns a list of name and value pairs
    // into an object, and the additional level makes it an array holding one such object.
    return nlohmann::json{
        {"protocol", 1},
        {"agent", "bench"},
        {"outputs",
         {{{"name", "Virtual-0"},
           {"geometry", {{"x", 0}, {"y", 0}, {"width", 2560}, {"height", 1440}}}}}},
        {"windows", list},
        {"events", {"windowAdded"}}}
        .dump();
}

// Benchmark functions receive only their state, so main fills these before running them. It also
// resets them itself, while the QCoreApplication still exists, instead of leaving them to static
// destruction.
std::unique_ptr<test::X11TestSession> x11;
std::unique_ptr<test::PrivateSessionBus> bus;
std::unique_ptr<test::ScriptedAgent> scripted;
std::unique_ptr<AgentWindowSystem> agentSystem;

void BM_Windows50_X11(benchmark::State& state) {
    X11WindowSystem::Options options;
    options.displayName = x11->displayName();
    // Constructed outside the loop, so setting it up is not part of the time per listing.
    X11WindowSystem system(options);
    for (auto _ : state) {
        benchmark::DoNotOptimize(system.windows());
    }
}
BENCHMARK(BM_Windows50_X11)->Unit(benchmark::kMicrosecond);

void BM_Windows50_Agent(benchmark::State& state) {
    for (auto _ : state) {
        // No push arrives during the loop; each call answers from the one main delivered.
        benchmark::DoNotOptimize(agentSystem->windows());
    }
}
BENCHMARK(BM_Windows50_Agent)->Unit(benchmark::kMicrosecond);

// Taking in one push of 50 windows, as the agent thread does on every change.
void BM_Push50_Parse(benchmark::State& state) {
    // The text is built once, outside the timing, which covers parsing it and turning its outputs
    // into displays.
    const std::string text = push(windowCount);
    for (auto _ : state) {
        std::string error;
        auto parsed = agent::parsePush(text, error);
        benchmark::DoNotOptimize(agent::agentDisplays(parsed->state.outputs, {}));
    }
}
BENCHMARK(BM_Push50_Parse)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::string error;
    x11 = test::X11TestSession::start(error);
    bus = test::PrivateSessionBus::start(error);
    if (!x11 || !bus) {
        std::fprintf(stderr, "no test desktop: %s\n", error.c_str());
        return 1;
    }
    // Real windows of the same number and size as the pushed ones, for the X11 side of the
    // comparison.
    test::TestWindowSpec spec;
    spec.count = windowCount;
    spec.title = "bench window";
    spec.windowClass = "KelvaneBench";
    spec.width = 300;
    spec.height = 200;
    x11->spawn(spec);
    scripted = test::ScriptedAgent::create(QString::fromStdString(bus->address()));
    AgentWindowSystem::Options options;
    options.busAddress = QString::fromStdString(bus->address());
    agentSystem = std::make_unique<AgentWindowSystem>(options);
    // The order matters: the agent must exist, then be loaded, before it can push, and the list is
    // counted only after the push was answered. Requiring all 50 windows keeps an empty or partial
    // list from being timed.
    if (!scripted || !scripted->waitForLoad() ||
        scripted->push(push(windowCount)).type() != QDBusMessage::ReplyMessage ||
        agentSystem->windows().size() != windowCount) {
        std::fprintf(stderr, "the scripted agent did not connect\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The window system and the scripted agent both use the private bus, so they go before it.
    agentSystem.reset();
    scripted.reset();
    bus.reset();
    x11.reset();
    return 0;
}
