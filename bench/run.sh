#!/usr/bin/env bash
# Times the headless report of one busy day against an administrator's hand-written
# sqlite3 queries over the same backup, for days of 10,000, 100,000 and 500,000 calls on
# 250 ports, each stored twice: rows in time order and rows in shuffled order. Then, on the
# largest day, the desktop program from Load Data to its first report window drawn, and its
# load alone, against the headless command; and the server path against psql on a private
# stand-in server holding a day of 300,000 calls.
# See bench/README.md.
#
#   bench/run.sh [--runs N] [--sizes "10000 100000 500000"] [--build DIR] [--cache DIR]
#                [--server-calls N]   (0: no server run)   [--new-baseline]
#
# Backups are generated once into the cache folder (default bench/data/) and reused. The
# report's CSVs are checked byte for byte: both stored orders of a day must give the same
# files, and each day's files must equal those of the first run on this cache (kept in
# CACHE/expected-N.sha256; --new-baseline writes them again after a deliberate change).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
runs=5
sizes="10000 100000 500000"
build="$root/build"
cache="$here/data"
server_calls=300000
new_baseline=0

while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    --server-calls) server_calls=$2; shift 2 ;;
    --new-baseline) new_baseline=1; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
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
desktop="$bin/tarvelin-desktopload"
window="$bin/tarvelin-desktopwindow"
for tool in "$report" "$desktop" "$window"; do
  if [ ! -x "$tool" ]; then
    echo "run.sh: $tool is not built (cmake --build build --target $(basename "$tool"))" >&2
    exit 1
  fi
done

