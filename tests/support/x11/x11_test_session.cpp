/*
 * Runs a private Xvfb and, if asked, a window manager, and lets tests drive both over one xcb
 * connection. Starting goes from temporary home to server, connection, monitors and window
 * manager. Client programs run as child processes recorded in `clients_`, and are ended by `stop`,
 * `stopServer` or the destructor. `sync` only shows that the server has handled a request; what
 * the window manager does with it comes later, so its effects are polled for with `waitFor`. Most
 * calls use `connection_` and `root_` and need a running server: after `stopServer`,
 * `restartServer` comes first.
 */
#include "x11_test_session.hpp"
#include "test_processes.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace kelvane::test {

// Pairs of program and Debian package, checked by the fixture before a session starts. The xterm,
// xrandr and xdotool that some calls run are not in this list.
std::vector<Tool> X11TestSession::tools() {
    return {{"Xvfb", "xvfb"}, {"openbox", "openbox"}};
}

// Returns null with `error` set when a step fails. The session object exists from the first line,
// so an early return destroys it and its destructor ends whatever was already started and removes
// the home.
std::unique_ptr<X11TestSession> X11TestSession::start(const Options& options, std::string& error) {
    std::unique_ptr<X11TestSession> s(new X11TestSession());
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char home[] = "/tmp/kelvane-x11-XXXXXX";
    if (mkdtemp(home) == nullptr) {
        error = "cannot make a temporary home";
        return nullptr;
    }
    s->home_ = home;

    s->screenSize_ = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    if (options.displayNumberFrom) {
        bool started = false;
        // Tries up to fifty numbers in turn: from 90, that is :90 to :139. The first server that
        // comes up also sets the connection, root and display name.
        for (int n = *options.displayNumberFrom; !started && n < *options.displayNumberFrom + 50;
             ++n) {
            started = s->launchServerOn(n);
        }
        if (!started) {
            error = "Xvfb did not start on a display from :" +
                    std::to_string(*options.displayNumberFrom);
            return nullptr;
        }
    } else {
        // Here the server picks a free display number itself and reports it through this pipe.
        int displayPipe[2];
        if (pipe2(displayPipe, O_CLOEXEC) != 0) {
            error = "cannot make a pipe";
            return nullptr;
        }
        Spawn server;
        // Over TCP only when asked: a client connected so is one the server cannot name.
        server.argv = {"Xvfb",
                       "-displayfd",
                       "3",
                       "-screen",
                       "0",
                       s->screenSize_,
                       options.listenTCP ? "-listen" : "-nolisten",
                       "tcp",
                       "-noreset"};
        // Has to agree with the 3 given after `-displayfd` above.
        server.fd3 = displayPipe[1];
        s->server_ = spawnProcess(server);
        // The parent's copy of the write end must be closed, or a server that dies early would
        // give no end of file and the read below would last its full twenty seconds.
        close(displayPipe[1]);
        const auto number = readLines(displayPipe[0], 1, std::chrono::seconds(20));
        close(displayPipe[0]);
        if (s->server_ < 0 || number.empty() || number[0].empty()) {
            error = "Xvfb did not start";
            return nullptr;
        }
        s->displayNumber_ = std::stoi(number[0]);
        s->displayName_ = ":" + number[0];
        s->connection_ = xcb_connect(s->displayName_.c_str(), nullptr);
        if (xcb_connection_has_error(s->connection_)) {
            error = "cannot connect to " + s->displayName_;
            return nullptr;
        }
        s->root_ = xcb_setup_roots_iterator(xcb_get_setup(s->connection_)).data->root;
    }

    // Each entry is one xrandr argument list, run in order. This comes before the window manager
    // so that it starts with the final monitor layout.
    for (const std::vector<std::string>& command : options.monitorsFirst) {
        std::vector<std::string> argv = {"xrandr"};
        argv.insert(argv.end(), command.begin(), command.end());
        if (s->run(argv) != 0) {
            error = "xrandr could not set up the monitors";
            return nullptr;
        }
    }
    // Kept in the session because `restartServer` starts the window manager again without the
    // options.
    s->withWindowManager_ = options.windowManager;
    s->windowManagerName_ = options.windowManagerName;
    s->windowManagerConfig_ = options.windowManagerConfig;
    if (options.windowManager && !s->startWindowManager(error)) {
        return nullptr;
    }
    return s;
}

