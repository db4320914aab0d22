// What Kelvane costs the X server while the user works: the requests, round trips and new
// connections of an idle engine over the real X11 window system and of the application's trust
// check, per idle second and per save, measured side by side with the sequence of reads the
// previous design made (every display read fetching monitor names and EDIDs again, the save
// cycle reading the displays twice and the owners apart from the listing, the trust check on a
// new connection every two seconds). Starts its own Xvfb and openbox.
#include "engine_test_access.hpp"
#include "kelvane/engine.hpp"
#include "kelvane/memory_layout_store.hpp"
#include "kelvane/x11/x11_event_watcher.hpp"
#include "kelvane/x11/x11_window_system.hpp"

#include "x11_connection.hpp"
#include "x11_queries.hpp"
#include "x11_test_session.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using kelvane::X11WindowSystem;
using Cost = X11WindowSystem::Cost;

Cost& operator+=(Cost& a, const Cost& b) {
    a.connections += b.connections;
    a.requests += b.requests;
    a.roundTrips += b.roundTrips;
    return a;
}

// The real window system, with what every call cost added up.
class CountedWindowSystem final : public kelvane::WindowSystem {
public:
    explicit CountedWindowSystem(const std::string& display)
        : system_(X11WindowSystem::Options{display, "/proc/sys/kernel/random/boot_id"}) {}

    std::vector<kelvane::DisplayInfo> displays() override { return note(system_.displays()); }
    std::vector<kelvane::LiveWindow> windows() override { return note(system_.windows()); }
    void move(std::int64_t id, const kelvane::Rect& frame) override {
        system_.move(id, frame);
        total += system_.lastCost();
    }
    kelvane::OwnerMap windowOwners() override { return note(system_.windowOwners()); }
    std::string bootSession() override { return note(system_.bootSession()); }

    Cost total;

private:
    template <class T> T note(T value) {
        total += system_.lastCost();
        return value;
    }
    X11WindowSystem system_;
};

// The previous trust check: a connection of its own, one atom, two property reads.
Cost previousTrustCheck(const std::string& display) {
    Cost cost{1, 0, 1};
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    cost.requests += 1;
    cost.roundTrips += 1;
    xcb_window_t window = root;
    for (int i = 0; i < 2 && atom != nullptr; ++i) {
        auto* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        cost.requests += 1;
        cost.roundTrips += 1;
        if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
            window = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
        }
        std::free(reply);
    }
    std::free(atom);
    xcb_disconnect(c);
    return cost;
}

struct Traffic {
    Cost idleSeconds; // the ticks of the seconds without a save
    int idleCount = 0;
    Cost saves; // the ticks that saved
    int saveCount = 0;
    Cost trust; // every trust check of the whole run
};

constexpr int seconds = 60;

// The engine ticked once a second as the shell ticks an idle one, the trust asked every two.
Traffic measureNow(const std::string& display) {
    auto system = std::make_shared<CountedWindowSystem>(display);
    kelvane::Engine engine(system, std::make_shared<kelvane::MemoryLayoutStore>());
    const kelvane::test::EngineTestAccess state(engine);
    kelvane::X11EventWatcher watcher(display);
    kelvane::TimePoint now = kelvane::TimePoint::fromSeconds(800'000'000);
    // Started: connected, a first save made, the trust known.
    engine.tick(now);
    watcher.isTrusted();
    Traffic traffic;
    for (int second = 1; second <= seconds; ++second) {
        now += 1.0;
        const Cost before = system->total;
        const auto lastSave = state.lastSaveAt();
        engine.tick(now);
        Cost spent = system->total;
        spent.connections -= before.connections;
        spent.requests -= before.requests;
        spent.roundTrips -= before.roundTrips;
        if (second % 2 == 0) {
            watcher.readEvents();
            traffic.trust += watcher.lastCost();
            watcher.isTrusted();
            traffic.trust += watcher.lastCost();
        }
        const bool saved = state.lastSaveAt() != lastSave;
        (saved ? traffic.saves : traffic.idleSeconds) += spent;
        ++(saved ? traffic.saveCount : traffic.idleCount);
    }
    return traffic;
}

