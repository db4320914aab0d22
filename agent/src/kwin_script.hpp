// The KWin agent: the script Kelvane ships, made out for one Kelvane connection, and loading it
// into KWin and out again over KWin's own scripting interface on the bus.
#pragma once

#include <QDBusConnection>
#include <QString>

#include <chrono>

namespace kelvane::agent {

inline constexpr const char* kwinScriptName = "kelvane-agent";

// The shipped script, talking only to the connection with this unique bus name.
QString kwinScriptText(const QString& busName);

// Loads the script file into the compositor that owns `service` and starts it, replacing a copy
// an earlier Kelvane left behind. False when the compositor refused or did not answer in time.
bool loadKWinScript(const QDBusConnection& bus, const QString& service, const QString& file,
                    std::chrono::milliseconds timeout);
// Stops and unloads it; quietly does nothing when it is not loaded.
void unloadKWinScript(const QDBusConnection& bus, const QString& service,
                      std::chrono::milliseconds timeout);
// Whether the compositor still runs the script.
bool kwinScriptLoaded(const QDBusConnection& bus, const QString& service,
                      std::chrono::milliseconds timeout);

} // namespace kelvane::agent
