/*
 * Plays the scripting side of a compositor: D-Bus calls arrive in slots that run on thread_, while
 * the test thread reads what they recorded and makes calls of its own. The slots and the getters
 * share the script, the counters and kelvane_, so these are touched under mutex_. loadScript takes
 * the peer's bus name out of the script text, and push and askCommands send to that name. A test
 * therefore creates the agent, waits for the load, and then talks.
 */
#include "scripted_agent.hpp"

#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <thread>

namespace kelvane::test {
namespace {

QDBusMessage agentCall(const QString& kelvane, const char* method) {
    return QDBusMessage::createMethodCall(kelvane, QStringLiteral("/io/kelvane/Agent"),
                                          QStringLiteral("io.kelvane.Agent1"),
                                          QString::fromLatin1(method));
}

} // namespace

std::unique_ptr<ScriptedAgent> ScriptedAgent::create(const QString& address, const QString& name) {
    static std::atomic<int> counter{0};
    std::unique_ptr<ScriptedAgent> agent(new ScriptedAgent());
    // QtDBus keeps connections by name in the process, and a name in use would hand back the
    // existing connection; the counter gives scripted-agent-1, then scripted-agent-2.
    agent->connectionName_ = QStringLiteral("scripted-agent-%1").arg(++counter);
    agent->bus_ = QDBusConnection::connectToBus(address, agent->connectionName_);
    if (!agent->bus_->isConnected()) {
        return nullptr;
    }
    agent->thread_.start();
    agent->moveToThread(&agent->thread_);
    // Exported before the name is claimed, so a client that sees the name finds the object there.
    agent->bus_->registerObject(QStringLiteral("/Scripting"), agent.get(),
                                QDBusConnection::ExportScriptableSlots);
    if (!agent->bus_->registerService(name)) {
        return nullptr;
    }
    return agent;
}

ScriptedAgent::~ScriptedAgent() {
    // Off the bus first, so that no new call is queued for a thread about to stop; the thread must
    // have ended before its QThread is destroyed.
    leave();
    thread_.quit();
    thread_.wait();
}

void ScriptedAgent::leave() {
    if (bus_) {
        // Our own reference goes first, since the connection stays open while one exists. An empty
        // bus_ makes a second leave() do nothing.
        bus_.reset();
        QDBusConnection::disconnectFromBus(connectionName_);
    }
}

int ScriptedAgent::loadScript(const QString& path, const QString& pluginName) {
    QFile file(path);
    if (pluginName != QStringLiteral("kelvane-agent") || !file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // Anchored to the start of the text: a first line of var kelvaneService = ":1.42"; yields
    // :1.42.
    const auto match =
        QRegularExpression(QStringLiteral("^var kelvaneService = \"([^\"]+)\";")).match(text);
    std::lock_guard lock(mutex_);
    if (loaded_) {
        return -1; // KWin refuses a second script of the same name
    }
    loaded_ = true;
    ++loads_;
    script_ = text.toStdString();
    if (match.hasMatch()) {
        kelvane_ = match.captured(1);
    }
    return loads_;
}

void ScriptedAgent::start() {}

bool ScriptedAgent::unloadScript(const QString&) {
    std::lock_guard lock(mutex_);
    if (!loaded_) {
        return false;
    }
    loaded_ = false;
    ++unloads_;
    return true;
}

bool ScriptedAgent::isScriptLoaded(const QString&) {
    std::lock_guard lock(mutex_);
    return loaded_;
}

std::optional<QString> ScriptedAgent::kelvane() const {
    std::lock_guard lock(mutex_);
    return kelvane_;
}

// Waits for the captured name, which unloadScript leaves in place, so after a reload it returns at
// once.
bool ScriptedAgent::waitForLoad(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (kelvane()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::string ScriptedAgent::scriptText() const {
    std::lock_guard lock(mutex_);
    return script_;
}

int ScriptedAgent::loads() const {
    std::lock_guard lock(mutex_);
    return loads_;
}

int ScriptedAgent::unloads() const {
    std::lock_guard lock(mutex_);
    return unloads_;
}

QDBusMessage ScriptedAgent::push(const std::string& text) {
    QDBusMessage call = agentCall(kelvane().value_or(QString()), "Push");
    call << QString::fromStdString(text);
    return bus_->call(call, QDBus::Block, 5000);
}

void ScriptedAgent::askCommands() {
    pending_ = bus_->asyncCall(agentCall(kelvane().value_or(QString()), "Commands"), 60000);
}

std::optional<std::string> ScriptedAgent::answer(std::chrono::milliseconds timeout) {
    if (!pending_) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!pending_->isFinished() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!pending_->isFinished()) {
        // pending_ stays set, so a later answer() can still collect this same call.
        return std::nullopt;
    }
    QDBusPendingReply<QString> reply = *pending_;
    pending_.reset();
    if (reply.isError()) {
        return std::nullopt;
    }
    return reply.value().toStdString();
}

std::optional<std::string> ScriptedAgent::commands(std::chrono::milliseconds timeout) {
    askCommands();
    return answer(timeout);
}

} // namespace kelvane::test
