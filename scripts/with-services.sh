#!/usr/bin/env bash
# Runs a command with the services that the tests need: a session bus with an unlocked
# keyring, and the stand-in reporting server. Everything is stopped afterwards and the
# command's exit status is passed through.
#
#   scripts/with-services.sh ctest --test-dir build --output-on-failure
#
# Each run gets its own stand-in (its own data folder and a free port), so runs from
# several work trees do not disturb each other.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${TARVELIN_SERVICES_INNER:-}" ]; then
  export TARVELIN_SERVICES_INNER=1
  if command -v dbus-run-session >/dev/null 2>&1; then
    exec dbus-run-session -- "$0" "$@"
  fi
  echo "warning: dbus-run-session not found; running without a keyring" >&2
fi

scratch=$(mktemp -d /tmp/tarvelin-services.XXXXXX)
chmod 755 "$scratch"
export TARVELIN_STANDIN_DIR=$scratch/standin

cleanup() {
  "$root/scripts/standin-server.sh" wipe >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT INT TERM

# Keyring: a throwaway login keyring in the scratch folder, unlocked with a random
# password, so the user's own keyring is never touched.
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v gnome-keyring-daemon >/dev/null 2>&1; then
  keyring_pw=$(head -c 18 /dev/urandom | base64)
  mkdir -p "$scratch/keyring-data"
  if keyring_env=$(echo -n "$keyring_pw" | XDG_DATA_HOME=$scratch/keyring-data \
      gnome-keyring-daemon --unlock --components=secrets 2>/dev/null); then
    while IFS= read -r line; do
      [ -n "$line" ] && export "${line?}"
    done <<<"$keyring_env"
  else
    echo "warning: gnome-keyring-daemon did not start; tests take the no-keyring path" >&2
  fi
  unset keyring_pw
else
  echo "warning: no session bus or gnome-keyring-daemon; tests take the no-keyring path" >&2
fi

# Stand-in server on the first free port from 54329 (or TARVELIN_STANDIN_PORT).
port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=${TARVELIN_STANDIN_PORT:-54329}
while port_in_use "$port"; do
  port=$((port + 1))
done
export TARVELIN_STANDIN_PORT=$port
"$root/scripts/standin-server.sh" start
eval "$("$root/scripts/standin-server.sh" env)"

status=0
"$@" || status=$?
exit "$status"
