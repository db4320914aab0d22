// A private X desktop for one test or benchmark process: its own Xvfb (display number chosen by
// the server itself through -displayfd), an openbox window manager, real client windows in child
// processes, and the small X operations tests need to set up and inspect that desktop.
#pragma once

#include "test_processes.hpp"

#include <xcb/xcb.h>

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::test {

// What the test client process is to create; each field maps to one of its arguments.
struct TestWindowSpec {
    int count = 1; // windows in the one process, titled "title 1", "title 2", ...
    std::string instance = "kelvane-test";
    std::string windowClass = "KelvaneTest";
    bool noClass = false;
    std::string title = "Test window";
    bool noNetName = false; // only WM_NAME
    int x = 100, y = 100, width = 400, height = 300;
    std::string type = "normal";     // "none" leaves the type unset
    std::vector<std::string> states; // initial _NET_WM_STATE_* suffixes: "fullscreen", ...
    bool iconic = false;             // mapped minimised
    std::optional<long> desktop;     // 0xFFFFFFFF for all desktops
    std::optional<long> pid;         // _NET_WM_PID to claim; default the client's own
    bool noPid = false;
    bool overTCP = false; // connects over TCP (needs a session listening there)
    std::string gtkID;
    std::string kdeFile;
};

struct TestClient {
    pid_t pid = -1;
    int input = -1; // closing it ends the client
    std::vector<xcb_window_t> windows;
};

class X11TestSession {
public:
    struct Options {
        int width = 2560;
        int height = 1440;
        bool windowManager = true;
        bool listenTCP = false; // also on TCP, for clients the server cannot name
        // Which EWMH window manager: "openbox", or another started by its bare name ("fluxbox").
        std::string windowManagerName = "openbox";
        // A configuration file of the window manager's own, written into the session's home and
        // named to it (i3 has to have one, or it asks the user for one); empty: its default.
        std::string windowManagerConfig;
        // xrandr arguments run, one command each, before the window manager starts, so that it
        // learns those monitors at its start (RandR monitors set later announce nothing).
        std::vector<std::vector<std::string>> monitorsFirst;
        // A fixed display number to start looking from, for a session that must get the same
        // number back after a restart; by default the server picks the lowest free one.
        std::optional<int> displayNumberFrom;
    };

    // What a session with the default window manager runs: Xvfb and openbox.
    static std::vector<Tool> tools();

    // Starts Xvfb and, when asked, openbox, and waits until the window manager runs. Null with
    // `error` set when that does not happen.
    static std::unique_ptr<X11TestSession> start(const Options& options, std::string& error);
    static std::unique_ptr<X11TestSession> start(std::string& error) {
        return start(Options{}, error);
    }
    ~X11TestSession();

    X11TestSession(const X11TestSession&) = delete;
    X11TestSession& operator=(const X11TestSession&) = delete;

    const std::string& displayName() const { return displayName_; }
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }
    pid_t windowManagerPID() const { return windowManager_; }

    // Client windows in a child process; waits until the window manager manages all of them
    // (or, without one, until they exist). The windows are empty when that does not happen.
    TestClient spawn(const TestWindowSpec& spec);
    // A real xterm with that class and title; its one window once managed.
    TestClient spawnXterm(const std::string& windowClass, const std::string& title);
    // Any real program whose window has that WM_CLASS class; its window once managed. Its
    // standard input is `inputFrom` (-1: /dev/null).
    TestClient spawnApplication(const std::vector<std::string>& argv,
                                const std::string& windowClass, int inputFrom = -1);
    // A window of this very process (on the session's own connection) with that class and title,
    // once managed; none when that does not happen. It lives as long as the session.
    std::optional<xcb_window_t> createOwnWindow(const std::string& windowClass,
                                                const std::string& title);
    // Ends the client and waits until its windows are gone from the window manager's list.
    void stop(TestClient& client);

    // Runs a program (xrandr, wmctrl, ...) on this display; its exit status, or -1.
    int run(const std::vector<std::string>& argv);
    // The same, with what it wrote to its standard output.
    int run(const std::vector<std::string>& argv, std::string& output);

    // Polls until the condition holds; false after the timeout.
    static bool waitFor(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));

    xcb_atom_t atom(const std::string& name);
    void setProperty(xcb_window_t window, const std::string& name, xcb_atom_t type, int format,
                     const void* data, std::uint32_t items);
    void setTextProperty(xcb_window_t window, const std::string& name, const std::string& type,
                         const std::string& bytes);
    void deleteProperty(xcb_window_t window, const std::string& name);
    // The 32-bit items of a property of any type.
    std::vector<std::uint32_t> cardinals(xcb_window_t window, const std::string& name);

    std::vector<xcb_window_t> clientList();
    // The window manager's frame around the client (its top-level ancestor) in root
    // coordinates: x, y, width, height. Read independently of Kelvane's own code.
    std::optional<std::vector<int>> frameOf(xcb_window_t client);
    // Moves a window's frame the way a window manager would after a display went away.
    void placeFrame(xcb_window_t client, int x, int y);
    // Asks the window manager for a new size of the client, as a pager does.
    void resizeClient(xcb_window_t client, int width, int height);

    // Ends the X server (and the window manager), as when the display goes away, and starts it
    // again on the same display number.
    void stopServer();
    bool restartServer(std::string& error);

    // Shows that desktop as its users switch on this window manager; whether the root names it
    // current within a few seconds.
    bool switchToDesktop(std::uint32_t desktop);
    // EWMH requests, as a pager sends them.
    void sendToDesktop(xcb_window_t window, std::uint32_t desktop);
    void iconify(xcb_window_t window);
    // Shown, raised and focused, as a task bar does (it comes back from being minimised).
    void activate(xcb_window_t window);
    void maximize(xcb_window_t window);
    void unmaximize(xcb_window_t window);
    // Whether _NET_WM_STATE holds _NET_WM_STATE_<state>, e.g. "MAXIMIZED_VERT".
    bool hasState(xcb_window_t window, const std::string& state);
    void sync();

    // From this call on, the move requests (_NET_MOVERESIZE_WINDOW) any client sends to the
    // window manager are counted, on a connection of their own; how many named that window.
    bool countMoveRequests();
    int moveRequestsTo(xcb_window_t window);

private:
    X11TestSession() = default;
    bool startWindowManager(std::string& error);
    bool launchServerOn(int number);
    void clientMessage(xcb_window_t window, const std::string& type,
                       std::initializer_list<std::uint32_t> data);
    bool managed(const std::vector<xcb_window_t>& windows);

    std::string displayName_;
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    bool withWindowManager_ = true;
    std::string screenSize_;
    std::string windowManagerName_ = "openbox";
    std::string windowManagerConfig_;
    xcb_connection_t* requestWatch_ = nullptr;
    xcb_atom_t moveRequest_ = XCB_ATOM_NONE;
    std::vector<xcb_window_t> movesSeen_;
    int displayNumber_ = -1;
    std::string home_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    std::vector<TestClient> clients_;
};

} // namespace kelvane::test
