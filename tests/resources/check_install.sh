#!/usr/bin/env bash
# Installs the built program into an empty prefix and checks what a desktop needs from it:
# the executable, the menu entry, the icon in the hicolor theme and the AppStream metainfo.
#   check_install.sh <build dir>
set -euo pipefail
build=$1
id=io.github.gelitora.Gelitora

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/$id.desktop
icon=$prefix/share/icons/hicolor/64x64/apps/$id.png
metainfo=$prefix/share/metainfo/$id.metainfo.xml

[ -x "$prefix/bin/gelitora" ] || fail "no executable bin/gelitora"
for f in "$desktop" "$icon" "$metainfo"; do
    [ -f "$f" ] || fail "missing $f"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

field() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(field Name)" = "Гелитора" ] || fail "Name is '$(field Name)'"
[ "$(field Icon)" = "$id" ] || fail "Icon is '$(field Icon)', not the installed $id"
[ "$(field Exec)" = "gelitora" ] || fail "Exec is '$(field Exec)'"
field Categories | grep -q 'MedicalSoftware' || fail "no MedicalSoftware category"
# A Russian comment: it has Cyrillic letters.
field Comment | LC_ALL=C.UTF-8 grep -qP '\p{Cyrillic}' || fail "the comment is not Russian"

grep -q '<release version="0.0.0.2"' "$metainfo" || fail "metainfo lacks release 0.0.0.2"
grep -q '<launchable type="desktop-id">'"$id"'.desktop</launchable>' "$metainfo" \
    || fail "metainfo does not launch $id.desktop"
grep -q '<screenshot' "$metainfo" || fail "metainfo has no screenshot"
grep -q '<id>'"$id"'</id>' "$metainfo" || fail "metainfo id"

file -b "$icon" | grep -q '^PNG image data, 64 x 64' || fail "icon: $(file -b "$icon")"
echo "installed and valid: $prefix"
