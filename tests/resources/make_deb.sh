#!/usr/bin/env bash
# Makes the Debian package from the build as the README does (cpack -G DEB) and unpacks it, for
# the package tests that follow:
#   make_deb.sh <build dir> <package dir>
# leaves <package dir>/gelitora.deb (a link to the package under its own name) and
# <package dir>/root/ (its files).
set -euo pipefail
build=$1
package=$2

rm -rf "$package"
mkdir -p "$package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$package" >/dev/null
debs=("$package"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb, got: ${debs[*]}" >&2; exit 1; }
ln -s "$(basename "${debs[0]}")" "$package/gelitora.deb"
dpkg-deb -x "${debs[0]}" "$package/root"
echo "made $(basename "${debs[0]}")"
