#include "agent_service.hpp"

#include "kwin_script.hpp"

#include "kelvane/agent/gnome_extension.hpp"
#include "kelvane/agent/gnome_shell_extension_state.hpp"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QFile>

#include <atomic>
#include <cstdio>

namespace kelvane::agent {
namespace {

constexpr auto callTimeout = std::chrono::seconds(2);
constexpr int maxLoadAttempts = 10;

QString uniqueConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("kelvane-agent-%1").arg(++counter);
}

} // namespace

AgentService::AgentService(AgentWindowSystem::Options options, std::shared_ptr<AgentCache> cache,
                           std::shared_ptr<WindowSystemEventQueue> events)
    : options_(std::move(options)), cache_(std::move(cache)), events_(std::move(events)),
      hold_(new QTimer(this)), retryLoad_(new QTimer(this)), check_(new QTimer(this)),
      everConnected_(options_.compositorReturned), readEDID_(sysfsEDIDReader(options_.drmFolder)) {
    hold_->setSingleShot(true);
    connect(hold_, &QTimer::timeout, this, &AgentService::answerWaiting);
    // The compositor may name itself on the bus a moment before its scripting is ready.
    retryLoad_->setSingleShot(true);
    retryLoad_->setInterval(300);
    connect(retryLoad_, &QTimer::timeout, this, &AgentService::loadAgent);
    check_->setInterval(options_.agentCheck);
    connect(check_, &QTimer::timeout, this, &AgentService::checkAgent);
}

AgentService::~AgentService() = default;

void AgentService::start() {
    connectionName_ = uniqueConnectionName();
    bus_ = options_.busAddress.isEmpty()
               ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_)
               : QDBusConnection::connectToBus(options_.busAddress, connectionName_);
    if (!bus_->isConnected()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        busName_ = bus_->baseService();
    }
    // Only the agent's two calls are offered, and both answer nothing but the compositor.
    bus_->registerObject(QString::fromLatin1(servicePath), this,
                         QDBusConnection::ExportScriptableSlots);
    watcher_ = new QDBusServiceWatcher(options_.compositorService, *bus_,
                                       QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                compositorChanged(newOwner);
            });
    // A GNOME Shell extension finds Kelvane by this name. Never queued behind another owner:
    // the extension checks whoever owns it, and talks to nothing but Kelvane. Taken by another
    // program, it is claimed again as soon as that program lets it go.
    if (!options_.ownedName.isEmpty()) {
        nameWatcher_ = new QDBusServiceWatcher(options_.ownedName, *bus_,
                                               QDBusServiceWatcher::WatchForUnregistration, this);
        connect(nameWatcher_, &QDBusServiceWatcher::serviceUnregistered, this,
                &AgentService::claimName);
        claimName();
    }
    // A GNOME Shell extension switched off says nothing on its way out, but the shell does;
    // the periodic check stays for a shell that does not.
    if (!loadsScript()) {
        bus_->connect(options_.compositorService, QStringLiteral("/org/gnome/Shell"),
                      QStringLiteral("org.gnome.Shell.Extensions"),
                      QStringLiteral("ExtensionStateChanged"), this,
                      SLOT(extensionStateChanged(QString, QVariantMap)));
    }
    check_->start();
    // Loading the agent waits on the compositor, which is never the caller's business.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!bus_) {
                return;
            }
            const QDBusReply<QString> owner =
                bus_->interface()->serviceOwner(options_.compositorService);
            compositorChanged(owner.isValid() ? owner.value() : QString());
        },
        Qt::QueuedConnection);
}

