// Turns a KWin output off or on, as the display settings do, over KWin's output management
// protocol: kelvane_kwin_output NAME enable|disable. Prints each output with "list".
#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One output, filled in by the listener callbacks below while main makes its round trips. It is
// allocated on its own because its address is the listener's data and must not move when the list
// of devices grows.
struct Device {
    kde_output_device_v2* proxy = nullptr;
    std::string name;
    bool enabled = false;
    // Characters in the string as it arrives; nothing is decoded.
    std::size_t edidBytes = 0;
    std::vector<kde_output_device_mode_v2*> modes; // made by the compositor, ours to free
};

// What the registry and configuration callbacks report to main; they get it as their data pointer.
struct State {
    std::vector<Device*> devices;
    kde_output_management_v2* management = nullptr;
    int result = -1; // 0 applied, 1 failed
};

// An event handler that ignores what it gets. libwayland aborts when an event arrives for an empty
// listener entry, so the events of the bound version need at least this. The template arguments
// spell the event's signature after the data pointer: none<kde_output_device_v2*, wl_fixed_t> fits
// scale.
template <typename... Args> void none(void*, Args...) {}

void deviceName(void* data, kde_output_device_v2*, const char* name) {
    // Copied into the string, as the event's text is freed after the callback.
    static_cast<Device*>(data)->name = name;
}
void deviceEnabled(void* data, kde_output_device_v2*, int32_t enabled) {
    static_cast<Device*>(data)->enabled = enabled != 0;
}
void deviceMode(void* data, kde_output_device_v2*, kde_output_device_mode_v2* mode) {
    // The event itself creates the mode object on our side, so it is collected here for finish to
    // destroy.
    static_cast<Device*>(data)->modes.push_back(mode);
}
void deviceEDID(void* data, kde_output_device_v2*, const char* raw) {
    static_cast<Device*>(data)->edidBytes = std::strlen(raw);
}

// By member, every other one left empty: the device is bound at version 2, and a newer
// protocol's events past it (KWin 6's colour and brightness ones) are never sent.
kde_output_device_v2_listener makeDeviceListener() {
    kde_output_device_v2_listener l{};
    l.geometry = none<kde_output_device_v2*, int32_t, int32_t, int32_t, int32_t, int32_t,
                      const char*, const char*, int32_t>;
    l.current_mode = none<kde_output_device_v2*, kde_output_device_mode_v2*>;
    l.mode = deviceMode;
    l.done = none<kde_output_device_v2*>;
    l.scale = none<kde_output_device_v2*, wl_fixed_t>;
    l.edid = deviceEDID;
    l.enabled = deviceEnabled;
    l.uuid = none<kde_output_device_v2*, const char*>;
    l.serial_number = none<kde_output_device_v2*, const char*>;
    l.eisa_id = none<kde_output_device_v2*, const char*>;
    l.capabilities = none<kde_output_device_v2*, uint32_t>;
    l.overscan = none<kde_output_device_v2*, uint32_t>;
    l.vrr_policy = none<kde_output_device_v2*, uint32_t>;
    l.rgb_range = none<kde_output_device_v2*, uint32_t>;
    l.name = deviceName;
    return l;
}

// libwayland keeps the pointer and does not copy the listener, so it lives as long as the program.
const kde_output_device_v2_listener deviceListener = makeDeviceListener();

void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
    auto* state = static_cast<State*>(data);
    if (std::strcmp(interface, kde_output_device_v2_interface.name) == 0) {
        auto* device = new Device();
        // Binding above the offered version is a protocol error, and above 2 would bring events
        // without a handler: an offer of 1 binds 1, an offer of 6 binds 2.
        device->proxy = static_cast<kde_output_device_v2*>(wl_registry_bind(
            registry, name, &kde_output_device_v2_interface, std::min<uint32_t>(version, 2)));
        // Added before events are dispatched again, so the device's first burst of events is not
        // lost.
        kde_output_device_v2_add_listener(device->proxy, &deviceListener, device);
        state->devices.push_back(device);
    } else if (std::strcmp(interface, kde_output_management_v2_interface.name) == 0) {
        state->management = static_cast<kde_output_management_v2*>(
            wl_registry_bind(registry, name, &kde_output_management_v2_interface, 1));
    }
}