// The same minute as the previous design read it, with today's read functions.
Traffic measureBefore(const std::string& display) {
    using namespace kelvane::x11;
    Cost opening;
    auto c = X11Connection::open(display, opening);
    c->hasRandR15();
    X11WindowSystem lister(X11WindowSystem::Options{display, "/proc/sys/kernel/random/boot_id"});
    lister.windows();
    Cost ignored;
    c->beginCall(ignored);
    const std::size_t clients = readClientList(*c)->clients.size();
    Traffic traffic;
    for (int second = 1; second <= seconds; ++second) {
        Cost spent;
        const auto readDisplaysAfresh = [&] {
            MonitorCache none;
            c->beginCall(spent);
            readDisplays(*c, none);
        };
        readDisplaysAfresh();
        const bool saves = second % 5 == 0;
        if (saves) {
            lister.windows();
            Cost listing = lister.lastCost();
            // Less the X-Resource and monitor requests it sends today, plus the _NET_WM_PID
            // request it sent for every window.
            listing.requests = listing.requests - 2 + clients;
            spent += listing;
            readDisplaysAfresh();
            // The owner map apart: the client list again, then every client's _NET_WM_PID.
            c->beginCall(spent);
            if (const auto root = readClientList(*c)) {
                --spent.requests; // the list alone, without the current desktop
                std::vector<xcb_get_property_cookie_t> pids;
                for (const xcb_window_t w : root->clients) {
                    pids.push_back(c->sent(xcb_get_property(c->get(), 0, w, c->ewmh()._NET_WM_PID,
                                                            XCB_ATOM_CARDINAL, 0, 1)));
                }
                c->collecting();
                for (const auto cookie : pids) {
                    std::free(xcb_get_property_reply(c->get(), cookie, nullptr));
                }
            }
        }
        if (second % 2 == 0) {
            traffic.trust += previousTrustCheck(display);
        }
        (saves ? traffic.saves : traffic.idleSeconds) += spent;
        ++(saves ? traffic.saveCount : traffic.idleCount);
    }
    return traffic;
}

void print(const char* name, const Traffic& t) {
    const auto per = [](std::uint64_t total, int n) { return n == 0 ? 0.0 : double(total) / n; };
    const auto idle = [&](std::uint64_t Cost::*field) {
        return per(t.idleSeconds.*field, t.idleCount) + per(t.trust.*field, seconds);
    };
    std::printf("%-8s per idle second: %5.2f round trips %6.2f requests %4.2f new connections | "
                "per save: %5.2f round trips %7.1f requests\n",
                name, idle(&Cost::roundTrips), idle(&Cost::requests), idle(&Cost::connections),
                per(t.saves.roundTrips, t.saveCount), per(t.saves.requests, t.saveCount));
}

} // namespace

int main() {
    std::string error;
    auto session = kelvane::test::X11TestSession::start(error);
    if (!session) {
        std::fprintf(stderr, "cannot start the X desktop: %s\n", error.c_str());
        return 1;
    }
    std::vector<kelvane::test::TestClient> clients;
    kelvane::test::TestWindowSpec spec;
    spec.count = 20;
    spec.title = "traffic window";
    clients.push_back(session->spawn(spec));
    session->run({"xrandr", "--setmonitor", "left", "1280/340x1440/190+0+0", "screen"});
    session->run({"xrandr", "--setmonitor", "right", "1280/340x1440/190+1280+0", "none"});

    std::printf("X traffic of an idle engine over %d seconds, 20 windows on two monitors; the "
                "trust check every 2 seconds is spread over the idle seconds\n",
                seconds);
    print("before", measureBefore(session->displayName()));
    print("now", measureNow(session->displayName()));
    for (auto& client : clients) {
        session->stop(client);
    }
    return 0;
}
