#!/usr/bin/env bash
# Installs the built Debian package with dpkg, runs the installed tarvelin-report on the
# installed sample data, finds the manual pages, and removes the package again, also when a
# step fails. Needs root; leaves alone a tarvelin package that was installed before.
set -euo pipefail
. "$(dirname "$0")/common.sh"

command -v dpkg >/dev/null || skip "dpkg is not installed (this test installs a Debian package)"
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root; run as root to test the install"
deb=$(package_file)
[ -f "$deb" ] || fail "$deb is missing: tst_package_contents builds it"

# One install at a time on this machine, whichever build folder runs it.
exec 9>/tmp/tarvelin-package-test.lock
flock -w 600 9 || fail "another package install test held the lock for ten minutes"

if dpkg-query -W -f='${Status}' tarvelin 2>/dev/null | grep -q "install ok installed"; then
    skip "a tarvelin package is already installed here; this test does not replace it"
fi

work=$(mktemp -d)
remove_package() {
    if dpkg-query -W -f='${Status}' tarvelin 2>/dev/null | grep -q " installed"; then
        dpkg --purge tarvelin >"$work/purge.log" 2>&1 || cat "$work/purge.log" >&2
    fi
    rm -rf "$work"
}
trap remove_package EXIT

dpkg -i "$deb" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "dpkg -i $deb failed"
}

export HOME=$work/home
mkdir -p "$HOME"
sample=/usr/share/tarvelin/SampleData.mdb
[ -f "$sample" ] || fail "$sample is not installed"
# The busiest UTC day of the sample: it always holds calls, whatever day the build ran.
day=$(sqlite3 -readonly "$sample" \
    "SELECT substr(CreatedDateTime, 1, 10) AS d FROM tbl_PortActivity
     GROUP BY d ORDER BY count(*) DESC LIMIT 1;")
[ -n "$day" ] || fail "no day with data in $sample"

status=0
(cd "$work" && /usr/bin/tarvelin-report --backup "$sample" --day "$day" --time-zone UTC \
    --report all --output "$work/reports" --chart "$work/charts") >"$work/report.log" 2>&1 ||
    status=$?
[ "$status" -eq 0 ] || {
    cat "$work/report.log" >&2
    fail "installed tarvelin-report ended with status $status on $day"
}
for name in port-availability call-traffic call-distribution port-time-use; do
    [ -s "$work/reports/$name.csv" ] || fail "no $name.csv from the installed tarvelin-report"
    [ -s "$work/charts/$name.png" ] || fail "no $name.png from the installed tarvelin-report"
done

for page in tarvelin tarvelin-report; do
    found=$(man -w "$page") || fail "man -w $page finds no manual page"
    case $found in
        "/usr/share/man/man1/$page.1.gz") ;;
        *) fail "man -w $page found $found, not the installed page" ;;
    esac
done

dpkg --purge tarvelin >"$work/purge.log" 2>&1 || {
    cat "$work/purge.log" >&2
    fail "dpkg --purge tarvelin failed"
}
for left in /usr/bin/tarvelin /usr/bin/tarvelin-report /usr/share/tarvelin; do
    [ ! -e "$left" ] || fail "$left is still there after the package was removed"
done
echo "installed $deb, wrote the four reports of $day from the installed sample, found both manual pages, removed it"
