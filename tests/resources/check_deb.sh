#!/usr/bin/env bash
# Builds the Debian package and checks its name, version, maintainer, contents and the
# declared dependencies on the Qt 6 runtime, Qt's translations and the font packages.
#   check_deb.sh <build dir> <font package>...
set -euo pipefail
build=$1
shift
fonts=("$@")
id=io.github.gelitora.Gelitora

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$out/gelitora_0.0.0.2_amd64.deb
[ -f "$deb" ] || deb=$(ls "$out"/*.deb 2>/dev/null | head -n1)
[ -f "$deb" ] || fail "no .deb made"

[ "$(dpkg-deb -f "$deb" Package)" = "gelitora" ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "0.0.0.2" ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is not 'Name <address>': $maintainer"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n "${fonts[@]}"; do
    # Whole package names only: "libqt6gui6" must not match inside another name.
    echo ", $depends," | grep -Eq "[ ,]$package( \([^)]*\))?," || fail "Depends lacks $package: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/gelitora \
            ./usr/share/applications/$id.desktop \
            ./usr/share/icons/hicolor/64x64/apps/$id.png \
            ./usr/share/metainfo/$id.metainfo.xml; do
    grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
done
# Nothing from the build tree or the tests.
if grep -Ev '^\./usr/((bin|share)/|bin/gelitora|share/(applications|icons|metainfo)/.*)?$' <<<"$contents"; then
    fail "package holds files it should not"
fi

dpkg-deb -x "$deb" "$out/root"
file -b "$out/root/usr/bin/gelitora" | grep -q 'ELF 64-bit.*executable' || fail "not an executable"
desktop-file-validate "$out/root/usr/share/applications/$id.desktop" || fail "packaged desktop file"
echo "package ok: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version); Depends: $depends"