// Starts the configured window manager and returns true once it manages a probe window. Needs an
// open `connection_` and a valid `root_`.
bool X11TestSession::startWindowManager(std::string& error) {
    Spawn wm;
    if (windowManagerName_ == "openbox") {
        wm.argv = {"openbox", "--sm-disable"};
    } else {
        wm.argv = {windowManagerName_};
    }
    if (!windowManagerConfig_.empty()) {
        const std::string path = home_ + "/window-manager-config";
        // The unnamed stream is destroyed at the end of this statement, so the file is complete
        // and closed before the window manager starts.
        std::ofstream(path) << windowManagerConfig_;
        wm.argv.insert(wm.argv.end(), {windowManagerName_ == "fvwm3" ? "-f" : "-c", path});
    }
    // The temporary home keeps the user's own window manager configuration out of the tests.
    wm.environment = {"DISPLAY=" + displayName_, "HOME=" + home_,
                      "XDG_CONFIG_HOME=" + home_ + "/.config"};
    windowManager_ = spawnProcess(wm);
    // The check window appears before openbox manages anything: wait until it manages a probe.
    const xcb_window_t probe = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection_, probe);
    sync();
    const bool running = waitFor([&] { return managed({probe}); });
    xcb_destroy_window(connection_, probe);
    sync();
    // Waits for the probe to leave the client list, so that a test does not find it among its own
    // windows.
    waitFor([&] {
        const auto list = clientList();
        return std::find(list.begin(), list.end(), probe) == list.end();
    });
    // Judged only after the probe is destroyed, so a failed start does not leave it behind either.
    if (windowManager_ < 0 || !running) {
        error = windowManagerName_ + " did not start on " + displayName_;
        return false;
    }
    return true;
}

// Ends the clients, the connection, the window manager and the server, in that order, but keeps
// the home, display number and window manager settings for `restartServer`.
void X11TestSession::stopServer() {
    for (TestClient& client : clients_) {
        if (client.input >= 0) {
            close(client.input);
        }
        endProcess(client.pid);
        client = {};
    }
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
        // Null marks the server as gone: `stop` then asks for no client list, and `launchServerOn`
        // can tell whether a new connection was made.
        connection_ = nullptr;
    }
    endProcess(windowManager_);
    windowManager_ = -1;
    endProcess(server_);
    server_ = -1;
}

// Tries one display number. Success sets the connection, root, display number and name together;
// failure leaves `server_` at -1, so the caller can try the next number.
bool X11TestSession::launchServerOn(int number) {
    // Built by appending: GCC 12 at -O3 warns wrongly about `":" + std::to_string(n)`.
    std::string name = ":";
    name += std::to_string(number);
    std::string lock = "/tmp/.X";
    lock += std::to_string(number);
    lock += "-lock";
    Spawn server;
    // With `-noreset` the server keeps its state when the last client disconnects, instead of
    // starting afresh.
    server.argv = {"Xvfb", name, "-screen", "0", screenSize_, "-nolisten", "tcp", "-noreset"};
    server_ = spawnProcess(server);
    if (server_ < 0) {
        return false;
    }
    // Ours once the lock file names our server and it answers; another server that holds the
    // number makes ours exit at once.
    const bool up = waitFor([&] {
        // An exited server is reaped here and its pid forgotten. Returning true ends the wait at
        // once instead of using up the timeout; the test after the wait sees `server_` below 0 and
        // reports failure.
        if (waitpid(server_, nullptr, WNOHANG) == server_) {
            server_ = -1;
            return true;
        }
        std::ifstream file(lock);
        long owner = 0;
        // The lock file holds the owner's pid padded with spaces, which the extraction skips. A
        // different pid means the number belongs to another server, so connecting now would reach
        // the wrong one.
        if (!(file >> owner) || owner != server_) {
            return false;
        }
        xcb_connection_t* c = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(c) != 0) {
            // xcb_connect returns an object even on failure, and it has to be released on each
            // failed attempt.
            xcb_disconnect(c);
            return false;
        }
        connection_ = c;
        return true;
    });
    if (!up || server_ < 0 || connection_ == nullptr) {
        endProcess(server_);
        server_ = -1;
        return false;
    }
    displayNumber_ = number;
    displayName_ = name;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    return true;
}

