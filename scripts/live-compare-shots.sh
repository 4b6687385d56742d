#!/usr/bin/env bash
# Pictures of windows that outlive what they were made from, for a person to look at (not a
# test), at 1280x800: a compared capacity window after a change of the site's zone, and today
# followed live while the backup is replaced by a copy moved over it, then deleted.
#
#   scripts/live-compare-shots.sh [OUTPUT_DIR] [OTHER_ZONE]   (default /tmp/tarvelin-shots,
#                                                              America/New_York)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/tarvelin-shots}
zone=${2:-America/New_York}
build=${TARVELIN_BUILD_DIR:-$root/build}

cmake --build "$build" --parallel 2 --target tarvelin-live-shots tarvelin-sampledata tarvelin_lrelease >/dev/null
bin=$(find "$build" -name tarvelin-live-shots -type f -perm -u+x | head -n 1)
gen=$(find "$build" -name tarvelin-sampledata -type f -perm -u+x | head -n 1)
install_dir=$build/bin

mkdir -p "$out"
backup="$out/today.mdb"
# Ten days up to today; the program keeps today's rows up to now.
TZ=UTC "$gen" --out "$backup" --template "$install_dir/RawServerData_clean.mdb" \
  --start-date "$(TZ=UTC date -d '9 days ago' +%F)" --days 10 --ports 24 \
  --calls-per-day 2000 --seed 18 --time-zone UTC >/dev/null
TZ=UTC QT_QPA_PLATFORM=offscreen "$bin" "$install_dir" "$backup" "$zone" "$out"
