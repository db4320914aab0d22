#!/usr/bin/env bash
# The install test's cleanup: removes the package if that test installed it and did not get to
# remove it (a failure, a cut-off run), so no later test meets an installed Kelvane. A Kelvane
# installed by someone else is never touched: only the test's marker says it is ours.
#   remove_installed_package.sh MARKER
set -euo pipefail
marker="$1"
[ -e "$marker" ] || exit 0
package="$(cat "$marker")"
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
  echo "removing $package, left installed by the install test"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 "$package"
fi
rm -f "$marker"