# One zone for every program, so the local day is the UTC day the reference queries.
export TZ=UTC
day=2024-03-05
next=2024-03-06
mkdir -p "$cache"
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelin-bench.XXXXXX")
standin_dir=
cleanup() {
  if [ -n "$standin_dir" ]; then
    TARVELIN_STANDIN_DIR=$standin_dir TARVELIN_STANDIN_PORT=$port \
      "$root/scripts/standin-server.sh" wipe >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

backup_for() {
  local calls=$1 file="$cache/busy-$1.mdb"
  if [ ! -s "$file" ]; then
    echo "Generating $file (a day of $calls calls on 250 ports, quieter days around it)..." >&2
    "$generator" --out "$file" --ports 250 --start-date 2024-03-04 --days 3 \
      --busy-day "$day" --busy-calls "$calls" --time-zone UTC --seed 20240305 >&2
  fi
  echo "$file"
}

# The same rows stored in shuffled order, as a copy made by another tool can hold them; the
# schema and its indexes stay as they are.
shuffled_for() {
  local calls=$1 ordered file="$cache/shuffled-$1.mdb"
  ordered=$(backup_for "$calls")
  if [ ! -s "$file" ]; then
    echo "Writing $file (the rows of $ordered in shuffled order)..." >&2
    cp "$ordered" "$file.tmp"
    sqlite3 -bail "$file.tmp" >/dev/null <<'SQL'
PRAGMA journal_mode = OFF;
CREATE TEMP TABLE shuffled AS SELECT * FROM tbl_PortActivity ORDER BY random();
DELETE FROM tbl_PortActivity;
INSERT INTO tbl_PortActivity SELECT * FROM shuffled;
DROP TABLE shuffled;
VACUUM;
SQL
    mv "$file.tmp" "$file"
  fi
  echo "$file"
}

# The server reference: the load's self-join over the same window, as psql runs it.
server_sql() {
  cat >"$1" <<SQL
SELECT c.callguid, c.calltype, c.createddatetime, c.portid, c.portsavailabletotakecalls,
       c.portsinuse, h.createddatetime AS hanguptime
FROM tbl_portactivity AS c INNER JOIN tbl_portactivity AS h ON c.callguid = h.callguid
WHERE c.createddatetime >= '$day 00:00:00' AND c.createddatetime < '$next 00:00:00'
  AND h.createddatetime >= '$day 00:00:00' AND h.createddatetime < '$next 00:00:00'
  AND c.calltype <> 0 AND h.calltype = 0 AND c.portid = h.portid
ORDER BY c.createddatetime, c.portid, c.callguid;
SQL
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

# Times the two commands named by $4 and $5 (array names) in alternation, after one warm-up
# each, into $2 and $3; prints one line: label $1, the medians of each, the median of the
# pairwise ratios with their lowest and highest (wall, then CPU), the median peak memory of
# the first, and the target $6.
compare() {
  local label=$1 a=$2 b=$3 target=${6:-}
  local -n first=$4 second=$5
  : >"$a"
  : >"$b"
  timed /dev/null "${first[@]}"  # warm-up: both read the file into the page cache
  timed /dev/null "${second[@]}"
  for ((i = 0; i < runs; i++)); do
    timed "$a" "${first[@]}"
    timed "$b" "${second[@]}"
  done
  # Ratio of each pair, then their median: pairing cancels the machine's drift.
  paste -d' ' "$a" "$b" | awk '{ print $1 / $4, $2 / ($5 > 0 ? $5 : 0.01) }' >"$a.r"
  printf '%-18s %9s %9s %5.2f %-11s %9s %9s %5.2f %-11s %6.0f MB   %s\n' "$label" \
    "$(median 1 "$a")" "$(median 1 "$b")" "$(median 1 "$a.r")" "$(spread 1 "$a.r")" \
    "$(median 2 "$a")" "$(median 2 "$b")" "$(median 2 "$a.r")" "$(spread 2 "$a.r")" \
    "$(($(median 3 "$a" | cut -d. -f1) / 1024))" "$target"
}

spread() {  # "(lowest-highest)" of column $1 of file $2
  awk -v c="$1" 'NR == 1 || $c < lo { lo = $c } NR == 1 || $c > hi { hi = $c }
    END { printf "(%.2f-%.2f)", lo, hi }' "$2"
}

# A line like compare's for the window's own clock, from the Load Data click to the chart
# drawn (in ms, column 1 of the parts file $2, warm-up first), against the headless runs it
# alternated with ($3): label $1, the medians, the median of the pairwise wall ratios with
# their lowest and highest, and the target $4. The process's CPU and memory are on its
# "window" line.
from_click() {
  local runs_file="$2.runs"
  tail -n +2 "$2" >"$runs_file"
  paste -d' ' "$runs_file" "$3" | awk '{ print $1 / 1000, $1 / 1000 / $6 }' >"$runs_file.r"
  printf '%-18s %9.2f %9s %5.2f %-11s %9s %9s %5s %-11s %9s   %s\n' "$1" \
    "$(median 1 "$runs_file.r")" "$(median 1 "$3")" "$(median 2 "$runs_file.r")" \
    "$(spread 2 "$runs_file.r")" - - "" "" - "${4:-}"
}

ms_spread() {  # "median (lowest-highest)" of column $1 of file $2, in whole units
  printf '%.0f ' "$(median "$1" "$2")"
  awk -v c="$1" 'NR == 1 || $c < lo { lo = $c } NR == 1 || $c > hi { hi = $c }
    END { printf "(%.0f-%.0f)", lo, hi }' "$2"
}

header() {
  printf '%-18s %9s %9s %-17s %9s %9s %-17s %9s   %s\n' "$1" "$2 s" "$3 s" "ratio (spread)" \
    "$2 cpu" "$3 cpu" "cpu ratio" "$2 peak" target
}

# Checks the report's CSVs in folder $2 for day size $1: the same bytes as the other stored
# order, and as the baseline of this cache. A difference is named and fails the run at its end.
differences=0
check_outputs() {
  local calls=$1 dir=$2 order=$3 sums="$work/sums-$1-$3" expected="$cache/expected-$1.sha256"
  (cd "$dir" && sha256sum -- *.csv) >"$sums"
  if [ "$order" = shuffled ] && ! cmp -s "$work/sums-$calls-time" "$sums"; then
    echo "  DIFFERENT: the $calls-call day's CSVs differ between the two stored orders" >&2
    differences=1
  fi
  if [ "$new_baseline" = 1 ] || [ ! -s "$expected" ]; then
    [ "$order" = time ] && cp "$sums" "$expected"
  elif ! cmp -s "$expected" "$sums"; then
    echo "  DIFFERENT: the $calls-call day ($order order) no longer gives the CSVs of" \
      "$expected:" >&2
    diff "$expected" "$sums" >&2 || true
    differences=1
  fi
}

file_for() {  # calls, order
  if [ "$2" = time ]; then backup_for "$1"; else shuffled_for "$1"; fi
}

echo "Report command: tarvelin-report; reference: $(sqlite3 --version | cut -d' ' -f1) CLI;" \
  "$runs alternating runs per line after one warm-up each; TZ=UTC."
echo "Load average at start: $(uptime | sed 's/.*load average: //')"
header "calls, order" report sqlite3
largest=
for calls in $sizes; do
  largest=$calls
  for order in time shuffled; do
    file=$(file_for "$calls" "$order")
    out_a="$work/a-$calls-$order"
    out_b="$work/b-$calls-$order"
    mkdir -p "$out_a" "$out_b"
    reference_sql "$out_b" >"$work/ref-$calls-$order.sql"
    cmd_a=("$report" --backup "$file" --day "$day" --report all --table --output "$out_a")
    cmd_b=(sqlite3 -init /dev/null "$file" ".read $work/ref-$calls-$order.sql")
    case $calls in
      500000) target="wall <= 0.10, peak <= 100 MB" ;;
      10000) target="wall <= 0.5" ;;
      *) target="" ;;
    esac
    compare "$calls, $order" "$work/a-$calls-$order.txt" "$work/b-$calls-$order.txt" cmd_a cmd_b \
      "$target"
    check_outputs "$calls" "$out_a" "$order"
  done
