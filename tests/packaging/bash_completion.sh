#!/usr/bin/env bash
# Drives the bash completion of tarvelin-report as bash does, and checks that it offers
# every option that tarvelin-report --help lists.
set -uo pipefail
. "$(dirname "$0")/common.sh"
source_dir=${2:?usage: $0 BUILD-DIR SOURCE-DIR}

framework=/usr/share/bash-completion/bash_completion
[ -f "$framework" ] || skip "bash-completion is not installed (Debian package bash-completion)"
# shellcheck disable=SC1090 # the system's completion framework
. "$framework"
. "$source_dir/packaging/completion/tarvelin-report"

failures=0
# complete WORD...: the words of a command line, the cursor at the end of the last one.
complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _tarvelin_report
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}
expect() {
    local want=$1
    shift
    local got
    got=$(complete_line tarvelin-report "$@" | tr '\n' ' ' | sed 's/ $//')
    if [ "$got" != "$want" ]; then
        echo "FAIL: [tarvelin-report $*] offers [$got], expected [$want]" >&2
        failures=$((failures + 1))
    fi
}
expect_contains() {
    local want=$1
    shift
    if ! complete_line tarvelin-report "$@" | grep -qxF "$want"; then
        echo "FAIL: [tarvelin-report $*] does not offer $want" >&2
        failures=$((failures + 1))
    fi
}

expect "all call-distribution call-traffic capacity coverage fleet port-availability port-time-use raw-port-data sizing trends" --report ""
expect "a4 letter" --pdf day.pdf --paper ""
expect "call-distribution call-traffic" --day 2026-03-07 --report call
expect "--table --time-zone --to --to-day" --backup x.mdb --t
expect "Europe/Berlin" --time-zone Europe/Berl
expect_contains UTC --time-zone U
expect_contains America/New_York --time-zone America/New

# Every option of the help text, and no other, is offered at an empty word.
help=$("$build/bin/tarvelin-report" --help) || fail "tarvelin-report --help failed"
from_help=$(grep -oE -- '(^|[[ (|])--?[a-z][a-z-]*' <<<"$help" | sed 's/^[[ (|]//' | LC_ALL=C sort -u)
offered=$(complete_line tarvelin-report "" | grep -- '^-' | LC_ALL=C sort -u)
if [ "$from_help" != "$offered" ]; then
    echo "FAIL: options of --help (<) and of the completion (>) differ:" >&2
    diff <(echo "$from_help") <(echo "$offered") >&2
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || fail "$failures completion checks failed"
echo "completion offers the report names, zones and all $(wc -l <<<"$from_help") options"
