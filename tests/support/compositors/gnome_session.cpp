/*
 * Runs gnome-shell headless on private buses and steers it through gdbus processes whose first
 * output line is compared as text. start() depends on its order: the folder and session bus come
 * first, then the system bus, the shell's version, the extension and settings files, the shell
 * itself, and last the wait for its bus name and the closing of its overview. A step that fails
 * returns null, and the destructors clear away what had been made by then. Later changes to
 * monitors or the extension act on the running shell.
 */
#include "gnome_session.hpp"

#include "test_processes.hpp"

#include "kelvane/agent/gnome_extension.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

namespace kelvane::test {
namespace {

// /proc/self/exe is a link to the running program, and canonical gives the real path behind it. On
// failure the result is an empty string, as the error_code form does not throw.
std::string ownExecutable() {
    std::error_code error;
    return std::filesystem::canonical("/proc/self/exe", error).string();
}

} // namespace

std::vector<Tool> GnomeSession::tools() {
    std::vector<Tool> tools = PrivateSessionBus::tools();
    tools.push_back({"gnome-shell", "gnome-shell"});
    tools.push_back({"gdbus", "libglib2.0-bin"});
    return tools;
}

std::vector<Tool> GnomeSession::toolsBeside() {
    return {{"gdbus", "libglib2.0-bin"}};
}

std::unique_ptr<GnomeSession>
GnomeSession::start(std::string& error, const std::string& kelvaneExecutable, Release release) {
    std::unique_ptr<GnomeSession> s(new GnomeSession());
    if (!s->prepare("gnome", release, error)) {
        return nullptr;
    }
    // The shell wants a system bus (for logind, accounts and the like); an empty one serves.
    s->systemBus_ = PrivateSessionBus::start(error);
    if (!s->systemBus_) {
        return nullptr;
    }
    // "GNOME Shell 43.9"
    const std::string version = firstLineOf(s->fromRelease({"gnome-shell", "--version"}), {});
    // The version was asked through fromRelease, so it belongs to the shell that will run here and
    // not to another one on the machine. shellMajor_ must be set before reinstallExtension, which
    // passes it on to the installer.
    s->shellMajor_ = gnomeShellMajorFromVersionOutput(version);
    if (!s->reinstallExtension(kelvaneExecutable)) {
        error = "cannot install the extension for GNOME Shell " + version;
        return nullptr;
    }
    // GSETTINGS_BACKEND=keyfile, set for the shell below, makes it read its settings from this
    // place under XDG_CONFIG_HOME. The stream is a temporary, so the file is flushed and closed at
    // the end of its statement, before the shell starts.
    const std::string settings = s->configHome() + "/glib-2.0/settings";
    std::filesystem::create_directories(settings);
    std::ofstream(settings + "/keyfile")
        << "[org/gnome/shell]\nenabled-extensions=['" << gnomeExtensionUUID
        << "']\n"
        // Three workspaces that stay, for the tests that send windows to other ones.
        << "[org/gnome/mutter]\ndynamic-workspaces=false\n"
        << "[org/gnome/desktop/wm/preferences]\nnum-workspaces=3\n";
    // KELVANE_GNOME_LOG set: the shell's messages (the extension's among them) go to stderr.
    s->compositor_ = spawnProcess(
        {s->fromRelease({"gnome-shell", "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                         "1280x800", "--virtual-monitor", "1280x800", "--wayland-display",
                         s->socket_}),
         {"DBUS_SESSION_BUS_ADDRESS=" + s->bus_->address(),
          "DBUS_SYSTEM_BUS_ADDRESS=" + s->systemBus_->address(), "XDG_RUNTIME_DIR=" + s->folder_,
          "HOME=" + s->folder_, "XDG_CONFIG_HOME=" + s->configHome(),
          "XDG_DATA_HOME=" + s->dataHome(), "XDG_CACHE_HOME=" + s->folder_ + "/cache",
          "GSETTINGS_BACKEND=keyfile", "WAYLAND_DISPLAY=", "DISPLAY=", "XDG_SESSION_TYPE=wayland",
          "XDG_CURRENT_DESKTOP=GNOME"},
         -1,
         -1,
         -1,
         std::getenv("KELVANE_GNOME_LOG") != nullptr});
    if (s->compositor_ < 0) {
        error = "gnome-shell did not start";
        return nullptr;
    }
    // In this order, because leaveOverview calls org.gnome.Shell and needs that name to be owned
    // already.
    if (!s->waitUntilReady("org.gnome.Shell", error) || !s->leaveOverview(error)) {
        return nullptr;
    }
    return s;
}

// Polls in two stages: up to 300 looks 50 ms apart (15 s and the time of the calls) for the
// overview to open, then up to 100 looks (5 s) for it to be closed. Closing it without the first
// stage could come too early, with the shell opening it afterwards.
bool GnomeSession::leaveOverview(std::string& error) {
    // The shell opens its overview once it has started, as at a login. A window that maps under
    // it gets no frames, and so never takes a new size; the user is at the desktop instead.
    const auto overview = [&](const char* method, const std::vector<std::string>& value) {
        // Get and Set both start with the interface and the property name; only Set has a value to
        // add after them.
        std::vector<std::string> arguments = {"org.gnome.Shell", "OverviewActive"};
        arguments.insert(arguments.end(), value.begin(), value.end());
        return gdbusCall("org.gnome.Shell", "/org/gnome/Shell", method, arguments);
    };
    const std::string get = "org.freedesktop.DBus.Properties.Get";
    bool opened = false;
    for (int i = 0; i < 300 && !opened; ++i) {
        // gdbus prints the property as a variant inside a tuple. A failed call gives an empty
        // line, which counts as not open yet and is tried again.
        opened = overview(get.c_str(), {}) == "(<true>,)";
        if (!opened) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // A shell that never opens it at start has nothing to leave.
    if (opened) {
        // The answer is not looked at: the loop below reads the property back and decides.
        overview("org.freedesktop.DBus.Properties.Set", {"<false>"});
    }
    for (int i = 0; i < 100; ++i) {
        if (overview(get.c_str(), {}) == "(<false>,)") {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error = "the overview did not close";
    return false;
}

GnomeSession::~GnomeSession() {
    // The shell first, while its buses are still there to say goodbye on.
    crash();
    // The shell that used this bus is gone by now. The session bus and the folder follow in the
    // base class destructor, which runs after this one.
    systemBus_.reset();
    if (ownLock_ >= 0) {
        ::close(ownLock_);
    }
}

// The GNOME Shell defaults with only the bus changed, so the agent meets this session and not the
// desktop the tests are run from.
AgentWindowSystem::Options GnomeSession::agentOptions() const {
    AgentWindowSystem::Options options = AgentWindowSystem::Options::gnomeShell();
    options.busAddress = QString::fromStdString(busAddress());
    return options;
}

std::string GnomeSession::gdbusCall(const std::string& destination, const std::string& path,
                                    const std::string& method,
                                    const std::vector<std::string>& arguments) {
    // Each argument is its own argv entry, so GVariant text with quotes, spaces and brackets needs
    // no shell quoting.
    std::vector<std::string> argv = {"gdbus",    "call",      "--address",     busAddress(),
                                     "--dest",   destination, "--object-path", path,
                                     "--method", method};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return firstLineOf(argv, {});
}

bool GnomeSession::arrangeOutputs(bool swapped) {
    const std::string config = "/org/gnome/Mutter/DisplayConfig";
    const std::string state = gdbusCall("org.gnome.Mutter.DisplayConfig", config,
                                        "org.gnome.Mutter.DisplayConfig.GetCurrentState", {});
    std::smatch serial;
    // The state begins with its serial, which has to go back with the change: "(uint32 7, ..."
    // gives 7. It is read anew for each change, since Mutter refuses an outdated one. An empty
    // answer from a failed call does not match and ends here.
    if (!std::regex_search(state, serial, std::regex(R"(^\(uint32 (\d+),)"))) {
        return false;
    }
    // These are the x positions of Meta-0 and Meta-1. Both are 1280 wide, so 0 and 1280 put them
    // edge to edge either way round; Meta-0 stays the primary one.
    const std::string first = swapped ? "1280" : "0";
    const std::string second = swapped ? "0" : "1280";
    const std::string monitors = "[(" + first +
                                 ", 0, 1.0, uint32 0, true, [('Meta-0', '1280x800@60.000', @a{sv} "
                                 "{})]), (" +
                                 second +
                                 ", 0, 1.0, uint32 0, false, [('Meta-1', '1280x800@60.000', "
                                 "@a{sv} {})])]";
    const std::string applied = gdbusCall("org.gnome.Mutter.DisplayConfig", config,
                                          "org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig",
                                          {serial[1].str(), "1", monitors, "@a{sv} {}"});
    // The method returns nothing, which gdbus prints as an empty tuple; a refused call leaves an
    // empty string instead.
    return applied == "()";
}

bool GnomeSession::setOutput(const std::string& name, bool enabled) {
    if (name != secondOutput()) {
        return false;
    }
    const std::string config = "/org/gnome/Mutter/DisplayConfig";
    const std::string state = gdbusCall("org.gnome.Mutter.DisplayConfig", config,
                                        "org.gnome.Mutter.DisplayConfig.GetCurrentState", {});
    std::smatch serial;
    if (!std::regex_search(state, serial, std::regex(R"(^\(uint32 (\d+),)"))) {
        return false;
    }
    // Temporary (method 1): the monitors as laid out at start, the second one left out when off.
    std::string monitors =
        "[(0, 0, 1.0, uint32 0, true, [('Meta-0', '1280x800@60.000', @a{sv} {})])";
    // A monitor missing from the list is switched off. Both forms put Meta-0 at 0, and Meta-1
    // comes back at 1280, so a call here also undoes a swapped arrangement.
    if (enabled) {
        monitors += ", (1280, 0, 1.0, uint32 0, false, [('Meta-1', '1280x800@60.000', @a{sv} {})])";
    }
    monitors += "]";
    const std::string applied = gdbusCall("org.gnome.Mutter.DisplayConfig", config,
                                          "org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig",
                                          {serial[1].str(), "1", monitors, "@a{sv} {}"});
    return applied == "()";
}

bool GnomeSession::setExtensionEnabled(bool enabled) {
    const std::string answer = gdbusCall("org.gnome.Shell", "/org/gnome/Shell",
                                         enabled ? "org.gnome.Shell.Extensions.EnableExtension"
                                                 : "org.gnome.Shell.Extensions.DisableExtension",
                                         {gnomeExtensionUUID});
    // The shell answers with a boolean, so a call it refuses and a call that fails both come out
    // as false.
    return answer == "(true,)";
}

bool GnomeSession::reinstallExtension(const std::string& kelvaneExecutable) {
    std::string error;
    if (!kelvaneExecutable.empty()) {
        // The built program holds its instance lock in the layout folder of this session.
        return installGnomeExtension(gnomeExtensionFolder(dataHome()), shellMajor_,
                                     kelvaneExecutable, error, gnomeExtensionEnglishDescription,
                                     dataHome() + "/Kelvane/instance.lock");
    }
    // This test program stands in for the running instance, and holds its lock the same way.
    const std::string lock = folder_ + "/test-instance.lock";
    // Opened and locked once, then kept for later reinstalls: flock belongs to the open file, so a
    // second open in this same process would collide with our own lock. O_CLOEXEC keeps the
    // descriptor out of the programs started later, which could otherwise hold the lock on after
    // we close it.
    if (ownLock_ < 0) {
        ownLock_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (ownLock_ < 0 || ::flock(ownLock_, LOCK_EX | LOCK_NB) != 0) {
            return false;
        }
    }
    return installGnomeExtension(gnomeExtensionFolder(dataHome()), shellMajor_, ownExecutable(),
                                 error, gnomeExtensionEnglishDescription, lock);
}

} // namespace kelvane::test
