#!/usr/bin/env bash
# Validates the menu entry and the AppStream metainfo as installed by the package.
set -euo pipefail
. "$(dirname "$0")/common.sh"
source_dir=${2:?usage: $0 BUILD-DIR SOURCE-DIR}

command -v desktop-file-validate >/dev/null ||
    skip "desktop-file-validate is not installed (Debian package desktop-file-utils)"
command -v appstreamcli >/dev/null || skip "appstreamcli is not installed (Debian package appstream)"

desktop-file-validate "$source_dir/packaging/example.brevand.Tarvelin.desktop" ||
    fail "desktop-file-validate rejects the menu entry"
appstreamcli validate --no-net --pedantic "$build/packaging/example.brevand.Tarvelin.metainfo.xml" ||
    fail "appstreamcli rejects the metainfo"
echo "menu entry and metainfo are valid"
