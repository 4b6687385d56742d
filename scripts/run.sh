#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarvelin on the shipped sample backup
# (pass a backup file of your own to open that instead).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${TARVELIN_BUILD_DIR:-$root/build}
file=${1:-$build/bin/SampleData.mdb}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Tarvelin under a virtual X server (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$build/bin/tarvelin" "$file"
fi
exec "$build/bin/tarvelin" "$file"
