#!/usr/bin/env bash
# Pictures of the main window for a person to look at (not a test): a generated New York
# site's backup opened with its zone chosen, at the smallest size on every tab and at
# 1920x1080, the zone list searched for "new", and the call traffic window of that day.
#
#   scripts/main-window-shots.sh [OUTPUT_DIR] [ZONE]     (default /tmp/tarvelin-shots,
#                                                         America/New_York)
# TARVELIN_SHOT_LANGUAGE=de (or ja) shows the windows in that translation.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/tarvelin-shots}
zone=${2:-America/New_York}
build=${TARVELIN_BUILD_DIR:-$root/build}

cmake --build "$build" --parallel 2 --target tarvelin-main-shots tarvelin-sampledata tarvelin_lrelease >/dev/null
bin=$(find "$build" -name tarvelin-main-shots -type f -perm -u+x | head -n 1)
gen=$(find "$build" -name tarvelin-sampledata -type f -perm -u+x | head -n 1)
install_dir=$build/bin

mkdir -p "$out"
backup="$out/site.mdb"
"$gen" --out "$backup" --template "$install_dir/RawServerData_clean.mdb" \
  --days-ending-yesterday 2 --ports 24 --calls-per-day 2000 --seed 18 \
  --time-zone "$zone" >/dev/null
TZ=UTC QT_QPA_PLATFORM=offscreen "$bin" "$install_dir" "$backup" "$zone" "$out"
