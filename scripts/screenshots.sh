#!/usr/bin/env bash
# Makes screenshots of every report and summary window for a person to look at: the shipped
# sample's latest full day, the same day with real-style port names (long channel names,
# CJK names), and a 250-port day of 350,000 calls. Usage: scripts/screenshots.sh [DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVELIN_BUILD_DIR:-$root/build}
out=${1:-$root/screenshots}
cmake --build "$build" --target tarvelin-screenshots tarvelin-sampledata tarvelin_sample_data >/dev/null
bin=$build/bin
mkdir -p "$out"
day=$(date -d yesterday +%F)
"$bin/tarvelin-screenshots" --backup "$bin/SampleData.mdb" --day "$day" --out "$out" --name sample
# 60 ports named as real servers name them: channel names, long dial-plan names, CJK names.
sixty=$out/sixty-ports.mdb
if [ ! -f "$sixty" ]; then
  "$bin/tarvelin-sampledata" --out "$sixty" --template "$bin/RawServerData_clean.mdb" \
      --ports 60 --dialout-ports 6 --start-date 2026-03-05 --days 1 --time-zone UTC >/dev/null
fi
"$bin/tarvelin-screenshots" --backup "$sixty" --day 2026-03-05 --time-zone UTC --out "$out" \
    --name real-names --real-names
busy=$out/busy-250.mdb
if [ ! -f "$busy" ]; then
  "$bin/tarvelin-sampledata" --out "$busy" --template "$bin/RawServerData_clean.mdb" \
      --ports 250 --busy-day 2026-03-05 --busy-calls 350000 --time-zone UTC >/dev/null
fi
"$bin/tarvelin-screenshots" --backup "$busy" --day 2026-03-05 --time-zone UTC --out "$out" \
    --name busy-250
echo "Screenshots in $out"
