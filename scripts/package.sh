#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package
# build/package/tarvelin_<version>_<arch>.deb (or under $TARVELIN_BUILD_DIR), then checks it
# with lintian. Install it with: sudo apt install ./build/package/tarvelin_<version>_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${TARVELIN_BUILD_DIR:-$root/build}
cmake --build "$build" --target package
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$build/package/tarvelin_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "error: the package $deb was not made" >&2; exit 1; }
# lintian objects to running as root but works: that notice is not a finding.
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" \
    2> >(grep -v "running with root privileges" >&2) || status=$?
[ "$status" -eq 0 ] || { echo "error: lintian reports errors on $deb" >&2; exit 1; }
echo "Package: $deb"
