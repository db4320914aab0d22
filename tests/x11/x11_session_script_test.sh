#!/usr/bin/env bash
# The demo's desktop script: start gives a reachable display with a window manager, stop ends it
# and leaves nothing behind.
set -euo pipefail
script="$1"
# The suites' rule for a missing tool: a failure naming its package under CI=true, else a skip.
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
  needs="needs Xvfb (Debian package xvfb), openbox (Debian package openbox)"
  if [[ "${CI:-}" == "true" ]]; then
    echo "$needs; under CI=true a missing requirement is a failure" >&2
    exit 1
  fi
  echo "$needs"
  exit 77
fi
out="$("$script" start 1024x768)"
display="$(sed -n 's/^DISPLAY=//p' <<<"$out")"
session="$(sed -n 's/^SESSION=//p' <<<"$out")"
server="$(cat "$session/xvfb.pid")"
trap '[[ -d "$session" ]] && "$script" stop "$session"' EXIT
DISPLAY="$display" xdpyinfo | grep 'dimensions: *1024x768 pixels' >/dev/null
DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id' >/dev/null
"$script" stop "$session"
[[ ! -e "$session" ]]
state="$(ps -o stat= -p "$server" 2>/dev/null || true)"
[[ -z "$state" || "$state" == Z* ]]
if "$script" stop /etc 2>/dev/null; then
  echo "stop accepted a folder that is not a session" >&2
  exit 1
fi
echo "x11-session: 1 passed, 0 failed"
