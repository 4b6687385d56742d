#!/usr/bin/env bash
# Times tarvelin-report --report sizing over 366 days: from the kept days (no call data
# read), and counted from the source the first time, against --report trends counting the
# same days the first time.
#
#   bench/sizing.sh [BUILD-DIR] [CALLS-PER-DAY] [RUNS]   (a Release build gives the figures
#                                                         that count)
set -euo pipefail
build=${1:-build}
calls=${2:-3000}
runs=${3:-3}
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
zone=UTC
first=2025-01-06
last=2026-01-06

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "generating 366 days of $calls calls a weekday..."
"$bin/tarvelin-sampledata" --out "$work/year.mdb" --start-date "$first" --days 366 \
    --calls-per-day "$calls" --ports 48 --time-zone "$zone" >/dev/null
ls -l "$work/year.mdb"
cat "$work/year.mdb" >/dev/null  # both read the file from memory

seconds() { # COMMAND...: wall-clock seconds of one run, output discarded
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null || [ $? -eq 5 ]
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

range=(--backup "$work/year.mdb" --day "$first" --to-day "$last" --time-zone "$zone")
sizing=("$bin/tarvelin-report" "${range[@]}" --report sizing --port-count 48)
trends=("$bin/tarvelin-report" "${range[@]}" --report trends --port-count 48)

# First runs, in turns, each with kept results of its own that start empty.
: >"$work/trends.times"
: >"$work/sizing.times"
for i in $(seq "$runs"); do
    XDG_DATA_HOME=$work/t$i seconds "${trends[@]}" >>"$work/trends.times"
    XDG_DATA_HOME=$work/s$i seconds "${sizing[@]}" >>"$work/sizing.times"
done
# From the kept days: the last first run left all 366.
: >"$work/kept.times"
for i in $(seq $((runs * 3))); do
    XDG_DATA_HOME=$work/s$runs seconds "${sizing[@]}" >>"$work/kept.times"
done
trendsFirst=$(median <"$work/trends.times")
sizingFirst=$(median <"$work/sizing.times")
kept=$(median <"$work/kept.times")
printf 'trends, first run (median of %d):   %6.2f s\n' "$runs" "$trendsFirst"
printf 'sizing, first run (median of %d):   %6.2f s (%.2fx trends)\n' "$runs" "$sizingFirst" \
    "$(echo "$sizingFirst / $trendsFirst" | bc -l)"
printf 'sizing, 366 kept days (median of %d): %6.3f s\n' $((runs * 3)) "$kept"
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
