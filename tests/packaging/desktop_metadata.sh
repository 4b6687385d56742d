#!/usr/bin/env bash
# Installs the build into a scratch root and validates the menu entry and the AppStream
# metainfo there, together: the metainfo's launchable must name the installed menu entry,
# and the entry's icon must be installed.
set -euo pipefail
. "$(dirname "$0")/common.sh"

command -v desktop-file-validate >/dev/null ||
    skip "desktop-file-validate is not installed (Debian package desktop-file-utils)"
command -v appstreamcli >/dev/null || skip "appstreamcli is not installed (Debian package appstream)"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >"$root.log" 2>&1 || {
    cat "$root.log" >&2
    rm -f "$root.log"
    fail "cmake --install into a scratch root failed"
}
rm -f "$root.log"
share=$root/usr/share
entry=$share/applications/example.brevand.Tarvelin.desktop

desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed metainfo"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
    [ -s "$share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon named $icon"
done
[ -s "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
echo "menu entry, metainfo and icon $icon are valid and installed together"