// Brings the server back on the same display number, so the name clients were given stays valid.
// Call it after `stopServer`, since a running server would still hold the number. The
// `monitorsFirst` commands are not run again.
bool X11TestSession::restartServer(std::string& error) {
    if (!launchServerOn(displayNumber_)) {
        error = "Xvfb did not start again on " + displayName_;
        return false;
    }
    return !withWindowManager_ || startWindowManager(error);
}

X11TestSession::~X11TestSession() {
    if (requestWatch_ != nullptr) {
        xcb_disconnect(requestWatch_);
    }
    for (TestClient& client : clients_) {
        if (client.input >= 0) {
            close(client.input);
        }
        endProcess(client.pid);
    }
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
    // The processes are ended before the home is removed, as they may still write there.
    endProcess(windowManager_);
    endProcess(server_);
    if (!home_.empty()) {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
}

// Starts the test client and waits for its window ids, then for the window manager to manage them.
// The options written here must match those its `parse` accepts. Empty `windows` in the result
// means failure.
TestClient X11TestSession::spawn(const TestWindowSpec& w) {
    Spawn s;
    s.argv = {KELVANE_X11_TEST_CLIENT,
              "--count=" + std::to_string(w.count),
              "--instance=" + w.instance,
              "--class=" + w.windowClass,
              "--title=" + w.title,
              "--geometry=" + std::to_string(w.width) + "x" + std::to_string(w.height) + "+" +
                  std::to_string(w.x) + "+" + std::to_string(w.y),
              "--type=" + w.type};
    if (w.noClass) {
        s.argv.push_back("--no-class");
    }
    if (w.noNetName) {
        s.argv.push_back("--no-net-name");
    }
    for (const std::string& state : w.states) {
        s.argv.push_back("--state=" + state);
    }
    if (w.iconic) {
        s.argv.push_back("--iconic");
    }
    if (w.desktop) {
        s.argv.push_back("--desktop=" + std::to_string(*w.desktop));
    }
    if (w.pid) {
        s.argv.push_back("--pid=" + std::to_string(*w.pid));
    }
    if (w.noPid) {
        s.argv.push_back("--no-pid");
    }
    if (!w.gtkID.empty()) {
        s.argv.push_back("--gtk-id=" + w.gtkID);
    }
    if (!w.kdeFile.empty()) {
        s.argv.push_back("--kde-file=" + w.kdeFile);
    }
    // As a client on another machine would connect: over the network.
    s.environment = {"DISPLAY=" + (w.overTCP ? "localhost" + displayName_ : displayName_)};
    s.keepErrors = true;
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        return {};
    }
    s.input = in[0];
    s.output = out[1];
    TestClient client;
    client.pid = spawnProcess(s);
    // The client lives until this end closes. O_CLOEXEC matters here: a later child that inherited
    // a copy would keep the client's input open after `stop` has closed it.
    client.input = in[1];
    close(in[0]);
    // Leaves the client as the only writer, so its early death ends the read below instead of
    // letting it time out.
    close(out[1]);
    for (const std::string& line :
         readLines(out[0], static_cast<std::size_t>(w.count), std::chrono::seconds(20))) {
        client.windows.push_back(static_cast<xcb_window_t>(std::stoul(line)));
    }
    close(out[0]);
    // Recorded before the checks, so a client that failed them is still ended with the session.
    clients_.push_back(client);
    if (client.windows.size() != static_cast<std::size_t>(w.count) ||
        (withWindowManager_ && !waitFor([&] { return managed(client.windows); }))) {
        client.windows.clear();
    }
    return client;
}

// The window belongs to the session's own connection, not to a child process: it is not in
// `clients_`, `stop` does not apply to it, and it lasts until that connection closes. Gives
// nullopt if the window manager does not take it up in time.
std::optional<xcb_window_t> X11TestSession::createOwnWindow(const std::string& windowClass,
                                                            const std::string& title) {
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 100, 100, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    // Each NUL is built as a one-character string because a "\0" literal would add nothing; "Foo"
    // gives own, NUL, Foo, NUL.
    const std::string cls = "own" + std::string(1, '\0') + windowClass + std::string(1, '\0');
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(cls.size()), cls.data());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"),
                        atom("UTF8_STRING"), 8, static_cast<std::uint32_t>(title.size()),
                        title.data());
    xcb_map_window(connection_, window);
    sync();
    if (withWindowManager_ && !waitFor([&] { return managed({window}); })) {
        return std::nullopt;
    }
    return window;
}

