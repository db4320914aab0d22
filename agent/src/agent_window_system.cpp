/*
 * Presents the compositor's windows and displays to callers, with the bus work done by a service
 * on its own thread. Reads answer from a snapshot of a cache shared with that service, and give
 * empty results while there is none. Changes go the other way: they are queued in the cache, then
 * the service is woken to send them. windows() has to run before move(), moveMaximized() or
 * restack(), because the ids these take are positions in its latest result. News from the
 * compositor arrives through a shared event queue, which dispatchEvents() empties.
 */
#include "kelvane/agent/agent_window_system.hpp"

#include "kelvane/boot_id.hpp"

#include "agent_cache.hpp"
#include "agent_desktop.hpp"
#include "agent_service.hpp"

#include "kelvane/utf8.hpp"

#include <QMetaObject>
#include <QThread>

#include <unistd.h>

#include <algorithm>

namespace kelvane {

using agent::AgentCache;
using agent::AgentService;

// The cache and the event queue are shared with the service across threads. `listed` has no lock,
// so windows(), the moves and restack() must not run at the same time.
struct AgentWindowSystem::Impl {
    Options options;
    ProcessID ownPID = static_cast<ProcessID>(getpid());
    std::shared_ptr<AgentCache> cache = std::make_shared<AgentCache>();
    std::shared_ptr<WindowSystemEventQueue> events = std::make_shared<WindowSystemEventQueue>();
    QThread thread;
    AgentService* service = nullptr; // lives on `thread`, deleted after it ended
    std::vector<std::string> listed; // agent ids of the latest windows() result, by id - 1
    BootSessionFile bootSession{std::string()}; // set from the options
};

// With this agent kind the service loads no script into the compositor. It claims `ownedName` on
// the bus instead and waits for the extension to call.
AgentWindowSystem::Options AgentWindowSystem::Options::gnomeShell() {
    Options o;
    o.compositorService = QStringLiteral("org.gnome.Shell");
    o.agent = Agent::gnomeShellExtension;
    o.ownedName = QStringLiteral("io.kelvane.Kelvane");
    return o;
}

AgentWindowSystem::AgentWindowSystem() : AgentWindowSystem(Options{}) {}

AgentWindowSystem::AgentWindowSystem(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->bootSession = BootSessionFile(impl_->options.bootIDPath);
    impl_->thread.setObjectName(QStringLiteral("Kelvane agent"));
    impl_->service = new AgentService(impl_->options, impl_->cache, impl_->events);
    // The service is created without a parent because Qt refuses to move an object that has one,
    // which is also why the destructor deletes it by hand.
    impl_->service->moveToThread(&impl_->thread);
    // The thread must run before the blocking call below, which would otherwise wait forever for
    // an event loop to take it.
    impl_->thread.start();
    // Blocking only on the connection to the bus, never on the compositor's answer.
    QMetaObject::invokeMethod(impl_->service, "start", Qt::BlockingQueuedConnection);
}

AgentWindowSystem::~AgentWindowSystem() {
    // This must come first for the thread's sake too: destroying a QThread that is still running
    // aborts the program.
    shutDown();
    // Its thread has ended, so nothing else can touch it any more.
    delete impl_->service;
}

// May be called again after the first time, as the destructor does after an explicit call: a
// thread that has ended makes it return at once instead of blocking on a call nobody would take.
void AgentWindowSystem::shutDown() {
    if (!impl_->thread.isRunning()) {
        return;
    }
    // Stopping has to happen while the event loop still runs, and on the service's own thread,
    // since its timers can only be stopped there. Only then is the loop told to quit.
    QMetaObject::invokeMethod(impl_->service, "stop", Qt::BlockingQueuedConnection);
    impl_->thread.quit();
    impl_->thread.wait();
}

std::vector<DisplayInfo> AgentWindowSystem::displays() {
    const auto snapshot = impl_->cache->snapshot();
    return snapshot ? snapshot->displays : std::vector<DisplayInfo>{};
}

std::vector<LiveWindow> AgentWindowSystem::windows() {
    // Cleared before the snapshot is checked, so that without an agent the ids of an earlier
    // listing stop working rather than naming windows that may be gone.
    impl_->listed.clear();
    const auto snapshot = impl_->cache->snapshot();
    if (!snapshot) {
        return {};
    }
    agent::ListedWindows listed = agent::listedWindows(snapshot->state, impl_->ownPID);
    // Entry i belongs to the window with id i + 1; queueMove() and restack() turn ids back into
    // agent ids by this order.
    impl_->listed = std::move(listed.agentIDs);
    return std::move(listed.windows);
}

void AgentWindowSystem::move(std::int64_t windowID, const Rect& frame) {
    queueMove(windowID, frame, std::nullopt);
}

void AgentWindowSystem::moveMaximized(std::int64_t windowID, const Rect& frame,
                                      Maximized maximized) {
    queueMove(windowID, frame, maximized);
}

void AgentWindowSystem::queueMove(std::int64_t windowID, const Rect& frame,
                                  std::optional<Maximized> maximized) {
    // Ids start at 1. With three windows listed, 3 reads entry 2, while 0 and 4 are dropped
    // without an error.
    if (windowID < 1 || windowID > static_cast<std::int64_t>(impl_->listed.size())) {
        return;
    }
    agent::AgentMove move;
    move.window = impl_->listed[static_cast<std::size_t>(windowID - 1)];
    move.frame = frame;
    // Left unset by move(), so the queued command can tell a plain move from one that also carries
    // a maximized state.
    move.maximize = maximized;
    impl_->cache->queueMove(std::move(move));
    // By name, so Qt's event carries only the wake-up; the move itself waits in the cache,
    // behind a lock every tool sees.
    QMetaObject::invokeMethod(impl_->service, "sendCommands", Qt::QueuedConnection);
}

// Finds the window by computing the number of each one in the current snapshot, so it does not
// depend on an earlier windows() call. A number that matches none does nothing.
void AgentWindowSystem::moveToDesktop(WindowNumber window, DesktopIndex desktop) {
    const auto snapshot = impl_->cache->snapshot();
    if (!snapshot) {
        return;
    }
    // Any window the compositor knows, listed or not: minimised ones and those elsewhere too.
    for (const agent::AgentWindow& w : snapshot->state.windows) {
        if (agent::windowNumberOf(w.id) == window) {
            impl_->cache->queueDesktop(agent::AgentDesktopMove{w.id, desktop});
            QMetaObject::invokeMethod(impl_->service, "sendCommands", Qt::QueuedConnection);
            return;
        }
    }
}

// Unknown ids are skipped and the rest keep their order: with three windows listed, {3, 9, 1}
// queues the third and then the first. If none is left, nothing is queued.
void AgentWindowSystem::restack(const std::vector<std::int64_t>& lowestFirst) {
    std::vector<std::string> windows;
    for (const std::int64_t id : lowestFirst) {
        if (id >= 1 && id <= static_cast<std::int64_t>(impl_->listed.size())) {
            windows.push_back(impl_->listed[static_cast<std::size_t>(id - 1)]);
        }
    }
    if (windows.empty()) {
        return;
    }
    impl_->cache->queueRestack(std::move(windows));
    QMetaObject::invokeMethod(impl_->service, "sendCommands", Qt::QueuedConnection);
}

OwnerMap AgentWindowSystem::windowOwners() {
    const auto snapshot = impl_->cache->snapshot();
    return snapshot ? agent::agentOwners(snapshot->state) : OwnerMap{};
}

std::string AgentWindowSystem::bootSession() {
    return impl_->bootSession.read();
}

std::vector<AgentWindowSystem::Application> AgentWindowSystem::applications() const {
    const auto snapshot = impl_->cache->snapshot();
    std::vector<Application> apps;
    if (!snapshot) {
        return apps;
    }
    for (const agent::AgentWindow& w : snapshot->state.windows) {
        Application app{!w.desktopFileName.empty() ? w.desktopFileName : w.resourceClass,
                        w.pid.value_or(0), w.normal};
        // Windows with the same application id and process become one entry, which counts as
        // normal as soon as one of them is. A missing pid is taken as 0, so windows of one
        // application without a pid also merge.
        const auto same = std::find_if(apps.begin(), apps.end(), [&](const Application& a) {
            return a.applicationID == app.applicationID && a.pid == app.pid;
        });
        if (same == apps.end()) {
            apps.push_back(std::move(app));
        } else {
            same->normal = same->normal || app.normal;
        }
    }
    return apps;
}

bool AgentWindowSystem::isAgentConnected() const {
    return impl_->cache->connected();
}

bool AgentWindowSystem::waitForAgent(std::chrono::milliseconds timeout) const {
    return impl_->cache->waitForGeneration(0, timeout);
}

int AgentWindowSystem::eventDescriptor() {
    return impl_->events->descriptor();
}

void AgentWindowSystem::dispatchEvents(WindowSystemObserver& observer) {
    // Taking the changes empties the queue, so the observer is called at most once per dispatch,
    // and not at all when no change is set.
    if (const WindowSystemChanges changes = impl_->events->take(); changes.any()) {
        observer.windowSystemChanged(changes);
    }
}

QString AgentWindowSystem::busName() const {
    // Called directly from the caller's thread, as are the two below; the service guards these
    // values with a mutex.
    return impl_->service->busName();
}

std::uint64_t AgentWindowSystem::refusedPushes() const {
    return impl_->service->refusedPushes();
}

std::string AgentWindowSystem::lastRefusal() const {
    return impl_->service->lastRefusal();
}

} // namespace kelvane
