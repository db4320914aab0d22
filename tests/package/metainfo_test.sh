#!/usr/bin/env bash
# The metainfo validates offline, its newest release is the program's version, and every
# screenshot it names is one that `make screenshots` writes:
#   metainfo_test.sh METAINFO SCREENSHOT_TOOL PROGRAM
set -euo pipefail
metainfo="$1" tool="$2" program="$3"

appstreamcli validate --no-net --pedantic "$metainfo"

release="$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n1)"
[ "Kelvane $release" = "$("$program" --version)" ] ||
  { echo "the metainfo's release is $release, --version says $("$program" --version)" >&2; exit 1; }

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