// cat waits for terminal input, which keeps the xterm open until it is ended.
TestClient X11TestSession::spawnXterm(const std::string& windowClass, const std::string& title) {
    return spawnApplication(
        {"xterm", "-class", windowClass, "-T", title, "-geometry", "80x24+300+200", "-e", "cat"},
        windowClass);
}

// Ordinary programs do not print their window ids, so the window is looked up by class in the
// window manager's client list. That needs a running window manager and a class no open window has
// yet, since the first match is taken.
TestClient X11TestSession::spawnApplication(const std::vector<std::string>& argv,
                                            const std::string& windowClass, int inputFrom) {
    Spawn s;
    s.argv = argv;
    s.environment = {"DISPLAY=" + displayName_, "HOME=" + home_};
    s.input = inputFrom;
    TestClient client;
    client.pid = spawnProcess(s);
    clients_.push_back(client);
    const xcb_atom_t wmClass = XCB_ATOM_WM_CLASS;
    waitFor([&] {
        for (const xcb_window_t w : clientList()) {
            // The length counts 4-byte units, so 64 reads up to 256 bytes.
            const auto cookie =
                xcb_get_property(connection_, 0, w, wmClass, XCB_ATOM_STRING, 0, 64);
            xcb_get_property_reply_t* r = xcb_get_property_reply(connection_, cookie, nullptr);
            // The window may have gone since the list was read; the others are still checked.
            if (r == nullptr) {
                continue;
            }
            const std::string value(static_cast<const char*>(xcb_get_property_value(r)),
                                    static_cast<std::size_t>(xcb_get_property_value_length(r)));
            std::free(r);
            // The NULs on both sides make this match the whole class field: "Foo" matches xterm,
            // NUL, Foo, NUL, but neither class "FooBar" nor an instance named "Foo".
            if (value.find(std::string(1, '\0') + windowClass + '\0') != std::string::npos) {
                client.windows = {w};
                return managed(client.windows);
            }
        }
        return false;
    });
    // Replaces the entry stored before the wait, which had the pid but no windows.
    clients_.back() = client;
    return client;
}

// Ends the client and waits until its windows have left the client list, so the next test starts
// without them. The caller's copy is cleared in either case, and a second call for the same client
// does nothing.
void X11TestSession::stop(TestClient& client) {
    // Only a client still running here is ended: its pid may belong to another process by now.
    const auto known = std::find_if(clients_.begin(), clients_.end(), [&](const TestClient& c) {
        return c.pid > 0 && c.pid == client.pid;
    });
    if (known == clients_.end()) {
        client = {};
        return;
    }
    if (known->input >= 0) {
        close(known->input);
    }
    endProcess(known->pid);
    // Marks the entry as ended: the search above skips pids that are not positive.
    known->pid = -1;
    known->input = -1;
    const auto windows = client.windows;
    waitFor([&] {
        if (!withWindowManager_ || connection_ == nullptr) {
            return true;
        }
        const auto list = clientList();
        for (const xcb_window_t w : windows) {
            if (std::find(list.begin(), list.end(), w) != list.end()) {
                return false;
            }
        }
        return true;
    });
    client = {};
}

int X11TestSession::run(const std::vector<std::string>& argv) {
    std::string ignored;
    return run(argv, ignored);
}

// Returns the exit status, or -1 if the program could not be started or was ended by a signal.
// `output` collects its standard output.
int X11TestSession::run(const std::vector<std::string>& argv, std::string& output) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return -1;
    }
    Spawn s;
    s.argv = argv;
    s.environment = {"DISPLAY=" + displayName_};
    s.output = out[1];
    const pid_t pid = spawnProcess(s);
    // While the parent holds the write end, the read loop below would never see end of file.
    close(out[1]);
    output.clear();
    char buffer[4096];
    ssize_t n = 0;
    // Read to the end before waiting: a program that fills the pipe would block, and waitpid would
    // then not return.
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Checks the condition before the deadline, so it runs at least once even with a zero timeout, and
// a success seen slightly late still counts. A condition that blocks is not interrupted.
bool X11TestSession::waitFor(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

xcb_atom_t X11TestSession::atom(const std::string& name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
        nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

// `items` counts units of `format` bits, not bytes: two 32-bit values are 2 items. The server has
// applied the change on return.
void X11TestSession::setProperty(xcb_window_t window, const std::string& name, xcb_atom_t type,
                                 int format, const void* data, std::uint32_t items) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom(name), type,
                        static_cast<std::uint8_t>(format), items, data);
    sync();
}

