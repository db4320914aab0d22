// A small X client for tests, benchmarks and the demo: it creates real top-level windows with the
// class, title, type, states, desktop and pid it is told, maps them, prints each window id on a
// line, and keeps them until its standard input closes.
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// With no arguments this gives one ordinary window at 100,100, sized 400x300, that carries a
// class, both title properties and a pid. The `no...` flags leave a property off altogether, which
// is a different case from setting it to an empty value.
struct Arguments {
    int count = 1;
    std::string instance = "kelvane-test";
    std::string windowClass = "KelvaneTest";
    bool noClass = false;
    std::string title = "Test window";
    bool noNetName = false;
    int x = 100, y = 100, width = 400, height = 300;
    std::string type = "normal";
    std::vector<std::string> states;
    bool iconic = false;
    // Unset means no `_NET_WM_DESKTOP` is written, so the choice is left to the window manager.
    std::optional<long> desktop;
    // Unset means the client's own process id is announced; a value here lets a window claim
    // another process.
    std::optional<long> pid;
    bool noPid = false;
    std::string gtkID;
    std::string kdeFile;
};

// Writes `rest` only on a match; "--title=" alone matches and leaves it empty.
bool startsWith(const std::string& s, const char* prefix, std::string& rest) {
    const std::size_t n = std::strlen(prefix);
    if (s.compare(0, n, prefix) != 0) {
        return false;
    }
    rest = s.substr(n);
    return true;
}

// Fills `a` from the command line and returns false for an unknown argument, a geometry that does
// not fit or a count below one; main then ends with status 2. A repeated option overwrites the
// earlier value, except `--state=`, which adds one.
bool parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string v;
        if (startsWith(arg, "--count=", v)) {
            a.count = std::atoi(v.c_str());
        } else if (startsWith(arg, "--instance=", v)) {
            a.instance = v;
        } else if (startsWith(arg, "--class=", v)) {
            a.windowClass = v;
        } else if (arg == "--no-class") {
            a.noClass = true;
        } else if (startsWith(arg, "--title=", v)) {
            a.title = v;
        } else if (arg == "--no-net-name") {
            a.noNetName = true;
        } else if (startsWith(arg, "--geometry=", v)) {
            // The sign belongs to each offset, so "400x300+100-20" gives width 400, height 300, x
            // 100 and y -20. A minus is a plain negative coordinate here, not a distance from the
            // far edge as in usual X geometry strings.
            if (std::sscanf(v.c_str(), "%dx%d%d%d", &a.width, &a.height, &a.x, &a.y) != 4) {
                return false;
            }
        } else if (startsWith(arg, "--type=", v)) {
            a.type = v;
        } else if (startsWith(arg, "--state=", v)) {
            a.states.push_back(v);
        } else if (arg == "--iconic") {
            a.iconic = true;
        } else if (startsWith(arg, "--desktop=", v)) {
            // 0xFFFFFFFF is the EWMH value for a window shown on all desktops.
            a.desktop = v == "all" ? 0xFFFFFFFFL : std::atol(v.c_str());
        } else if (startsWith(arg, "--pid=", v)) {
            a.pid = std::atol(v.c_str());
        } else if (arg == "--no-pid") {
            a.noPid = true;
        } else if (startsWith(arg, "--gtk-id=", v)) {
            a.gtkID = v;
        } else if (startsWith(arg, "--kde-file=", v)) {
            a.kdeFile = v;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
            return false;
        }
    }
    // atoi turns text that is no number into 0, so "--count=abc" is refused here too.
    return a.count > 0;
}

// Creates the atom if the server does not know it yet, and gives 0 when no reply comes. Each call
// waits for one round trip.
xcb_atom_t atom(xcb_connection_t* c, const std::string& name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
}

// Sends the length in bytes without a terminator, so embedded NULs survive; WM_CLASS depends on
// that.
void setText(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type,
             const std::string& text) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, name, type, 8,
                        static_cast<uint32_t>(text.size()), text.data());
}

} // namespace

