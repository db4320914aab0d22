// A process that is not Kelvane but looks like it to a check of the bus's process id: it
// connects to the session bus and forks; the parent execs the given program (Kelvane's command
// line, kept waiting), the child finishes the connection, claims Kelvane's name and serves the
// agent's calls, writing "owned" and each "push" it receives to the report file. The bus knows
// the connection by the parent, whose executable is the program. It ends with its parent.
//
// kelvane_bus_squatter BUS_ADDRESS REPORT_FILE PROGRAM [ARGUMENTS...]
#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* reportPath = nullptr;
pid_t parent = 0;

void report(const char* line) {
    if (std::FILE* file = std::fopen(reportPath, "a")) {
        std::fprintf(file, "%s\n", line);
        std::fclose(file);
    }
}

const char* agentInterface = R"(<node><interface name="io.kelvane.Agent1">
<method name="Push"><arg type="s" direction="in"/></method>
<method name="Commands"><arg type="s" direction="out"/></method>
</interface></node>)";

// GLib's method-call signature, eight parameters as it gives them.
// NOLINTNEXTLINE(readability-function-size)
void call(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant*,
          GDBusMethodInvocation* invocation, gpointer) {
    if (std::strcmp(method, "Push") == 0) {
        report("push");
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
    // Commands are held unanswered, as an idle Kelvane would hold them.
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    reportPath = argv[2];
    const std::string address = argv[1];
    const std::string prefix = "unix:path=";
    if (address.rfind(prefix, 0) != 0) {
        return 2;
    }
    const std::string path = address.substr(prefix.size(), address.find(',') - prefix.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strncpy(where.sun_path, path.c_str(), sizeof where.sun_path - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        return 3;
    }
    parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        return 3;
    }
    if (child > 0) {
        ::close(fd);
        ::execv(argv[3], argv + 3);
        return 127;
    }
    GError* error = nullptr;
    GSocket* socket = g_socket_new_from_fd(fd, &error);
    if (!socket) {
        return 4;
    }
    GSocketConnection* stream = g_socket_connection_factory_create_connection(socket);
    GDBusConnection* bus = g_dbus_connection_new_sync(
        G_IO_STREAM(stream), nullptr,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!bus) {
        report(error ? error->message : "no connection");
        return 4;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(agentInterface, nullptr);
    const GDBusInterfaceVTable table{call, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus, "/io/kelvane/Agent", node->interfaces[0], &table,
                                      nullptr, nullptr, nullptr);
    g_bus_own_name_on_connection(
        bus, "io.kelvane.Kelvane", G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const char*, gpointer) { report("owned"); },
        [](GDBusConnection*, const char*, gpointer) { report("lost"); }, nullptr, nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_timeout_add(
        100,
        [](gpointer data) -> gboolean {
            if (::getppid() != parent) {
                g_main_loop_quit(static_cast<GMainLoop*>(data));
                return G_SOURCE_REMOVE;
            }
            return G_SOURCE_CONTINUE;
        },
        loop);
    g_main_loop_run(loop);
    return 0;
}