// The bytes go out unchanged and unchecked, so a test can also set text that is not valid in the
// named type.
void X11TestSession::setTextProperty(xcb_window_t window, const std::string& name,
                                     const std::string& type, const std::string& bytes) {
    setProperty(window, name, atom(type), 8, bytes.data(),
                static_cast<std::uint32_t>(bytes.size()));
}

void X11TestSession::deleteProperty(xcb_window_t window, const std::string& name) {
    xcb_delete_property(connection_, window, atom(name));
    sync();
}

// Accepts any property type, so it also reads lists of atoms and windows. A property that is
// absent or not in 32-bit format gives an empty list.
std::vector<std::uint32_t> X11TestSession::cardinals(xcb_window_t window, const std::string& name) {
    const auto cookie = xcb_get_property(connection_, 0, window, atom(name),
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 16);
    xcb_get_property_reply_t* r = xcb_get_property_reply(connection_, cookie, nullptr);
    std::vector<std::uint32_t> items;
    if (r != nullptr && r->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        // The length is in bytes: 16 bytes are 4 items.
        items.assign(data, data + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return items;
}

std::vector<xcb_window_t> X11TestSession::clientList() {
    const auto items = cardinals(root_, "_NET_CLIENT_LIST");
    return {items.begin(), items.end()};
}

// Climbs from the client to the ancestor directly below the root, which is the frame if the window
// manager added one and otherwise the client itself. Returns x, y, width and height with the
// border included, or nullopt if a window is gone.
std::optional<std::vector<int>> X11TestSession::frameOf(xcb_window_t client) {
    xcb_window_t window = client;
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
        if (tree == nullptr) {
            return std::nullopt;
        }
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root_) {
            break;
        }
        window = parent;
    }
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (g == nullptr) {
        return std::nullopt;
    }
    // The border lies on both sides: width 400 with border 2 gives 404.
    std::vector<int> frame = {g->x, g->y, g->width + 2 * g->border_width,
                              g->height + 2 * g->border_width};
    std::free(g);
    return frame;
}

// In the flags, 1 is the gravity, bits 8 and 9 say that x and y are given, and 2 << 12 names a
// pager as the source. This only sends the request; the frame moves when the window manager acts
// on it.
void X11TestSession::placeFrame(xcb_window_t client, int x, int y) {
    // North-west gravity: the position is that of the frame's top-left corner.
    clientMessage(client, "_NET_MOVERESIZE_WINDOW",
                  {1u | (1u << 8) | (1u << 9) | (2u << 12), static_cast<std::uint32_t>(x),
                   static_cast<std::uint32_t>(y), 0, 0});
}

// Bits 10 and 11 say that only width and height are given, so the two zeros do not move the
// window. The size is that of the client area, without the frame.
void X11TestSession::resizeClient(xcb_window_t client, int width, int height) {
    clientMessage(client, "_NET_MOVERESIZE_WINDOW",
                  {1u | (1u << 10) | (1u << 11) | (2u << 12), 0, 0,
                   static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)});
}

// Desktops count from 0, so for fvwm3 desktop 0 is Ctrl+F1 and 3 is Ctrl+F4. A custom
// configuration may lack those keys, hence the refusal. True means the root property shows the new
// desktop.
bool X11TestSession::switchToDesktop(std::uint32_t desktop) {
    if (windowManagerName_ == "fvwm3") {
        // fvwm3 1.1 ignores the EWMH request to show another desktop (1.0 honours it); its users
        // switch with its own pager or keys, Ctrl+F1 to F4 in its default configuration.
        if (!windowManagerConfig_.empty() || desktop > 3 ||
            run({"xdotool", "key", "ctrl+F" + std::to_string(desktop + 1)}) != 0) {
            return false;
        }
    } else {
        clientMessage(root_, "_NET_CURRENT_DESKTOP", {desktop, XCB_CURRENT_TIME});
    }
    return waitFor([&] {
        return cardinals(root_, "_NET_CURRENT_DESKTOP") == std::vector<std::uint32_t>{desktop};
    });
}

