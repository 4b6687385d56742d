#!/usr/bin/env bash
# Times tarvelin-report --report trends over 31 days of 100,000 calls a day: the first run
# (every raw row read once, the days kept) and the second (the kept days only), against the
# sqlite3 command-line tool counting the same rows by day and type.
#
#   bench/trends.sh [BUILD-DIR]     (a Release build gives the figures that count)
set -euo pipefail
build=${1:-build}
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/home
zone=UTC
first=2026-01-05
last=2026-02-04

command -v sqlite3 >/dev/null || { echo "sqlite3 is needed (Debian package sqlite3)" >&2; exit 1; }
echo "generating 31 days of 100,000 calls a day..."
"$bin/tarvelin-sampledata" --out "$work/month.mdb" --start-date "$first" --days 31 \
    --calls-per-day 100000 --ports 250 --time-zone "$zone" >/dev/null
ls -l "$work/month.mdb"

seconds() { # COMMAND...: wall-clock seconds of one run, output discarded
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

sql="SELECT substr(CreatedDateTime, 1, 10), CallType, count(*) FROM tbl_PortActivity
     WHERE CreatedDateTime >= '$first 00:00:00' AND CreatedDateTime < '$(date -d "$last + 1 day" +%F) 00:00:00'
     GROUP BY 1, 2;"
report=("$bin/tarvelin-report" --backup "$work/month.mdb" --report trends --day "$first"
        --to-day "$last" --time-zone "$zone")

# Warm the page cache, so both read the file from memory.
cat "$work/month.mdb" >/dev/null
sqlite=$(seconds sqlite3 "$work/month.mdb" "$sql")
firstRun=$(seconds /usr/bin/time -f "%M" -o "$work/first.mem" "${report[@]}")
secondRun=$(seconds "${report[@]}")
printf 'sqlite3 count by day and type: %6.2f s\n' "$sqlite"
printf 'trends, first run:             %6.2f s (%.2fx sqlite3), peak %d MB\n' "$firstRun" \
    "$(echo "$firstRun / $sqlite" | bc -l)" "$(( $(tail -1 "$work/first.mem") / 1024 ))"
printf 'trends, second run:            %6.2f s\n' "$secondRun"