const wl_registry_listener registryListener = {global, none<wl_registry*, uint32_t>};

void applied(void* data, kde_output_configuration_v2*) {
    static_cast<State*>(data)->result = 0;
}
void failed(void* data, kde_output_configuration_v2*) {
    static_cast<State*>(data)->result = 1;
}
// Bound at version 1: a newer protocol's failure reason is never sent.
kde_output_configuration_v2_listener makeConfigurationListener() {
    kde_output_configuration_v2_listener l{};
    l.applied = applied;
    l.failed = failed;
    return l;
}

const kde_output_configuration_v2_listener configurationListener = makeConfigurationListener();

// Everything the tool made, given back before it exits (the sanitised builds check).
int finish(wl_display* display, wl_registry* registry, State& state, int status) {
    // Objects go before the connection they belong to: modes and their device, then the manager
    // and the registry, and the display last, since a proxy cannot be destroyed once its display
    // is gone.
    for (Device* d : state.devices) {
        for (kde_output_device_mode_v2* mode : d->modes) {
            kde_output_device_mode_v2_destroy(mode);
        }
        kde_output_device_v2_destroy(d->proxy);
        delete d;
    }
    if (state.management != nullptr) {
        kde_output_management_v2_destroy(state.management);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return status;
}

} // namespace

// Exits with 0 when the change was applied or the list printed, 1 when the compositor refused or
// the connection broke, and 2 when the tool could not get as far as asking.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s list | NAME enable|disable\n", argv[0]);
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no Wayland display\n");
        return 2;
    }
    State state;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &state);
    // Two round trips are needed: the first delivers the globals, whose handler binds the outputs,
    // and the second delivers the events of those outputs. After one alone, the names would still
    // be empty and no output would be found.
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);
    if (std::string(argv[1]) == "list") {
        for (const Device* d : state.devices) {
            std::printf("%s %s edid:%zu\n", d->name.c_str(), d->enabled ? "enabled" : "disabled",
                        d->edidBytes);
        }
        return finish(display, registry, state, 0);
    }
    if (argc < 3 || state.management == nullptr) {
        std::fprintf(stderr, "no output management\n");
        return finish(display, registry, state, 2);
    }
    const auto it = std::find_if(state.devices.begin(), state.devices.end(),
                                 [&](const Device* d) { return d->name == argv[1]; });
    if (it == state.devices.end()) {
        std::fprintf(stderr, "no output %s\n", argv[1]);
        return finish(display, registry, state, 2);
    }
    kde_output_configuration_v2* configuration =
        kde_output_management_v2_create_configuration(state.management);
    // The configuration collects requests, and they take effect together at apply; applied or
    // failed comes back through this listener.
    kde_output_configuration_v2_add_listener(configuration, &configurationListener, &state);
    // Only the exact word "enable" turns the output on; another word turns it off.
    kde_output_configuration_v2_enable(configuration, (*it)->proxy,
                                       std::string(argv[2]) == "enable" ? 1 : 0);
    kde_output_configuration_v2_apply(configuration);
    // Each dispatch sends what is queued and blocks until events come. It returns -1 when the
    // connection is lost; result then stays -1 and the tool exits with 1, as it does after failed.
    while (state.result < 0 && wl_display_dispatch(display) >= 0) {
    }
    // finish does not know of this object, so it is destroyed here while the display is still
    // connected.
    kde_output_configuration_v2_destroy(configuration);
    return finish(display, registry, state, state.result == 0 ? 0 : 1);
}
