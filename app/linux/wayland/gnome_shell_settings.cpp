// GIO's headers come first: Qt's keywords (signals) would clash with their member names.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include "gnome_shell_settings.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace kelvane {
namespace {

constexpr const char* enabledKey = "enabled-extensions";
constexpr const char* disabledKey = "disabled-extensions";
constexpr const char* userExtensionsOffKey = "disable-user-extensions";

struct Unref {
    void operator()(GSettings* settings) const { g_object_unref(settings); }
};
using Settings = std::unique_ptr<GSettings, Unref>;

// Null when the schema or one of the keys used here is missing, so a machine without GNOME
// Shell's schema gets an answer instead of GLib aborting the process.
Settings open(const std::string& id) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return nullptr;
    }
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, id.c_str(), TRUE);
    if (schema == nullptr) {
        return nullptr;
    }
    const bool complete = g_settings_schema_has_key(schema, enabledKey) &&
                          g_settings_schema_has_key(schema, disabledKey) &&
                          g_settings_schema_has_key(schema, userExtensionsOffKey);
    Settings settings(complete ? g_settings_new_full(schema, nullptr, nullptr) : nullptr);
    g_settings_schema_unref(schema);
    return settings;
}

std::vector<std::string> strings(GSettings* settings, const char* key) {
    gchar** values = g_settings_get_strv(settings, key);
    std::vector<std::string> list;
    for (gchar** v = values; *v != nullptr; ++v) {
        list.emplace_back(*v);
    }
    g_strfreev(values);
    return list;
}

bool setStrings(GSettings* settings, const char* key, const std::vector<std::string>& list) {
    std::vector<const gchar*> values;
    values.reserve(list.size() + 1);
    for (const std::string& s : list) {
        values.push_back(s.c_str());
    }
    values.push_back(nullptr);
    return g_settings_set_strv(settings, key, values.data()) != FALSE;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// GLib falls back to a backend in memory when none is installed (no dconf): a change there is
// gone with the process, and the shell never sees it.
bool keepsChanges() {
    GSettingsBackend* backend = g_settings_backend_get_default();
    const char* type = G_OBJECT_TYPE_NAME(backend);
    const bool keeps = std::strcmp(type, "GMemorySettingsBackend") != 0 &&
                       std::strcmp(type, "GNullSettingsBackend") != 0;
    g_object_unref(backend);
    return keeps;
}

} // namespace

std::optional<bool> gnomeShellEnablesExtension(const std::string& schema, const std::string& uuid) {
    const Settings settings = open(schema);
    if (!settings) {
        return std::nullopt;
    }
    return contains(strings(settings.get(), enabledKey), uuid) &&
           !contains(strings(settings.get(), disabledKey), uuid) &&
           g_settings_get_boolean(settings.get(), userExtensionsOffKey) == FALSE;
}

GnomeShellSettingsChange enableGnomeShellExtension(const std::string& schema,
                                                   const std::string& uuid) {
    using Result = GnomeShellSettingsChange::Result;
    GnomeShellSettingsChange change;
    const Settings settings = open(schema);
    if (!settings) {
        change.result = Result::noSchema;
        return change;
    }
    if (!keepsChanges()) {
        change.result = Result::notWritten;
        return change;
    }
    bool written = true;
    std::vector<std::string> enabled = strings(settings.get(), enabledKey);
    if (!contains(enabled, uuid)) {
        enabled.push_back(uuid);
        written = setStrings(settings.get(), enabledKey, enabled) && written;
    }
    std::vector<std::string> disabled = strings(settings.get(), disabledKey);
    if (contains(disabled, uuid)) {
        std::erase(disabled, uuid);
        written = setStrings(settings.get(), disabledKey, disabled) && written;
    }
    if (g_settings_get_boolean(settings.get(), userExtensionsOffKey) != FALSE) {
        change.userExtensionsSwitchedOn =
            g_settings_set_boolean(settings.get(), userExtensionsOffKey, FALSE) != FALSE;
        written = change.userExtensionsSwitchedOn && written;
    }
    // Written through before the answer, so a logout right after keeps the change.
    g_settings_sync();
    if (!written) {
        change.result = Result::notWritten;
    }
    return change;
}

} // namespace kelvane
