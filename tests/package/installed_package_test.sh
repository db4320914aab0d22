#!/usr/bin/env bash
# Kelvane installed for real: the package installed with apt, the installed programs' --version
# and manual pages, a save and a restore from kelvanectl on a private X desktop (and the status
# from Kelvane itself with a command), "Open at Login" offered and writing an
# autostart entry for the installed program, then the package removed: none of its files stays,
# and the user's layouts, settings and autostart entry do (the entry's TryExec names the removed
# program, so the desktop skips it).
#   installed_package_test.sh DEB SOURCE_DIR MARKER
# Exit 77 (skipped) when this machine cannot install packages, unless CI=true.
set -euo pipefail
deb="$(realpath "$1")" source="$2" marker="$3"
package="$(dpkg-deb -f "$deb" Package)"
version="$(dpkg-deb -f "$deb" Version)"
program=/usr/bin/Kelvane
command_line=/usr/bin/kelvanectl

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() {
  if [ "${CI:-}" = true ]; then fail "$* (required under CI=true)"; fi
  echo "skipped: $*"; exit 77
}
installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; }

[ "$(id -u)" = 0 ] || skip "installing a package needs root"
for tool in apt-get Xvfb openbox xterm xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# Someone's own Kelvane is neither replaced nor removed by a test.
if installed; then skip "$package is already installed on this machine"; fi

