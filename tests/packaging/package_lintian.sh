#!/usr/bin/env bash
# Checks the built Debian package with lintian: errors fail, warnings are listed.
set -euo pipefail
. "$(dirname "$0")/common.sh"

command -v dpkg >/dev/null || skip "dpkg is not installed"
command -v lintian >/dev/null || skip "lintian is not installed (scripts/setup.sh installs it)"
deb=$(package_file)
[ -f "$deb" ] || fail "$deb is missing: tst_package_contents builds it"
# lintian objects to running as root but works: that notice is not a finding.
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" \
    2> >(grep -v "running with root privileges" >&2) || status=$?
[ "$status" -eq 0 ] || fail "lintian reports errors on $deb (status $status)"
echo "lintian: no errors on $deb"
