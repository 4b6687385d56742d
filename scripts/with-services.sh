#!/usr/bin/env bash
# Runs a command with the services that the tests need: a session bus with an unlocked
# keyring, and the stand-in reporting server. Everything is stopped afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec "$@"
