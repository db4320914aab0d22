/*
 * Asks GNOME Shell over D-Bus about one extension and turns the state number in its reply into a
 * three-way state. The result is absent only when the call fails, times out or brings no argument;
 * an extension the shell does not know still gives a value.
 */
#include "kelvane/agent/gnome_shell_extension_state.hpp"

#include "kelvane/agent/gnome_extension.hpp"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QVariantMap>

namespace kelvane {

// The state is read as a double and rounded before the switch. A missing key reads as 0.0, so an
// empty dictionary gives unknown; 1.0 gives running, 2.0 gives stopped.
GnomeExtensionState gnomeExtensionStateIn(const QVariantMap& info) {
    switch (qRound(info.value(QStringLiteral("state")).toDouble())) {
    case 0:
        return GnomeExtensionState::unknown;
    case 1:
        return GnomeExtensionState::running;
    default:
        return GnomeExtensionState::stopped;
    }
}

std::optional<GnomeExtensionState> gnomeExtensionState(const QDBusConnection& bus,
                                                       const QString& service,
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
    // An extension the shell does not know is an empty dictionary.
    return gnomeExtensionStateIn(qdbus_cast<QVariantMap>(answer.arguments().first()));
}

} // namespace kelvane
