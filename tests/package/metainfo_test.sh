#!/usr/bin/env bash
# The metainfo validates offline, and every screenshot it names is one that `make screenshots`
# writes: metainfo_test.sh METAINFO SCREENSHOT_TOOL
set -euo pipefail
metainfo="$1" tool="$2"

appstreamcli validate --no-net --pedantic "$metainfo"

shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
QT_QPA_PLATFORM=offscreen "$tool" "$shots" >/dev/null
named=0
while read -r url; do
  named=$((named + 1))
  file="${url##*/}"
  if [ ! -s "$shots/$file" ]; then
    echo "the metainfo names $file, which make screenshots does not write" >&2
    exit 1
  fi
done < <(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
[ "$named" -gt 0 ] || { echo "the metainfo names no screenshot" >&2; exit 1; }
echo "$named screenshots, all written by make screenshots"
