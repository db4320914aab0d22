// The socket-notifier glue between the main thread's event loop and KelvaneX11's watch on the
// display: it waits for the watcher's connection to become readable and turns what changed
// into signals. Independent of Qt's platform plugin, so it works under any of them.
#pragma once

#include "kelvane/x11/x11_event_watcher.hpp"

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>
#include <vector>

namespace kelvane {

class X11ClientWatcher : public QObject {
    Q_OBJECT
public:
    // Empty: the DISPLAY variable.
    explicit X11ClientWatcher(const QString& displayName = {}, QObject* parent = nullptr);
    ~X11ClientWatcher() override;

    // Connects when not connected; true when a connection is open afterwards.
    bool ensureConnected();
    bool isConnected() const { return watcher_.isConnected(); }

    // The managed clients, in client-list order; empty without a connection.
    std::vector<X11Application> clients();
    // Whether an EWMH window manager runs, from the open connection.
    bool isTrusted();

signals:
    void screensChanged();
    void currentDesktopChanged();
    // The client list gained (launched) or lost (terminated) windows.
    void clientsAdded();
    void clientsRemoved();

private:
    void followDescriptor();
    void readEvents();
    // After a call that read replies: events that came with them are not announced again.
    void readEventsSoon();

    X11EventWatcher watcher_;
    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace kelvane
