/*
 * Ties an X11 event watcher to Qt's event loop: a socket notifier wakes readEvents(), which turns
 * the changes found into signals. Calls that may reconnect or lose the server are followed by
 * followDescriptor(), so the notifier stays on the current connection.
 */
#include "x11_client_watcher.hpp"

#include <QMetaObject>

namespace kelvane {

X11ClientWatcher::X11ClientWatcher(const QString& displayName, QObject* parent)
    : QObject(parent), watcher_(displayName.toStdString()) {
    followDescriptor();
}

X11ClientWatcher::~X11ClientWatcher() = default;

bool X11ClientWatcher::ensureConnected() {
    const bool connected = watcher_.ensureConnected();
    followDescriptor();
    return connected;
}

std::vector<X11Application> X11ClientWatcher::clients() {
    std::vector<X11Application> applications = watcher_.runningApplications();
    followDescriptor();
    readEventsSoon();
    return applications;
}

bool X11ClientWatcher::isTrusted() {
    const bool trusted = watcher_.isTrusted();
    followDescriptor();
    readEventsSoon();
    return trusted;
}

void X11ClientWatcher::followDescriptor() {
    const int descriptor = watcher_.fileDescriptor();
    if (descriptor == descriptor_) {
        return;
    }
    descriptor_ = descriptor;
    // The old notifier goes before a new one is made; a negative descriptor means no connection,
    // and then none is made.
    notifier_.reset();
    if (descriptor >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &X11ClientWatcher::readEvents);
    }
}

void X11ClientWatcher::readEvents() {
    const X11EventWatcher::Changes changes = watcher_.readEvents();
    // A lost server leaves the notifier with nothing to wait on; ensureConnected tries again.
    followDescriptor();
    if (changes.screens) {
        emit screensChanged();
    }
    if (changes.currentDesktop) {
        emit currentDesktopChanged();
    }
    if (changes.clientsAdded) {
        emit clientsAdded();
    }
    if (changes.clientsRemoved) {
        emit clientsRemoved();
    }
}

// Asking the server something can pull events off the socket into the client library's queue,
// where the notifier would not notice them. The call is queued so that signals are not emitted in
// the middle of the caller's question.
void X11ClientWatcher::readEventsSoon() {
    QMetaObject::invokeMethod(this, &X11ClientWatcher::readEvents, Qt::QueuedConnection);
}

} // namespace kelvane
