#!/usr/bin/env bash
# Times tarvelin-report --report trends over a range of busy days: the first run (every raw
# row read once, the days kept) against the sqlite3 command-line tool counting the same rows
# by day and type in one sequential scan, then the second run (the kept days only). Both on
# the rows in time order and on the same rows shuffled within each day, as a copy made by
# another tool can hold them.
#
#   bench/trends.sh [BUILD-DIR] [--days N] [--calls N] [--runs N]
#                   (defaults: build, 31 days, 100,000 calls a weekday, 5 runs;
#                    a Release build gives the figures that count)
#
# The trends CSV is checked byte for byte: both stored orders, first run and kept run, must
# give the same file.
set -euo pipefail
build=build
days=31
calls=100000
runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --days) days=$2; shift 2 ;;
    --calls) calls=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) echo "trends.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    *) build=$1; shift ;;
  esac
done
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
zone=UTC
first=2026-01-05
last=$(date -d "$first + $((days - 1)) days" +%F)
after=$(date -d "$last + 1 day" +%F)

for tool in sqlite3 /usr/bin/time bc; do
  command -v "$tool" >/dev/null || { echo "trends.sh: $tool is needed" >&2; exit 1; }
done
echo "generating $days days of $calls calls a weekday..."
"$bin/tarvelin-sampledata" --out "$work/time.mdb" --start-date "$first" --days "$days" \
    --calls-per-day "$calls" --ports 250 --time-zone "$zone" >/dev/null
echo "writing the same rows shuffled within each day..."
cp "$work/time.mdb" "$work/shuffled.mdb"
sqlite3 -bail "$work/shuffled.mdb" >/dev/null <<'SQL'
PRAGMA journal_mode = OFF;
CREATE TEMP TABLE shuffled AS
  SELECT * FROM tbl_PortActivity ORDER BY substr(CreatedDateTime, 1, 10), random();
DELETE FROM tbl_PortActivity;
INSERT INTO tbl_PortActivity SELECT * FROM shuffled;
DROP TABLE shuffled;
VACUUM;
SQL
ls -l "$work/time.mdb" "$work/shuffled.mdb"

# COMMAND...: "wall peak-KB" of one run, output discarded.
timed() {
  /usr/bin/time -f "%e %M" -o "$work/t" "$@" >/dev/null
  cat "$work/t"
}
median() { sort -g | awk '{ v[NR] = $1 } END {
  if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "(%.2f-%.2f)", lo, hi }'; }

sql="SELECT substr(CreatedDateTime, 1, 10), CallType, count(*) FROM tbl_PortActivity NOT INDEXED
     WHERE CreatedDateTime >= '$first 00:00:00' AND CreatedDateTime < '$after 00:00:00'
     GROUP BY 1, 2;"
echo "Load average at start: $(uptime | sed 's/.*load average: //')"
printf '%-9s %9s %9s %-6s %-13s %9s %12s   %s\n' order "sqlite3 s" "first s" ratio "(spread)" \
    "peak MB" "kept run s" "target: first run <= 0.6 x sqlite3"
for order in time shuffled; do
  file=$work/$order.mdb
  cat "$file" >/dev/null  # both read the file from memory
  : >"$work/ratios"
  : >"$work/firsts"
  : >"$work/sqlites"
  : >"$work/peaks"
  : >"$work/kepts"
  for ((i = 0; i < runs; i++)); do
    # Each first run keeps its days in a data folder of its own.
    export XDG_DATA_HOME=$work/home-$order-$i
    report=("$bin/tarvelin-report" --backup "$file" --report trends --day "$first"
            --to-day "$last" --time-zone "$zone")
    read -r s _ < <(timed sqlite3 "$file" "$sql")
    read -r f peak < <(timed "${report[@]}" --output "$work/trends-$order.csv")
    read -r k _ < <(timed "${report[@]}" --output "$work/trends-$order-kept.csv")
    echo "$s" >>"$work/sqlites"
    echo "$f" >>"$work/firsts"
    echo "$k" >>"$work/kepts"
    echo "$((peak / 1024))" >>"$work/peaks"
    echo "$f / $s" | bc -l >>"$work/ratios"
  done
  printf '%-9s %9s %9s %-6.2f %-13s %9s %12s\n' "$order" "$(median <"$work/sqlites")" \
      "$(median <"$work/firsts")" "$(median <"$work/ratios")" "$(spread <"$work/ratios")" \
      "$(median <"$work/peaks")" "$(median <"$work/kepts")"
done
echo "Load average at end: $(uptime | sed 's/.*load average: //')"
for other in trends-shuffled.csv trends-time-kept.csv trends-shuffled-kept.csv; do
  if ! cmp -s "$work/trends-time.csv" "$work/$other"; then
    echo "trends.sh: $other differs from the first run's trends CSV on the rows in time order:" >&2
    diff "$work/trends-time.csv" "$work/$other" | head -20 >&2
    exit 1
  fi
done
echo "The trends CSV is the same for both stored orders, first run and kept."
