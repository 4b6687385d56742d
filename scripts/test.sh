#!/usr/bin/env bash
# Installs what is missing, builds, starts the services the tests need and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${TARVELIN_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
exec "$root/scripts/with-services.sh" ctest --test-dir "$build" --output-on-failure --timeout 600 "$@"