// Exit status is 2 for bad arguments, 1 without a display, and 0 once standard input has closed.
int main(int argc, char** argv) {
    Arguments a;
    if (!parse(argc, argv, a)) {
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot connect\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t netPid = atom(c, "_NET_WM_PID");
    const xcb_atom_t netType = atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t netState = atom(c, "_NET_WM_STATE");
    const xcb_atom_t netDesktop = atom(c, "_NET_WM_DESKTOP");

    std::vector<xcb_window_t> windows;
    for (int i = 0; i < a.count; ++i) {
        const xcb_window_t w = xcb_generate_id(c);
        const std::uint32_t values[] = {screen->white_pixel};
        // Windows cascade by 10 pixels and start over after twenty: from x 100, the twentieth is
        // at 290 and the twenty-first at 100 again.
        const int x = a.x + (i % 20) * 10, y = a.y + (i % 20) * 10;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, static_cast<int16_t>(x),
                          static_cast<int16_t>(y), static_cast<uint16_t>(a.width),
                          static_cast<uint16_t>(a.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL, values);
        // Several windows are numbered from 1 ("Test window 1", "Test window 2"); a single one
        // keeps its title unchanged.
        const std::string title = a.count == 1 ? a.title : a.title + " " + std::to_string(i + 1);
        setText(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title);
        if (!a.noNetName) {
            setText(c, w, netName, utf8, title);
        }
        if (!a.noClass) {
            // WM_CLASS is two NUL-terminated strings, instance first. The NULs are added as
            // characters because a "\0" literal would append nothing; the defaults give 12 + 1 +
            // 11 + 1 = 25 bytes.
            const std::string cls = a.instance + '\0' + a.windowClass + '\0';
            setText(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, cls);
        }
        if (!a.noPid) {
            const std::uint32_t pid = static_cast<std::uint32_t>(a.pid.value_or(getpid()));
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netPid, XCB_ATOM_CARDINAL, 32, 1,
                                &pid);
        }
        if (a.type != "none") {
            // "dialog" becomes `_NET_WM_WINDOW_TYPE_DIALOG`; "none" leaves the property off. The
            // cast to unsigned char is needed because toupper is undefined for negative values.
            std::string name = "_NET_WM_WINDOW_TYPE_";
            for (const char ch : a.type) {
                name += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            const xcb_atom_t type = atom(c, name);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netType, XCB_ATOM_ATOM, 32, 1, &type);
        }
        // Initial states are written as a property, which EWMH allows only before the window is
        // mapped; later changes go through the window manager.
        std::vector<xcb_atom_t> states;
        for (const std::string& s : a.states) {
            std::string name = "_NET_WM_STATE_";
            for (const char ch : s) {
                name += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            states.push_back(atom(c, name));
        }
        if (!states.empty()) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netState, XCB_ATOM_ATOM, 32,
                                static_cast<uint32_t>(states.size()), states.data());
        }
        if (a.desktop) {
            const std::uint32_t desktop = static_cast<std::uint32_t>(*a.desktop);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netDesktop, XCB_ATOM_CARDINAL, 32, 1,
                                &desktop);
        }
        if (!a.gtkID.empty()) {
            setText(c, w, atom(c, "_GTK_APPLICATION_ID"), utf8, a.gtkID);
        }
        if (!a.kdeFile.empty()) {
            setText(c, w, atom(c, "_KDE_NET_WM_DESKTOP_FILE"), utf8, a.kdeFile);
        }
        // User-given position and size, so the window manager places the window where told.
        xcb_size_hints_t size{};
        xcb_icccm_size_hints_set_position(&size, 1, x, y);
        xcb_icccm_size_hints_set_size(&size, 1, a.width, a.height);
        xcb_icccm_set_wm_normal_hints(c, w, &size);
        xcb_icccm_wm_hints_t hints{};
        xcb_icccm_wm_hints_set_input(&hints, 1);
        if (a.iconic) {
            xcb_icccm_wm_hints_set_iconic(&hints);
        } else {
            xcb_icccm_wm_hints_set_normal(&hints);
        }
        xcb_icccm_set_wm_hints(c, w, &hints);
        // Mapped last, so that the window manager finds every property in place when it first
        // looks at the window.
        xcb_map_window(c, w);
        windows.push_back(w);
    }
    xcb_flush(c);
    // The reply comes only after the server has handled all earlier requests, so each id printed
    // below names a window that exists.
    xcb_get_input_focus_reply_t* sync =
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    std::free(sync);
    for (const xcb_window_t w : windows) {
        std::printf("%u\n", w);
    }
    // Standard output is fully buffered on a pipe; without the flush the reader would wait for ids
    // while this process waits for its input to close.
    std::fflush(stdout);

    // Keep the windows until told to go; the connection stays open all along.
    char buffer[256];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    // Closing the connection makes the server destroy the windows.
    xcb_disconnect(c);
    return 0;
}