void AgentService::claimName() {
    if (!bus_) {
        return;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus_->interface()->registerService(options_.ownedName,
                                           QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        nameTakenSaid_ = false;
        return;
    }
    // Once per taking: the extension then talks to nobody, and the user should know why.
    if (!nameTakenSaid_) {
        nameTakenSaid_ = true;
        const QDBusReply<uint> pid = bus_->interface()->servicePid(options_.ownedName);
        std::fprintf(stderr,
                     "Kelvane: another program (process %s) owns the bus name %s, so the window "
                     "manager's agent cannot reach Kelvane; Kelvane takes the name once it is "
                     "free.\n",
                     pid.isValid() ? QByteArray::number(pid.value()).constData() : "unknown",
                     options_.ownedName.toUtf8().constData());
    }
}

void AgentService::stop() {
    hold_->stop();
    retryLoad_->stop();
    check_->stop();
    if (!bus_) {
        return;
    }
    if (loadsScript() && !compositorOwner_.isEmpty()) {
        unloadKWinScript(*bus_, options_.compositorService, std::chrono::seconds(1));
    }
    waiting_.reset();
    bus_->unregisterObject(QString::fromLatin1(servicePath));
    delete watcher_;
    watcher_ = nullptr;
    delete nameWatcher_;
    nameWatcher_ = nullptr;
    bus_.reset();
    QDBusConnection::disconnectFromBus(connectionName_);
    cache_->clear();
}

void AgentService::compositorChanged(const QString& newOwner) {
    if (newOwner == compositorOwner_) {
        return;
    }
    compositorOwner_ = newOwner;
    // What the old compositor said is no longer true, and its standing request is void.
    forgetAgent();
    if (!newOwner.isEmpty() && loadsScript()) {
        loadAttempts_ = 0;
        loadAgent();
    }
}

void AgentService::loadAgent() {
    if (!bus_ || compositorOwner_.isEmpty()) {
        return;
    }
    if (!scriptFolder_) {
        scriptFolder_ = std::make_unique<QTemporaryDir>();
    }
    // A folder only this user can read, so no one can swap the script before KWin reads it.
    const QString path = scriptFolder_->filePath(QStringLiteral("kelvane-agent.js"));
    QFile file(path);
    const bool written = scriptFolder_->isValid() &&
                         file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(kwinScriptText(busName()).toUtf8()) >= 0 && file.flush();
    file.close();
    if (written && loadKWinScript(*bus_, options_.compositorService, path, callTimeout)) {
        return;
    }
    if (++loadAttempts_ < maxLoadAttempts) {
        retryLoad_->start();
    }
}

bool AgentService::loadsScript() const {
    return options_.agent == AgentWindowSystem::Options::Agent::kwinScript;
}

void AgentService::checkAgent() {
    if (!bus_ || compositorOwner_.isEmpty() || retryLoad_->isActive()) {
        return;
    }
    if (!loadsScript()) {
        // An extension switched off says nothing on its way out; one switched on again pushes.
        const auto state = gnomeExtensionState(*bus_, options_.compositorService, callTimeout);
        if (state && *state != GnomeExtensionState::running) {
            forgetAgent();
        }
        return;
    }
    if (kwinScriptLoaded(*bus_, options_.compositorService, callTimeout)) {
        return;
    }
    forgetAgent();
    loadAttempts_ = 0;
    loadAgent();
}

void AgentService::extensionStateChanged(const QString& uuid, const QVariantMap& info) {
    // The bus delivers only the shell's own signals (the match names its service); the owner
    // is checked again, as the name may have moved on meanwhile.
    if (!bus_ || uuid != QString::fromLatin1(gnomeExtensionUUID) ||
        message().service() != compositorOwner_) {
        return;
    }
    if (gnomeExtensionStateIn(info) != GnomeExtensionState::running) {
        forgetAgent();
    }
}

void AgentService::forgetAgent() {
    // What the agent said last may no longer hold, and nothing would tell Kelvane otherwise.
    if (cache_->connected()) {
        events_->post({.connectionLost = true});
    }
    cache_->clear();
    waiting_.reset();
    hold_->stop();
}

bool AgentService::fromCompositor() {
    const QString sender = message().service();
    if (!compositorOwner_.isEmpty() && sender == compositorOwner_) {
        return true;
    }
    // The watcher's news may still be on its way: ask the bus itself.
    const QDBusReply<QString> owner = bus_->interface()->serviceOwner(options_.compositorService);
    if (owner.isValid() && owner.value() == sender) {
        compositorChanged(sender);
        return true;
    }
    return false;
}

void AgentService::refuse(const QString& errorName, const std::string& reason) {
    {
        std::lock_guard lock(mutex_);
        ++refused_;
        lastRefusal_ = reason;
    }
    sendErrorReply(errorName, QString::fromStdString(reason));
}

void AgentService::Push(const QString& text) {
    if (!bus_) {
        return; // a call that was on its way when Kelvane stopped
    }
    if (!fromCompositor()) {
        refuse(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
               "push from " + message().service().toStdString() + ", not the compositor");
        return;
    }
    std::string error;
    const QByteArray utf8 = text.toUtf8();
    auto push =
        parsePush(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), error);
    if (!push) {
        refuse(QStringLiteral("io.kelvane.Agent1.Error.Invalid"), error);
        return;
    }
    auto displays = agentDisplays(push->state.outputs, readEDID_);
    // A compositor that came back (after a crash or a new login of the same user) may have put
    // every window anywhere: to Kelvane that is a display change. The first agent of all is not.
    if (!cache_->connected() && everConnected_) {
        push->events.insert(push->events.begin(), AgentEvent::outputsChanged);
    }
    everConnected_ = true;
    cache_->replace(std::move(push->state), std::move(displays));
    WindowSystemChanges changes;
    for (const AgentEvent e : push->events) {
        switch (e) {
        case AgentEvent::outputsChanged:
            changes.displays = true;
            break;
        case AgentEvent::desktopChanged:
            changes.desktop = true;
            break;
        case AgentEvent::windowsAdded:
            changes.windowsAdded = true;
            break;
        case AgentEvent::windowsRemoved:
            changes.windowsRemoved = true;
            break;
        }
    }
    events_->post(changes);
}

QString AgentService::Commands() {
    if (!bus_) {
        return {}; // on its way when Kelvane stopped: no standing request to hold, no timer
    }
    if (!fromCompositor()) {
        refuse(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
               "commands asked by " + message().service().toStdString() + ", not the compositor");
        return {};
    }
    // One standing request at a time: an older one is answered empty so its caller moves on.
    answerWaiting();
    setDelayedReply(true);
    waiting_ = message();
    sendCommands();
    if (waiting_) {
        hold_->start(options_.commandsHold);
    }
    return {};
}

void AgentService::sendCommands() {
    if (!waiting_ || !bus_) {
        return;
    }
    const AgentCommands commands = cache_->takeCommands();
    if (commands.empty()) {
        return;
    }
    bus_->send(waiting_->createReply(QString::fromStdString(
        commandsMessage(commands.moves, commands.desktops, commands.restacks))));
    waiting_.reset();
    hold_->stop();
}

void AgentService::answerWaiting() {
    if (!waiting_ || !bus_) {
        return;
    }
    bus_->send(waiting_->createReply(QString::fromStdString(commandsMessage({}))));
    waiting_.reset();
    hold_->stop();
}

QString AgentService::busName() const {
    std::lock_guard lock(mutex_);
    return busName_;
}

std::uint64_t AgentService::refusedPushes() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

std::string AgentService::lastRefusal() const {
    std::lock_guard lock(mutex_);
    return lastRefusal_;
}

} // namespace kelvane::agent
