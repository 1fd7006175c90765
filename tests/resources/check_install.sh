#!/usr/bin/env bash
# Installs the built program into an empty prefix and checks what a desktop needs from it:
# the executable, the menu entry, the icon at every size of the hicolor theme, the AppStream
# metainfo, the manual pages and the licence.
#   check_install.sh <build dir> <app id> <version> "<icon sizes>"
set -euo pipefail
build=$1
id=$2
version=$3
read -ra sizes <<<"$4"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml

[ -x "$prefix/bin/gelitora" ] || fail "no executable bin/gelitora"
for f in "$desktop" "$metainfo" "$prefix/share/doc/gelitora/copyright" \
         "$prefix/share/doc/gelitora/changelog.gz" "$prefix/share/man/man1/gelitora.1.gz" \
         "$prefix/share/man/ru/man1/gelitora.1.gz"; do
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

grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo lacks release $version"
grep -q '<launchable type="desktop-id">'"$id"'.desktop</launchable>' "$metainfo" \
    || fail "metainfo does not launch $id.desktop"
grep -q '<screenshot' "$metainfo" || fail "metainfo has no screenshot"
grep -q '<id>'"$id"'</id>' "$metainfo" || fail "metainfo id"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || fail "metainfo's own licence"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo names no MIT licence"

for size in "${sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || fail "no icon at ${size}x${size}"
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "icon: $(file -b "$icon")"
done
echo "installed and valid: $prefix"
