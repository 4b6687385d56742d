#!/usr/bin/env bash
# Times tarvelin-report --report fleet over many generated sites: the first run (every site's
# days read from its backup, --jobs 2, the days and their calls' spans kept) against the
# sqlite3 command-line tool counting the same rows of every file by day, one file after the
# other, then the kept re-run (no call data read). Peak memory of both runs.
#
#   bench/fleet.sh [BUILD-DIR] [--sites N] [--days N] [--calls N] [--distinct N] [--runs N]
#                  (defaults: build, 1000 sites, 30 days, 2,000 calls a weekday, 20 distinct
#                   backups copied to make the sites, 3 runs; a Release build gives the
#                   figures that count)
#
# The fleet CSV is checked byte for byte: the kept re-run must equal the first run.
# The sites' files take about 9 MB each (18 GB for 1000 sites of 30 days).
set -euo pipefail
build=build
sites=1000
days=30
calls=2000
distinct=20
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --sites) sites=$2; shift 2 ;;
    --days) days=$2; shift 2 ;;
    --calls) calls=$2; shift 2 ;;
    --distinct) distinct=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) echo "fleet.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    *) build=$1; shift ;;
  esac
done
bin=$build/bin
work=${TARVELIN_BENCH_DIR:-$(mktemp -d)}
[ -n "${TARVELIN_BENCH_DIR:-}" ] || trap 'rm -rf "$work"' EXIT
first=2026-01-05
last=$(date -d "$first + $((days - 1)) days" +%F)
zones=(UTC Europe/Berlin America/New_York Asia/Kolkata Asia/Tokyo Australia/Sydney
       America/Los_Angeles Europe/London Asia/Singapore America/Sao_Paulo)
for tool in sqlite3 /usr/bin/time bc; do
  command -v "$tool" >/dev/null || { echo "fleet.sh: $tool is needed" >&2; exit 1; }
done

# A few distinct backups (a day before and after the range, so its days are complete),
# copied to make the sites: every site is a file of its own, read through a source of its own.
mkdir -p "$work/base" "$work/sites"
echo "generating $distinct backups of $days days of $calls calls a weekday..."
for ((b = 0; b < distinct; b++)); do
  zone=${zones[b % ${#zones[@]}]}
  [ -f "$work/base/$b.mdb" ] || "$bin/tarvelin-sampledata" --out "$work/base/$b.mdb" \
      --start-date "$(date -d "$first - 1 day" +%F)" --days $((days + 2)) \
      --calls-per-day "$calls" --ports 48 --time-zone "$zone" --seed $((b + 1)) >/dev/null
done
echo "copying them to $sites sites..."
fleet=$work/fleet.csv
echo "site,source,time_zone,pool" >"$fleet"
for ((s = 0; s < sites; s++)); do
  b=$((s % distinct))
  [ -f "$work/sites/site-$s.mdb" ] || cp "$work/base/$b.mdb" "$work/sites/site-$s.mdb"
  echo "site-$s,sites/site-$s.mdb,${zones[b % ${#zones[@]}]},pool-$((s % 10))" >>"$fleet"
done
du -sh "$work/sites"

timed() {
  /usr/bin/time -f "%e %M" -o "$work/t" "$@" >/dev/null
  cat "$work/t"
}
median() { sort -g | awk '{ v[NR] = $1 } END {
  if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "(%.2f-%.2f)", lo, hi }'; }

# The same rows: every file's rows of the range, counted by day (a day's UTC window is wider
# than the site's local day by at most a day on each side; the count takes the local range
# widened by a day, more rows than the program reads).
sqlcount() {
  for f in "$work"/sites/*.mdb; do
    sqlite3 "$f" "SELECT substr(CreatedDateTime, 1, 10), count(*) FROM tbl_PortActivity
      WHERE CreatedDateTime >= '$(date -d "$first - 1 day" +%F)' AND
            CreatedDateTime < '$(date -d "$last + 2 days" +%F)' GROUP BY 1;"
  done
}
export -f sqlcount
export work first last
cat "$work"/sites/*.mdb >/dev/null  # both read the files from memory where they fit
echo "Load average at start: $(uptime | sed 's/.*load average: //')"
: >"$work/sqlites"; : >"$work/firsts"; : >"$work/ratios"; : >"$work/peaks"
: >"$work/kepts"; : >"$work/keptpeaks"
for ((i = 0; i < runs; i++)); do
  export XDG_DATA_HOME=$work/home-$i
  rm -rf "$XDG_DATA_HOME"
  report=("$bin/tarvelin-report" --fleet "$fleet" --report fleet --day "$first" --to-day "$last"
          --jobs 2)
  read -r s _ < <(timed bash -c sqlcount)
  read -r f peak < <(timed "${report[@]}" --output "$work/fleet-$i.csv")
  read -r k kpeak < <(timed "${report[@]}" --output "$work/fleet-$i-kept.csv")
  echo "$s" >>"$work/sqlites"; echo "$f" >>"$work/firsts"; echo "$k" >>"$work/kepts"
  echo "$((peak / 1024))" >>"$work/peaks"; echo "$((kpeak / 1024))" >>"$work/keptpeaks"
  echo "$f / $s" | bc -l >>"$work/ratios"
  if ! cmp -s "$work/fleet-$i.csv" "$work/fleet-$i-kept.csv"; then
    echo "fleet.sh: the kept re-run's CSV differs from the first run's:" >&2
    diff "$work/fleet-$i.csv" "$work/fleet-$i-kept.csv" | head -20 >&2
    exit 1
  fi
done
echo "Load average at end: $(uptime | sed 's/.*load average: //')"
printf '%-28s %10s %-15s %s\n' figure median "(spread)" target
printf '%-28s %10s\n' "sqlite3 count, s" "$(median <"$work/sqlites")"
printf '%-28s %10s\n' "first run, s" "$(median <"$work/firsts")"
printf '%-28s %10.2f %-15s %s\n' "first run / sqlite3" "$(median <"$work/ratios")" \
    "$(spread <"$work/ratios")" "<= 1.0"
printf '%-28s %10s %-15s %s\n' "kept re-run, s" "$(median <"$work/kepts")" \
    "$(spread <"$work/kepts")" "<= 5"
printf '%-28s %10s %-15s %s\n' "peak memory first run, MB" "$(median <"$work/peaks")" \
    "$(spread <"$work/peaks")" "<= 300"
printf '%-28s %10s %-15s %s\n' "peak memory kept run, MB" "$(median <"$work/keptpeaks")" \
    "$(spread <"$work/keptpeaks")" "<= 300"
echo "The kept re-run's CSV equals the first run's in every run."
