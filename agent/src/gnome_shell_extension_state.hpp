// Whether GNOME Shell runs Kelvane's extension, asked over the shell's extensions interface on
// the bus, which tells anyone the state of any installed extension.
#pragma once

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <optional>

namespace kelvane::agent {

// True when the shell that owns `service` runs the extension, false when it is installed but
// not running (switched off, failed, out of date) or not installed; absent when the shell did not
// answer in time.
std::optional<bool> gnomeExtensionRunning(const QDBusConnection& bus, const QString& service,
                                          std::chrono::milliseconds timeout);

} // namespace kelvane::agent
