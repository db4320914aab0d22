// Kelvane's own small XCB connection for what the shell watches on X11: RandR screen changes,
// the current desktop (_NET_CURRENT_DESKTOP) and the client list (_NET_CLIENT_LIST), read as
// events through a socket notifier on the main thread, and the running applications behind
// the client list. Independent of Qt's platform plugin, so it works under any of them.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvane {

// One client of the window manager, as far as the application list needs it.
struct X11Client {
    xcb_window_t window = 0;
    std::optional<qint32> pid;
    QString applicationID; // _GTK_APPLICATION_ID, else _KDE_NET_WM_DESKTOP_FILE, else class
    bool normal = true;    // window type normal or unset
};

class X11ClientWatcher : public QObject {
    Q_OBJECT
public:
    // Empty: the DISPLAY variable.
    explicit X11ClientWatcher(QString displayName = {}, QObject* parent = nullptr);
    ~X11ClientWatcher() override;

    // Connects when not connected; true when a connection is open afterwards.
    bool ensureConnected();
    bool isConnected() const { return connection_ != nullptr; }

    // The managed clients, in client-list order; empty without a connection.
    std::vector<X11Client> clients();

signals:
    void screensChanged();
    void currentDesktopChanged();
    // The client list gained (launched) or lost (terminated) windows.
    void clientsAdded();
    void clientsRemoved();

private:
    void connectToServer();
    void disconnectFromServer();
    void readEvents();
    void handleEvents();
    std::vector<xcb_window_t> clientList();
    void compareClientList();

    QString displayName_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t randrFirstEvent_ = 0;
    bool hasRandr_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<xcb_window_t> knownClients_; // sorted
    // What each listed client told about itself when first read: a client's pid, application
    // id and type are set before it is mapped and stay, so only new clients are asked. Entries
    // go with their window from the list, before the server can hand its id out again.
    std::unordered_map<xcb_window_t, X11Client> clientCache_;
    // Listed ids the server says are no window: absent, and not asked about again.
    std::unordered_set<xcb_window_t> notWindows_;

    struct Atoms {
        xcb_atom_t clientList = 0;
        xcb_atom_t currentDesktop = 0;
        xcb_atom_t pid = 0;
        xcb_atom_t gtkApplicationID = 0;
        xcb_atom_t kdeDesktopFile = 0;
        xcb_atom_t windowType = 0;
        xcb_atom_t windowTypeNormal = 0;
        xcb_atom_t utf8String = 0;
    } atoms_;
};

} // namespace kelvane