done

# On the largest day, against the headless command's whole run: the desktop program's main
# window (on the offscreen platform unless QT_QPA_PLATFORM names another) opening the backup,
# loading the day and drawing the first report window, as a whole process ("window") and on
# its own clock from the Load Data click to the chart drawn ("drawn"); then its load alone
# (loadDay as the Load Data button runs it, without a window).
if [ -n "$largest" ]; then
  echo
  header "desktop, $largest" desktop report
  for order in time shuffled; do
    file=$(file_for "$largest" "$order")
    out_b="$work/e-window-$order"
    parts="$work/p-$order.txt"
    mkdir -p "$out_b"
    : >"$parts"
    cmd_a=(env QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$window" --backup "$file"
      --day "$day" --parts "$parts")
    cmd_b=("$report" --backup "$file" --day "$day" --report all --table --output "$out_b")
    compare "window, $order" "$work/d-window-$order.txt" "$work/e-window-$order.txt" \
      cmd_a cmd_b
    from_click "drawn, $order" "$parts" "$work/e-window-$order.txt" "wall <= 1.2"
  done
  for order in time shuffled; do
    file=$(file_for "$largest" "$order")
    out_b="$work/e-load-$order"
    mkdir -p "$out_b"
    cmd_a=("$desktop" --backup "$file" --day "$day")
    cmd_b=("$report" --backup "$file" --day "$day" --report all --table --output "$out_b")
    compare "load, $order" "$work/d-load-$order.txt" "$work/e-load-$order.txt" cmd_a cmd_b
  done
  # The drawn lines' parts.
  echo
  echo "Load Data to the first drawn window on the $largest-call day, in the desktop's" \
    "process (ms, median (lowest-highest) of $runs):"
  for order in time shuffled; do
    p="$work/p-$order.txt.runs"
    printf '  %-9s %s: load %s, report %s, first paint %s; before the click %s\n' "$order" \
      "$(ms_spread 1 "$p")" "$(ms_spread 2 "$p")" "$(ms_spread 3 "$p")" "$(ms_spread 4 "$p")" \
      "$(ms_spread 5 "$p")"
  done
  # The capacity computation (one sweep over the day's calls) against the load it follows.
  echo
  echo "Capacity on the $largest-call day, in the desktop's process (median of $runs):"
  for _ in $(seq "$runs"); do
    TZ=UTC "$desktop" --backup "$(file_for "$largest" time)" --day "$day" --capacity | tail -n 1
  done | sort -t'(' -k2 -n | awk '{ line[NR] = $0 } END { print "  " line[int((NR + 1) / 2)] }'
