// A stand-in for a compositor with Kelvane's agent in it, on a private bus: it owns the
// compositor's name, takes the script Kelvane loads (and learns from it whom to talk to), and
// then pushes states and asks for commands as the real agent does. It runs on a thread of its
// own, so the test thread may block.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QObject>
#include <QString>
#include <QThread>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace kelvane::test {

class ScriptedAgent : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")

public:
    // Connects to the bus and claims the name; null when that fails.
    static std::unique_ptr<ScriptedAgent>
    create(const QString& address, const QString& name = QStringLiteral("org.kde.KWin"));
    ~ScriptedAgent() override;

    // The Kelvane connection named in the loaded script, once one was loaded.
    std::optional<QString> kelvane() const;
    bool waitForLoad(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    std::string scriptText() const;
    int loads() const;
    int unloads() const;

    // Calls Push on Kelvane with this text; the reply (an error when refused).
    QDBusMessage push(const std::string& text);
    // Calls Commands and waits for the answer; absent when none came in time or it was refused.
    std::optional<std::string> commands(std::chrono::milliseconds timeout);
    // Starts a Commands call without waiting; `answer` collects it.
    void askCommands();
    std::optional<std::string> answer(std::chrono::milliseconds timeout);

    // Leaves the bus as a compositor that crashed.
    void leave();

public slots:
    Q_SCRIPTABLE int loadScript(const QString& path, const QString& pluginName);
    Q_SCRIPTABLE void start();
    Q_SCRIPTABLE bool unloadScript(const QString& pluginName);
    Q_SCRIPTABLE bool isScriptLoaded(const QString& pluginName);

private:
    ScriptedAgent() = default;

    QThread thread_;
    QString connectionName_;
    std::optional<QDBusConnection> bus_;
    std::optional<QDBusPendingCall> pending_;
    mutable std::mutex mutex_;
    std::optional<QString> kelvane_;
    std::string script_;
    bool loaded_ = false;
    int loads_ = 0;
    int unloads_ = 0;
};

} // namespace kelvane::test
