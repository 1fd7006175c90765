#!/usr/bin/env bash
# Checks the Debian package made by make_deb.sh: its name, version, maintainer, contents, and
# the declared dependencies on the Qt 6 runtime, Qt's translations and the font packages.
#   check_deb.sh <package dir> <app id> <version> "<icon sizes>" <font package>...
set -euo pipefail
package=$1
id=$2
version=$3
read -ra sizes <<<"$4"
shift 4
fonts=("$@")
deb=$package/gelitora.deb
root=$package/root

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -f "$deb" ] || fail "no package in $package"
[ "$(basename "$(readlink "$deb")")" = "gelitora_${version}_amd64.deb" ] \
    || fail "package file named $(readlink "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = "gelitora" ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is not 'Name <address>': $maintainer"

depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n "${fonts[@]}"; do
    # Whole package names only: "libqt6gui6" must not match inside another name.
    echo ", $depends," | grep -Eq "[ ,]$p( \([^)]*\))?," || fail "Depends lacks $p: $depends"
done

# Every line of the long description fits an 80-column terminal.
dpkg-deb -f "$deb" Description | awk 'length($0) > 80 { bad = 1; print "too long: " $0 } END { exit bad }' \
    || fail "description lines over 80 characters"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/bin/gelitora
          ./usr/share/applications/$id.desktop
          ./usr/share/metainfo/$id.metainfo.xml
          ./usr/share/doc/gelitora/copyright
          ./usr/share/doc/gelitora/changelog.gz
          ./usr/share/man/man1/gelitora.1.gz
          ./usr/share/man/ru/man1/gelitora.1.gz)
for size in "${sizes[@]}"; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
done
# Nothing else: only those files and the folders that hold them.
while read -r path; do
    [ -n "$path" ] || continue
    case "$path" in */) continue ;; esac
    printf '%s\n' "${expected[@]}" | grep -qxF "$path" || fail "package holds $path"
done <<<"$contents"

file -b "$root/usr/bin/gelitora" | grep -q 'ELF 64-bit.*executable' || fail "not an executable"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "packaged desktop file"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "packaged metainfo"
for size in "${sizes[@]}"; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "icon ${size}: $(file -b "$icon")"
done

# The licence and the changelog as Debian reads them.
copyright=$root/usr/share/doc/gelitora/copyright
head -n1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "copyright is not in the machine-readable format"
grep -qx 'License: Expat' "$copyright" || fail "copyright names no Expat (MIT) licence"
grep -q '^ Permission is hereby granted, free of charge' "$copyright" || fail "copyright lacks the licence text"
changelog=$root/usr/share/doc/gelitora/changelog.gz
gzip -t "$changelog" || fail "changelog.gz is not gzip"
# gzip -n: no file name and no time stamp in the header (bytes 4 to 7 hold the time).
[ "$(od -An -tx1 -j3 -N5 "$changelog" | tr -d ' \n')" = "0000000000" ] \
    || fail "changelog.gz carries a name or a time stamp"
[ "$(gzip -dc "$changelog" | dpkg-parsechangelog -l- -S Version)" = "$version" ] \
    || fail "changelog's version is not $version"
echo "package ok: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version); Depends: $depends"