// The 2 names a pager as the source, as in the other requests here.
void X11TestSession::sendToDesktop(xcb_window_t window, std::uint32_t desktop) {
    clientMessage(window, "_NET_WM_DESKTOP", {desktop, 2});
}

// The leading 1 adds states and a 0, as in `unmaximize`, removes them. Both directions go in one
// message, so the window manager can treat them as one change.
void X11TestSession::maximize(xcb_window_t window) {
    clientMessage(
        window, "_NET_WM_STATE",
        {1, atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2});
}

void X11TestSession::unmaximize(xcb_window_t window) {
    clientMessage(
        window, "_NET_WM_STATE",
        {0, atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2});
}

// `state` is the part after the prefix, in capitals, such as "FULLSCREEN"; it is not converted as
// the test client does with `--state=`.
bool X11TestSession::hasState(xcb_window_t window, const std::string& state) {
    const auto states = cardinals(window, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), atom("_NET_WM_STATE_" + state)) != states.end();
}

// Source 2 presents this as a pager's request, made for the user; window managers may refuse focus
// to a request from an application.
void X11TestSession::activate(xcb_window_t window) {
    clientMessage(window, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0});
}

void X11TestSession::iconify(xcb_window_t window) {
    clientMessage(window, "WM_CHANGE_STATE", {3}); // IconicState
}

// The server handles one connection's requests in order, so this reply proves the earlier ones are
// done. It says nothing about the window manager, which has its own connection.
void X11TestSession::sync() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// Sends the message to the root, where the window manager listens, with `window` naming its
// subject. `data` may hold at most five values; the rest stay zero.
void X11TestSession::clientMessage(xcb_window_t window, const std::string& type,
                                   std::initializer_list<std::uint32_t> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(type);
    std::size_t i = 0;
    for (const std::uint32_t d : data) {
        event.data.data32[i++] = d;
    }
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    sync();
}

// Starts the record that `moveRequestsTo` reads; requests sent before this call are not counted. A
// second connection keeps these events out of the main one's queue.
bool X11TestSession::countMoveRequests() {
    requestWatch_ = xcb_connect(displayName_.c_str(), nullptr);
    if (xcb_connection_has_error(requestWatch_) != 0) {
        return false;
    }
    // Requests go to the root with the substructure masks; anyone may listen for the notify one.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(requestWatch_, root_, XCB_CW_EVENT_MASK, &mask);
    moveRequest_ = atom("_NET_MOVERESIZE_WINDOW");
    // Makes sure the event selection is in force before the caller goes on.
    std::free(
        xcb_get_input_focus_reply(requestWatch_, xcb_get_input_focus(requestWatch_), nullptr));
    return true;
}

// Number of move or resize requests for `window` since counting began, or 0 if it never did.
int X11TestSession::moveRequestsTo(xcb_window_t window) {
    if (requestWatch_ == nullptr) {
        return 0;
    }
    // Events the server sent before this reply are already queued when it arrives, so the loop
    // below finds them without waiting.
    std::free(
        xcb_get_input_focus_reply(requestWatch_, xcb_get_input_focus(requestWatch_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(requestWatch_)) {
        // The top bit marks events sent by a client, so a client message arrives as 33 + 128 =
        // 161; the mask gives 33 back.
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == moveRequest_) {
                // Polling takes events off the queue, so those for other windows are kept too, for
                // later calls that ask about them.
                movesSeen_.push_back(message->window);
            }
        }
        std::free(event);
    }
    return static_cast<int>(std::count(movesSeen_.begin(), movesSeen_.end(), window));
}

// True when all the windows are in the client list and, where the window manager announces frame
// extents, have their four values (left, right, top, bottom). The second test waits for the frame
// as well as the listing. An empty list of windows gives true.
bool X11TestSession::managed(const std::vector<xcb_window_t>& windows) {
    const auto list = clientList();
    // A window manager that draws no frame extents (i3) never sets them.
    const auto supported = cardinals(root_, "_NET_SUPPORTED");
    const bool extents = std::find(supported.begin(), supported.end(),
                                   atom("_NET_FRAME_EXTENTS")) != supported.end();
    for (const xcb_window_t w : windows) {
        if (std::find(list.begin(), list.end(), w) == list.end() ||
            (extents && cardinals(w, "_NET_FRAME_EXTENTS").size() != 4)) {
            return false;
        }
    }
    return true;
}

} // namespace kelvane::test
