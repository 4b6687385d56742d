#!/usr/bin/env bash
# The stand-in reporting server: a private PostgreSQL 15 on 127.0.0.1 with the server's
# databases HalcyraRptDB and HalcyraDirDB (and HalcyraEmptyDirDB, a directory without
# ports, for tests), reached by the program through ODBC.
#
#   standin-server.sh start   create (first time), start and seed the server; idempotent
#   standin-server.sh stop    stop it (the data folder stays for the next start)
#   standin-server.sh halt    stop it at once, as a crash would: open sessions just end
#   standin-server.sh psql DB [ARGS...]   psql on DB as the superuser, over the private socket
#   standin-server.sh env     print the export lines the tests read
#   standin-server.sh wipe    stop it and remove its data folder
#
# Environment: TARVELIN_STANDIN_DIR (default /tmp/tarvelin-standin), TARVELIN_STANDIN_PORT
# (default 54329), TARVELIN_SAMPLEDATA (the sample-data generator; default
# build/bin/tarvelin-sampledata, otherwise a small fixed data set is seeded).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
pgbin=/usr/lib/postgresql/15/bin
dir=${TARVELIN_STANDIN_DIR:-/tmp/tarvelin-standin}
port=${TARVELIN_STANDIN_PORT:-54329}
host=127.0.0.1
login=tarvelin
# Holds ; and } on purpose: the login must survive the connection-string quoting.
password='Stand-in;pass}1'
data=$dir/data
# The fixed seed covers three days from this date, across the New York DST change.
seed_start=2026-03-07
seed_days=3
seed_ports=12
seed_number=20260307
seed_zone=America/New_York

# Run as the postgres user when started as root (the server refuses to run as root).
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

psql_super() {
  as_owner "$pgbin/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir" -p "$port" -U postgres "$@"
}

is_running() {
  [ -f "$data/PG_VERSION" ] && as_owner "$pgbin/pg_ctl" -D "$data" status >/dev/null 2>&1
}

create_cluster() {
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres:postgres "$dir"
  fi
  chmod 700 "$dir"
  local pwfile
  pwfile=$(mktemp)
  # initdb wants the superuser password from a file; the superuser logs in only over
  # the private socket (trust), so any throwaway value will do.
  head -c 24 /dev/urandom | base64 >"$pwfile"
  chmod 644 "$pwfile"
  as_owner "$pgbin/initdb" -D "$data" -U postgres --pwfile="$pwfile" -E UTF8 \
    --locale=C --auth-local=trust --auth-host=scram-sha-256 >/dev/null
  rm -f "$pwfile"
  cat >>"$data/postgresql.conf" <<EOF
listen_addresses = '$host'
unix_socket_directories = '$dir'
password_encryption = 'scram-sha-256'
timezone = 'UTC'
fsync = off
EOF
  # Only the private socket (superuser, for set-up) and password logins over TCP.
  cat >"$data/pg_hba.conf" <<EOF
local all postgres trust
host  all all $host/32 scram-sha-256
EOF
}

seed_from_generator() {
  local gen=$1 tmp
  tmp=$(mktemp -d)
  "$gen" --pg-sql "$tmp" --seed "$seed_number" --ports "$seed_ports" \
    --start-date "$seed_start" --days "$seed_days" --time-zone "$seed_zone" >/dev/null
  psql_super -d HalcyraRptDB <"$tmp/rpt.sql"
  psql_super -d HalcyraDirDB <"$tmp/dir.sql"
  rm -rf "$tmp"
}

create_databases() {
  local sql
  for db in HalcyraRptDB HalcyraDirDB HalcyraEmptyDirDB; do
    psql_super -d postgres -c "CREATE DATABASE \"$db\" TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"
  done
  # A dollar-quoted literal keeps the password free of any quoting trouble.
  psql_super -d postgres -c "CREATE ROLE $login LOGIN PASSWORD \$pw\$$password\$pw\$"
  psql_super -d HalcyraRptDB <"$root/scripts/standin/schema-rpt.sql"
  psql_super -d HalcyraDirDB <"$root/scripts/standin/schema-dir.sql"
  # A directory database without ports, for the "no ports" path.
  psql_super -d HalcyraEmptyDirDB <"$root/scripts/standin/schema-dir.sql"
  for db in HalcyraRptDB HalcyraDirDB HalcyraEmptyDirDB; do
    sql="GRANT CONNECT ON DATABASE \"$db\" TO $login; GRANT SELECT ON ALL TABLES IN SCHEMA public TO $login;"
    psql_super -d "$db" -c "$sql"
  done

  local gen=${TARVELIN_SAMPLEDATA:-$root/build/bin/tarvelin-sampledata}
  if [ -x "$gen" ]; then
    seed_from_generator "$gen"
  else
    psql_super -d postgres <"$root/scripts/standin/seed-fixed.sql"
  fi
  touch "$dir/seeded"
}

cmd_start() {
  if [ ! -x "$pgbin/pg_ctl" ]; then
    echo "error: PostgreSQL 15 is not installed ($pgbin/pg_ctl); run scripts/setup.sh" >&2
    exit 1
  fi
  local fresh=0
  if [ ! -f "$data/PG_VERSION" ]; then
    create_cluster
    fresh=1
  fi
  if ! is_running; then
    as_owner "$pgbin/pg_ctl" -D "$data" -o "-p $port" -l "$dir/server.log" -w -t 30 start \
      >/dev/null || {
      echo "error: the stand-in server did not start; see $dir/server.log" >&2
      exit 1
    }
  fi
  if [ "$fresh" -eq 1 ] || [ ! -f "$dir/seeded" ]; then
    if ! create_databases; then
      echo "error: seeding the stand-in server failed; run '$0 wipe' and start again" >&2
      exit 1
    fi
  fi
}

cmd_stop() {
  if is_running; then
    as_owner "$pgbin/pg_ctl" -D "$data" -m fast -w stop >/dev/null
  fi
}

cmd_halt() {
  if is_running; then
    as_owner "$pgbin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null
  fi
}

cmd_env() {
  cat <<EOF
export TARVELIN_STANDIN_HOST=$host
export TARVELIN_STANDIN_PORT=$port
export TARVELIN_STANDIN_LOGIN=$login
export TARVELIN_STANDIN_PASSWORD='$password'
export TARVELIN_STANDIN_DRIVER='PostgreSQL Unicode'
export TARVELIN_STANDIN_ODBC_TEMPLATE='Driver={PostgreSQL Unicode};Server={server};Port={port};Database={database};UID={login};PWD={password};UseDeclareFetch=0'
export TARVELIN_STANDIN_FIRST_DAY=$seed_start
export TARVELIN_STANDIN_DAYS=$seed_days
export TARVELIN_STANDIN_TIME_ZONE=$seed_zone
EOF
}

case ${1:-} in
  start) cmd_start ;;
  stop) cmd_stop ;;
  halt) cmd_halt ;;
  psql)
    shift
    db=${1:?usage: $0 psql DB [ARGS...]}
    shift
    psql_super -d "$db" "$@"
    ;;
  env) cmd_env ;;
  wipe)
    cmd_stop
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop|halt|env|wipe|psql DB [ARGS...]" >&2
    exit 2
    ;;
esac
