/*
 * Builds the script text for one bus name and drives KWin's scripting interface with blocking
 * D-Bus calls. Loading is a fixed sequence: unload the old copy, load the file under the script's
 * name, then start it. Nothing is remembered here between calls; the shared script name is what
 * ties load, unload and the loaded query to the same script.
 */
#include "kwin_script.hpp"

#include "agent_sources.hpp"

#include <QDBusMessage>
#include <QDBusReply>

namespace kelvane::agent {
namespace {

QDBusMessage scripting(const QString& service, const QString& method) {
    return QDBusMessage::createMethodCall(service, QStringLiteral("/Scripting"),
                                          QStringLiteral("org.kde.kwin.Scripting"), method);
}

QDBusMessage call(const QDBusConnection& bus, const QDBusMessage& message,
                  std::chrono::milliseconds timeout) {
    // The copied QDBusConnection is another handle to the same connection. The limit holds per
    // call, so loadKWinScript, with three calls, can block for up to 1.5 s when given 500 ms.
    return QDBusConnection(bus).call(message, QDBus::Block, static_cast<int>(timeout.count()));
}

} // namespace

QString kwinScriptText(const QString& busName) {
    // The unique name is all the script trusts: the bus never hands it to another connection.
    QString name = busName;
    // Without quotes and backslashes the name cannot end the string literal it is placed in below.
    name.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
    return QStringLiteral("var kelvaneService = \"") + name + QStringLiteral("\";\n") +
           QString::fromUtf8(kwinScriptSource);
}

bool loadKWinScript(const QDBusConnection& bus, const QString& service, const QString& file,
                    std::chrono::milliseconds timeout) {
    unloadKWinScript(bus, service, timeout);
    QDBusMessage load = scripting(service, QStringLiteral("loadScript"));
    load << file << QString::fromLatin1(kwinScriptName);
    const QDBusMessage loaded = call(bus, load, timeout);
    // KWin answers loadScript with a script number; a negative one means it did not load, even
    // though the call itself succeeded.
    if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty() ||
        loaded.arguments().first().toInt() < 0) {
        return false;
    }
    // KWin 5 and 6 both run every loaded script that has not started yet.
    const QDBusMessage started = call(bus, scripting(service, QStringLiteral("start")), timeout);
    return started.type() == QDBusMessage::ReplyMessage;
}

void unloadKWinScript(const QDBusConnection& bus, const QString& service,
                      std::chrono::milliseconds timeout) {
    QDBusMessage unload = scripting(service, QStringLiteral("unloadScript"));
    unload << QString::fromLatin1(kwinScriptName);
    // The answer is dropped, so an error reply for a script that is not loaded passes unnoticed.
    call(bus, unload, timeout);
}

bool kwinScriptLoaded(const QDBusConnection& bus, const QString& service,
                      std::chrono::milliseconds timeout) {
    QDBusMessage ask = scripting(service, QStringLiteral("isScriptLoaded"));
    ask << QString::fromLatin1(kwinScriptName);
    const QDBusMessage answer = call(bus, ask, timeout);
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
           answer.arguments().first().toBool();
}

} // namespace kelvane::agent