fi

# The server path: a private stand-in (PostgreSQL over psqlODBC) holding a day of
# $server_calls calls; tarvelin-report --server against psql running the load's self-join
# over the same window and writing its rows as CSV, on the same server.
if [ "$server_calls" -gt 0 ]; then
  echo
  pgbin=/usr/lib/postgresql/15/bin
  standin_dir="$work/standin"
  port=55329
  while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  export TARVELIN_STANDIN_DIR=$standin_dir TARVELIN_STANDIN_PORT=$port
  export TARVELIN_SAMPLEDATA=$generator
  echo "Starting a stand-in server with a day of $server_calls calls (port $port)..." >&2
  mkdir -p "$standin_dir"
  chmod 755 "$work"
  "$root/scripts/standin-server.sh" start >&2
  eval "$("$root/scripts/standin-server.sh" env)"
  as_owner() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
  super() {
    as_owner "$pgbin/psql" -X -q -v ON_ERROR_STOP=1 -h "$standin_dir" -p "$port" -U postgres "$@"
  }
  "$generator" --pg-sql "$work/pg" --ports 250 --start-date 2024-03-04 --days 3 \
    --busy-day "$day" --busy-calls "$server_calls" --time-zone UTC --seed 20240305 >&2
  chmod -R a+rX "$work/pg"
  super -d HalcyraRptDB -c "TRUNCATE tbl_PortActivity, tbl_CallActivity" >&2
  super -d HalcyraDirDB -c "TRUNCATE tbl_MediaPort" >&2
  super -d HalcyraRptDB -f "$work/pg/rpt.sql" >&2
  super -d HalcyraDirDB -f "$work/pg/dir.sql" >&2
  super -d HalcyraRptDB -c "VACUUM ANALYZE" >&2
  export PGPASSWORD=$TARVELIN_STANDIN_PASSWORD TARVELIN_PASSWORD=$TARVELIN_STANDIN_PASSWORD
  server_sql "$work/server.sql"
  out_a="$work/s-report"
  mkdir -p "$out_a"
  cmd_a=("$report" --server "$TARVELIN_STANDIN_HOST" --port "$port"
    --login "$TARVELIN_STANDIN_LOGIN" --odbc-template "$TARVELIN_STANDIN_ODBC_TEMPLATE"
    --day "$day" --report all --table --output "$out_a")
  cmd_b=(psql -X -q -h "$TARVELIN_STANDIN_HOST" -p "$port" -U "$TARVELIN_STANDIN_LOGIN"
    -d HalcyraRptDB --csv -f "$work/server.sql" -o "$work/s-psql.csv")
  header "server, calls" report psql
  compare "$server_calls" "$work/s-a.txt" "$work/s-b.txt" cmd_a cmd_b "cpu <= 1.5"
  echo "psql wrote $(($(wc -l <"$work/s-psql.csv") - 1)) rows per run."
  # The driver's share: the same queries fetched in blocks as a load fetches them, and
  # nothing else (no pairing, no reports, no working database).
  fetch="$bin/tarvelin-odbcfetch"
  if [ -x "$fetch" ]; then
    cmd_c=("$fetch" --server "$TARVELIN_STANDIN_HOST" --port "$port"
      --login "$TARVELIN_STANDIN_LOGIN" --odbc-template "$TARVELIN_STANDIN_ODBC_TEMPLATE"
      --day "$day")
    header "fetch alone, calls" fetch psql
    compare "$server_calls" "$work/s-c.txt" "$work/s-d.txt" cmd_c cmd_b
  else
    echo "($fetch is not built: no line for the ODBC fetch alone)"
  fi
fi
echo "Load average at end: $(uptime | sed 's/.*load average: //')"
if [ "$differences" = 1 ]; then
  echo "run.sh: the report's CSVs changed (see above)" >&2
  exit 1
fi
echo "The report's CSVs: the same in both stored orders and as the baseline in $cache."
