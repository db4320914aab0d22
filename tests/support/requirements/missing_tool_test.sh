#!/usr/bin/env bash
# The rule for a missing tool, on a real suite: its tests run with one tool hidden from PATH
# (every other program still there) fail under CI=true naming the tool and its package, and
# are skipped without CI, saying the same.
set -uo pipefail
suite="$1" filter="$2" tool="$3" package="$4"
if ! command -v "$tool" >/dev/null; then
  echo "$tool is not installed here: nothing to hide" >&2
  exit 1
fi
bin="$(mktemp -d /tmp/kelvane-path-XXXXXX)"
trap 'rm -rf "$bin"' EXIT
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
  for program in "$folder"/*; do
    name="${program##*/}"
    if [[ -x "$program" && "$name" != "$tool" && ! -e "$bin/$name" ]]; then
      ln -s "$program" "$bin/$name"
    fi
  done
done
named="needs $tool (Debian package $package)"

out="$(CI=true PATH="$bin" "$suite" --gtest_filter="$filter" 2>&1)"
status=$?
if [[ $status -eq 0 || "$out" != *"$named"* || "$out" != *"FAILED"* ]]; then
  echo "under CI=true, expected a failure naming \"$named\"; exit status $status:" >&2
  echo "$out" >&2
  exit 1
fi

out="$(env -u CI PATH="$bin" "$suite" --gtest_filter="$filter" 2>&1)"
status=$?
if [[ $status -ne 0 || "$out" != *"$named"* || "$out" != *"SKIPPED"* ]]; then
  echo "without CI, expected a skip saying \"$named\"; exit status $status:" >&2
  echo "$out" >&2
  exit 1
fi
echo "$tool hidden: a failure under CI=true and a skip elsewhere, both naming $package"
