#include "gnome_shell_extension_state.hpp"

#include "kelvane/agent/gnome_extension.hpp"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QVariantMap>

namespace kelvane::agent {
namespace {

// The shell's ExtensionState: 1 is ENABLED up to GNOME 44 and ACTIVE from 45 on; both mean the
// extension's enable() ran.
constexpr int runningState = 1;

} // namespace

std::optional<bool> gnomeExtensionRunning(const QDBusConnection& bus, const QString& service,
                                          std::chrono::milliseconds timeout) {
    QDBusMessage ask = QDBusMessage::createMethodCall(service, QStringLiteral("/org/gnome/Shell"),
                                                      QStringLiteral("org.gnome.Shell.Extensions"),
                                                      QStringLiteral("GetExtensionInfo"));
    ask << QString::fromLatin1(gnomeExtensionUUID);
    const QDBusMessage answer =
        QDBusConnection(bus).call(ask, QDBus::Block, static_cast<int>(timeout.count()));
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        return std::nullopt;
    }
    // An unknown extension is an empty dictionary.
    const QVariantMap info = qdbus_cast<QVariantMap>(answer.arguments().first());
    return qRound(info.value(QStringLiteral("state")).toDouble()) == runningState;
}

} // namespace kelvane::agent