work="$(mktemp -d /tmp/kelvane-package-test-XXXXXX)"
session="" kelvane_pid="" xterm_pid=""
cleanup() {
  [ -n "$kelvane_pid" ] && kill "$kelvane_pid" 2>/dev/null || true
  [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null || true
  [ -n "$session" ] && "$source/scripts/x11-session" stop "$session" >/dev/null 2>&1 || true
  "$(dirname "$0")/remove_installed_package.sh" "$marker" || true
  rm -rf "$work"
}
trap cleanup EXIT

# Bounded polling: `until_ok SECONDS COMMAND...`.
until_ok() {
  local limit=$(($1 * 10)) i
  shift
  for ((i = 0; i < limit; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# --- install -------------------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' | sed 's|/$||' | grep -v '^$' >"$work/files"
while read -r path; do [ -e "$path" ] && echo "$path"; done <"$work/files" >"$work/there-before"
echo "$package" >"$marker"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout=300 "$deb"
installed || fail "apt did not install $package"
[ -x "$program" ] || fail "$program is not there after installing"
[ -x "$command_line" ] || fail "$command_line is not there after installing"

# --- the installed program -----------------------------------------------------------------
export LC_ALL=C.UTF-8
unset LANGUAGE
[ "$("$program" --version)" = "Kelvane $version" ] ||
  fail "--version says '$("$program" --version)', the package is $version"
[ "$(man -w Kelvane)" = /usr/share/man/man1/Kelvane.1.gz ] || fail "man does not find Kelvane(1)"
[ "$("$command_line" --version)" = "kelvanectl $version" ] ||
  fail "kelvanectl --version says '$("$command_line" --version)', the package is $version"
[ "$(man -w kelvanectl)" = /usr/share/man/man1/kelvanectl.1.gz ] ||
  fail "man does not find kelvanectl(1)"

# A private desktop and a home of its own: nothing of this machine's user is read or written.
session_lines="$("$source/scripts/x11-session" start 1600x900)"
export DISPLAY="$(sed -n 's/^DISPLAY=//p' <<<"$session_lines")"
session="$(sed -n 's/^SESSION=//p' <<<"$session_lines")"
home="$work/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb
# No system bus: the machine's logind stays out of it.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$home/no-bus"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XDG_SESSION_TYPE

xterm -class KelvanePackageTest -title kelvane-package-test -geometry 60x10+100+120 &
xterm_pid=$!
until_ok 20 xdotool search --name '^kelvane-package-test$' >/dev/null ||
  fail "the xterm window did not appear"
window="$(xdotool search --name '^kelvane-package-test$' | head -n1)"
position() { xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p'; }
until_ok 10 test -n "$(position)" || fail "no position for the xterm window"

"$program" >"$work/kelvane.log" 2>&1 &
kelvane_pid=$!

# A first start shows the welcome window; on an installed program its "Open at Login" choice
# is offered (on by default), and Done (Return) turns the login item on.
until_ok 30 xdotool search --name '^Welcome to Kelvane$' >/dev/null ||
  fail "no welcome window; Kelvane said: $(cat "$work/kelvane.log")"
welcome="$(xdotool search --name '^Welcome to Kelvane$' | head -n1)"
autostart="$XDG_CONFIG_HOME/autostart/io.kelvane.Kelvane.desktop"
press_done() {
  xdotool windowactivate --sync "$welcome" >/dev/null 2>&1 || true
  xdotool key --window "$welcome" Return >/dev/null 2>&1 || true
  sleep 0.5
  [ -e "$autostart" ]
}
until_ok 30 press_done || fail "Done in the welcome window wrote no autostart entry"
grep -qx 'Exec="/usr/bin/Kelvane"' "$autostart" ||
  fail "the autostart entry does not start the installed program: $(cat "$autostart")"
grep -qx 'TryExec=/usr/bin/Kelvane' "$autostart" ||
  fail "the autostart entry has no TryExec for the installed program: $(cat "$autostart")"

# Save (once the window manager is connected and the displays have settled: statuses 4 and 7),
# move the window, restore, and the window is back.
save() {
  "$command_line" save >"$work/save.out" 2>&1 && return 0
  case $? in 4 | 7) return 1 ;; esac
  fail "kelvanectl save: $(cat "$work/save.out")"
}
saved="$(position)"
until_ok 60 save || fail "kelvanectl save did not succeed: $(cat "$work/save.out")"
xdotool windowmove "$window" 700 500
until_ok 10 test "$(position)" != "$saved" || fail "the xterm window did not move"
"$command_line" restore >"$work/restore.out" 2>&1 ||
  fail "kelvanectl restore: $(cat "$work/restore.out")"
until_ok 10 test "$(position)" = "$saved" ||
  fail "the window is at $(position) after the restore, saved at $saved"
ls "$XDG_DATA_HOME"/Kelvane/layout-*.json >/dev/null 2>&1 || fail "no layout file was written"
# Scripts that call the program itself with a command still reach the instance.
"$program" status >"$work/status.out" 2>&1 || fail "Kelvane status: $(cat "$work/status.out")"
grep -q '^Window manager: connected$' "$work/status.out" ||
  fail "Kelvane status does not say it is connected: $(cat "$work/status.out")"

kill "$kelvane_pid"
wait "$kelvane_pid" 2>/dev/null || true
kelvane_pid=""

# --- remove --------------------------------------------------------------------------------
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 "$package"
rm -f "$marker"
! installed || fail "$package is still installed after apt-get remove"
dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'config-files' &&
  fail "$package left configuration files behind"
left=0
while read -r path; do
  if [ -e "$path" ] && ! grep -qxF "$path" "$work/there-before"; then
    echo "left behind: $path" >&2
    left=1
  fi
done <"$work/files"
[ "$left" = 0 ] || fail "files of the package remain after removing it"

# What stays the user's.
ls "$XDG_DATA_HOME"/Kelvane/layout-*.json >/dev/null 2>&1 || fail "the layouts went with the package"
[ -e "$XDG_CONFIG_HOME/Kelvane/Kelvane.conf" ] || fail "the settings went with the package"
[ -e "$autostart" ] || fail "the autostart entry went with the package"
[ ! -e "$(sed -n 's/^TryExec=//p' "$autostart")" ] ||
  fail "the autostart entry's TryExec still names an existing program"
echo "installed, used and removed $package $version"
