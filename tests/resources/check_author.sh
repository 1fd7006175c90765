#!/usr/bin/env bash
# Checks that GELITORA_AUTHOR reaches each file in the form that file wants: software centres
# show the author's name alone (the AppStream developer_name), the package's Maintainer keeps the
# address, or names a placeholder when the author gives none. Configures the project (without
# building it) with each author below, the README's own example among them.
#   check_author.sh <source dir> <app id>
set -euo pipefail
source_dir=$1
id=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# GELITORA_AUTHOR | developer_name | Maintainer
cases=(
    "Анна Петрова <anna.petrova@example.org>|Анна Петрова|Анна Петрова <anna.petrova@example.org>"
    "Name <address>|Name|Name <noreply@gelitora.invalid>"
    "R&D <group>  of Clinic №5|R&D of Clinic №5|R&D of Clinic №5 <noreply@gelitora.invalid>"
    "the Gelitora developers|the Gelitora developers|the Gelitora developers <noreply@gelitora.invalid>"
)
for case in "${cases[@]}"; do
    IFS='|' read -r author name maintainer <<<"$case"
    build=$work/build
    rm -rf "$build"
    cmake -S "$source_dir" -B "$build" -G Ninja -DGELITORA_TESTS=OFF -DGELITORA_BENCH=OFF \
          "-DGELITORA_AUTHOR=$author" >"$work/configure.log" 2>&1 \
        || { cat "$work/configure.log" >&2; fail "configuring with '$author'"; }

    metainfo=$build/installed/$id.metainfo.xml
    appstreamcli validate --no-net "$metainfo" >/dev/null || fail "metainfo for '$author' is not valid"
    shown=$(python3 -c 'import sys, xml.etree.ElementTree as t
print(t.parse(sys.argv[1]).getroot().findtext("developer_name"))' "$metainfo")
    [ "$shown" = "$name" ] || fail "author '$author': developer_name is '$shown', not '$name'"

    # The Maintainer as cpack writes it into the package.
    printf 'include("%s")\nmessage("${CPACK_DEBIAN_PACKAGE_MAINTAINER}")\n' \
           "$build/CPackConfig.cmake" >"$work/maintainer.cmake"
    written=$(cmake -P "$work/maintainer.cmake" 2>&1) || fail "reading the cpack settings: $written"
    [ "$written" = "$maintainer" ] || fail "author '$author': Maintainer is '$written', not '$maintainer'"
    echo "'$author': developer_name '$shown', Maintainer '$written'"
done
