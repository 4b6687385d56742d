#!/usr/bin/env bash
# Builds the Debian package from this build folder's binaries (cpack) and checks its name,
# its files and its dependencies.
set -euo pipefail
. "$(dirname "$0")/common.sh"

command -v dpkg-deb >/dev/null || skip "dpkg-deb is not installed (a Debian system builds the package)"
command -v dpkg-shlibdeps >/dev/null || skip "dpkg-shlibdeps is not installed (Debian package dpkg-dev)"
command -v dpkg-architecture >/dev/null || skip "dpkg-architecture is not installed (Debian package dpkg-dev)"

deb=$(package_file)
rm -f "$deb"
(cd "$build" && cpack --config CPackConfig.cmake >cpack.log 2>&1) || {
    cat "$build/cpack.log" >&2
    fail "cpack could not build the package"
}
[ -f "$deb" ] || fail "cpack did not write $deb; it wrote: $(ls "$build/package")"

expected=(
    ./usr/bin/tarvelin
    ./usr/bin/tarvelin-report
    "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tarvelin/tarvelin-report-drawing.so"
    ./usr/share/applications/example.brevand.Tarvelin.desktop
    ./usr/share/bash-completion/completions/tarvelin-report
    ./usr/share/doc/tarvelin/changelog.gz
    ./usr/share/doc/tarvelin/copyright
    ./usr/share/icons/hicolor/128x128/apps/tarvelin.png
    ./usr/share/icons/hicolor/16x16/apps/tarvelin.png
    ./usr/share/icons/hicolor/256x256/apps/tarvelin.png
    ./usr/share/icons/hicolor/32x32/apps/tarvelin.png
    ./usr/share/icons/hicolor/48x48/apps/tarvelin.png
    ./usr/share/icons/hicolor/64x64/apps/tarvelin.png
    ./usr/share/icons/hicolor/scalable/apps/tarvelin.svg
    ./usr/share/man/man1/tarvelin-report.1.gz
    ./usr/share/man/man1/tarvelin.1.gz
    ./usr/share/metainfo/example.brevand.Tarvelin.metainfo.xml
    ./usr/share/tarvelin/PortData_clean.mdb
    ./usr/share/tarvelin/RawServerData_clean.mdb
    ./usr/share/tarvelin/SampleData.mdb
    ./usr/share/tarvelin/ServerInfo_clean.mdb
    ./usr/share/tarvelin/Tarvelin.htm
    ./usr/share/tarvelin/Tarvelin_de.htm
    ./usr/share/tarvelin/Tarvelin_ja.htm
    ./usr/share/tarvelin/translations/tarvelin_de.qm
    ./usr/share/tarvelin/translations/tarvelin_ja.qm
)
# Files only (directories end in /), owner and mode checked on the way.
listing=$(dpkg-deb --contents "$deb")
actual=$(awk '$6 !~ /\/$/ { print $6 }' <<<"$listing" | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [ "$actual" != "$wanted" ]; then
    echo "Files in $deb differ from the expected list (< expected, > in the package):" >&2
    diff <(echo "$wanted") <(echo "$actual") >&2 || true
    fail "unexpected package contents"
fi
if awk '$2 != "root/root" { bad = 1 } END { exit !bad }' <<<"$listing"; then
    fail "files not owned by root/root: $(awk '$2 != "root/root"' <<<"$listing")"
fi
for exe in usr/bin/tarvelin usr/bin/tarvelin-report; do
    grep -qE "^-rwxr-xr-x .* \./$exe\$" <<<"$listing" || fail "$exe is not mode 0755"
done

depends=$(dpkg-deb --field "$deb" Depends)
# The drivers loaded by name, and the linked libraries that dpkg-shlibdeps found.
for dep in libqt6sql6-sqlite libqt6sql6-odbc unixodbc libqt6core6 libqt6widgets6 libc6; do
    grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb --field "$deb" Package)" = tarvelin ] || fail "package name is not tarvelin"
[ "$(dpkg-deb --field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "architecture is not $(dpkg --print-architecture)"
echo "$deb: $(wc -l <<<"$actual") files as expected; Depends: $depends"
