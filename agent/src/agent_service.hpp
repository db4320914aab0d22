// Kelvane's side of the agent protocol on the bus, living on the agent thread: it takes the
// agent's pushes (only from the compositor's own connection), keeps the cache current, holds
// the agent's standing request for commands until there are moves, and loads the agent into
// the compositor whenever the compositor appears (KWin), or owns the name by which the agent
// finds Kelvane (GNOME Shell).
#pragma once

#include "agent_cache.hpp"

#include "kelvane/agent/agent_window_system.hpp"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class QDBusServiceWatcher;

namespace kelvane::agent {

class AgentService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.kelvane.Agent1")

public:
    // The events of accepted pushes, and the agent's going, are posted to `events`.
    AgentService(AgentWindowSystem::Options options, std::shared_ptr<AgentCache> cache,
                 std::shared_ptr<WindowSystemEventQueue> events);
    ~AgentService() override;

    QString busName() const;
    std::uint64_t refusedPushes() const;
    std::string lastRefusal() const;

public slots:
    // Called on the agent thread through queued invocations.
    void start();
    void stop();
    void sendCommands();

    // The agent's two calls.
    Q_SCRIPTABLE void Push(const QString& message);
    Q_SCRIPTABLE QString Commands();

private slots:
    // GNOME Shell's signal for any extension's new state; only the shell's is subscribed.
    void extensionStateChanged(const QString& uuid, const QVariantMap& info);

private:
    bool fromCompositor();
    void refuse(const QString& errorName, const std::string& reason);
    void compositorChanged(const QString& newOwner);
    void loadAgent();
    void answerWaiting();
    void checkAgent();
    void forgetAgent();
    bool loadsScript() const;
    // Takes the well-known name, or says once that another program holds it.
    void claimName();

    AgentWindowSystem::Options options_;
    std::shared_ptr<AgentCache> cache_;
    std::shared_ptr<WindowSystemEventQueue> events_;
    std::optional<QDBusConnection> bus_;
    QString connectionName_;
    QString compositorOwner_;
    QDBusServiceWatcher* watcher_ = nullptr;
    QDBusServiceWatcher* nameWatcher_ = nullptr; // the well-known name, while someone else has it
    bool nameTakenSaid_ = false;
    std::optional<QDBusMessage> waiting_; // the agent's request for commands, unanswered
    QTimer* hold_; // children, so they move to the agent thread with the service
    QTimer* retryLoad_;
    QTimer* check_;
    int loadAttempts_ = 0;
    bool everConnected_ = false;
    std::unique_ptr<QTemporaryDir> scriptFolder_;
    EDIDReader readEDID_;

    mutable std::mutex mutex_; // guards the members below, read from other threads
    QString busName_;
    std::uint64_t refused_ = 0;
    std::string lastRefusal_;
};

} // namespace kelvane::agent
