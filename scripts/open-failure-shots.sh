#!/usr/bin/env bash
# Pictures of a failed open for a person to look at (not a test): a day loaded with report
# windows open, a file that is no backup opened, a login with a wrong password, on an X
# server of 1280x800 (or SIZE). Needs xvfb-run; the stand-in server comes from
# scripts/with-services.sh.
#
#   scripts/open-failure-shots.sh [OUTPUT_DIR] [SIZE]    (default /tmp/tarvelin-open-shots,
#                                                        1280x800)
# TARVELIN_SHOT_LANGUAGE=de (or ja) shows the windows in that translation.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/tarvelin-open-shots}
size=${2:-1280x800}
build=${TARVELIN_BUILD_DIR:-$root/build}

cmake --build "$build" --parallel 2 --target tarvelin-open-shots tarvelin-sampledata tarvelin_lrelease >/dev/null
bin=$(find "$build" -name tarvelin-open-shots -type f -perm -u+x | head -n 1)
gen=$(find "$build" -name tarvelin-sampledata -type f -perm -u+x | head -n 1)
install_dir=$build/bin

mkdir -p "$out"
backup="$out/site.mdb"
"$gen" --out "$backup" --template "$install_dir/RawServerData_clean.mdb" \
  --days-ending-yesterday 2 --ports 24 --calls-per-day 2000 --seed 18 --time-zone UTC >/dev/null
TZ=UTC QT_QPA_PLATFORM=xcb "$root/scripts/with-services.sh" \
  xvfb-run -a -s "-screen 0 ${size}x24" "$bin" "$install_dir" "$backup" "$out"
