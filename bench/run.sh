#!/usr/bin/env bash
# Times the headless report of one busy day against an administrator's hand-written
# sqlite3 queries over the same backup, for days of 10,000, 100,000 and 500,000 calls on
# 250 ports. See bench/README.md.
#
#   bench/run.sh [--runs N] [--sizes "10000 100000 500000"] [--build DIR] [--cache DIR]
#
# Backups are generated once into the cache folder (default bench/data/) and reused.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
runs=5
sizes="10000 100000 500000"
build="$root/build"
cache="$here/data"

while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "run.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

bin="$build/bin"
generator="$bin/tarvelin-sampledata"
for tool in "$generator" /usr/bin/time sqlite3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run.sh: $tool is missing: build the project (Release) and run scripts/setup.sh" >&2
    exit 1
  fi
done
report="$bin/tarvelin-report"
if [ ! -x "$report" ]; then
  echo "run.sh: $report is not built (cmake --build build --target tarvelin-report)" >&2
  exit 1
fi

# One zone for every program, so the local day is the UTC day the reference queries.
export TZ=UTC
day=2024-03-05
next=2024-03-06
mkdir -p "$cache"
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelin-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

backup_for() {
  local calls=$1 file="$cache/busy-$1.mdb"
  if [ ! -s "$file" ]; then
    echo "Generating $file (a day of $calls calls on 250 ports, quieter days around it)..." >&2
    "$generator" --out "$file" --ports 250 --start-date 2024-03-04 --days 3 \
      --busy-day "$day" --busy-calls "$calls" --time-zone UTC --seed 20240305 >&2
  fi
  echo "$file"
}

# The reference: the load's self-join over the UTC window into a temporary table, then the
# four result tables by GROUP BY, each written as CSV.
reference_sql() {
  local out=$1
  cat <<EOF
.bail on
.mode csv
.headers on
CREATE TEMP TABLE calls AS
SELECT c.callguid, c.calltype, c.createddatetime, c.portid, c.portsavailabletotakecalls,
       c.portsinuse, h.createddatetime AS HangupTime
FROM tbl_portactivity AS c INNER JOIN tbl_portactivity AS h ON c.callguid = h.callguid
WHERE c.createddatetime >= '$day 00:00:00' AND c.createddatetime < '$next 00:00:00'
  AND h.createddatetime >= '$day 00:00:00' AND h.createddatetime < '$next 00:00:00'
  AND c.CallType <> 0 AND h.calltype = 0 AND c.PortID = h.PortID
ORDER BY c.createddatetime, c.portid, c.callguid;
.output $out/PortAvailability.csv
SELECT substr(createddatetime, 12, 2) * 60 + substr(createddatetime, 15, 2) AS Minute,
       MIN(portsavailabletotakecalls) AS MinLinesAvailableToTakeCalls,
       MAX(portsinuse) AS MaxLinesInUse
FROM calls GROUP BY Minute ORDER BY Minute;
.output $out/CallTraffic.csv
SELECT substr(createddatetime, 12, 2) * 60 + substr(createddatetime, 15, 2) AS Minute,
       SUM(calltype = 1) AS InboundCalls, SUM(calltype = 3) AS MWIDialouts,
       SUM(calltype = 4) AS NotificationDialouts, SUM(calltype = 5) AS TRAPDialouts
FROM calls GROUP BY Minute ORDER BY Minute;
.output $out/CallDistribution.csv
SELECT portid AS PortName,
       SUM(calltype = 1) AS InboundCalls, SUM(calltype = 3) AS MWIDialouts,
       SUM(calltype = 4) AS NotificationDialouts, SUM(calltype = 5) AS TRAPDialouts
FROM calls GROUP BY portid ORDER BY portid;
.output $out/PortTimeUsage.csv
SELECT portid AS PortName,
  SUM(calltype = 1) AS InboundCalls,
  SUM(CASE WHEN calltype = 1 THEN unixepoch(HangupTime) - unixepoch(createddatetime) ELSE 0 END)
    AS InboundCallSeconds,
  SUM(calltype = 3) AS MWIDialouts,
  SUM(CASE WHEN calltype = 3 THEN unixepoch(HangupTime) - unixepoch(createddatetime) ELSE 0 END)
    AS MWIDialoutSeconds,
  SUM(calltype = 4) AS NotificationDialouts,
  SUM(CASE WHEN calltype = 4 THEN unixepoch(HangupTime) - unixepoch(createddatetime) ELSE 0 END)
    AS NotificationDialoutSeconds,
  SUM(calltype = 5) AS TRAPDialouts,
  SUM(CASE WHEN calltype = 5 THEN unixepoch(HangupTime) - unixepoch(createddatetime) ELSE 0 END)
    AS TRAPDialoutSeconds
FROM calls GROUP BY portid ORDER BY portid;
EOF
}

# Runs a command under /usr/bin/time; appends "wall cpu peakKB" to $2.
timed() {
  local log=$1; shift
  local t="$work/time.txt"
  if ! /usr/bin/time -f "%e %U %S %M" -o "$t" "$@" >"$work/out.txt" 2>&1; then
    echo "run.sh: this command failed:" "$@" >&2
    cat "$work/out.txt" >&2
    exit 1
  fi
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$t" >>"$log"
}

median() {  # column $1 of file $2
  awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 } END {
    if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Report command: tarvelin-report; reference: $(sqlite3 --version | cut -d' ' -f1) CLI;" \
  "$runs alternating runs per size after one warm-up each; TZ=UTC."
printf '%-8s %10s %10s %8s %10s %10s %9s %12s\n' calls "report s" "sqlite3 s" ratio \
  "report cpu" "sqlite cpu" "cpu ratio" "report peak"
for calls in $sizes; do
  file=$(backup_for "$calls")
  out_a="$work/a-$calls"
  out_b="$work/b-$calls"
  mkdir -p "$out_a" "$out_b"
  reference_sql "$out_b" >"$work/ref-$calls.sql"
  cmd_a=("$report" --backup "$file" --day "$day" --report all --table --output "$out_a")
  cmd_b=(sqlite3 -init /dev/null "$file" ".read $work/ref-$calls.sql")
  a="$work/a-$calls.txt"
  b="$work/b-$calls.txt"
  : >"$a"
  : >"$b"
  timed /dev/null "${cmd_a[@]}"  # warm-up: both read the file into the page cache
  timed /dev/null "${cmd_b[@]}"
  for ((i = 0; i < runs; i++)); do
    timed "$a" "${cmd_a[@]}"
    timed "$b" "${cmd_b[@]}"
  done
  # Ratio of each pair, then their median: pairing cancels the machine's drift.
  paste -d' ' "$a" "$b" | awk '{ print $1 / $4, $2 / ($5 > 0 ? $5 : 0.01) }' >"$work/r-$calls.txt"
  printf '%-8s %10s %10s %8.2f %10s %10s %9.2f %9.0f MB\n' "$calls" "$(median 1 "$a")" \
    "$(median 1 "$b")" "$(median 1 "$work/r-$calls.txt")" "$(median 2 "$a")" \
    "$(median 2 "$b")" "$(median 2 "$work/r-$calls.txt")" "$(($(median 3 "$a" | cut -d. -f1) / 1024))"
done
