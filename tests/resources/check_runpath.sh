#!/usr/bin/env bash
# Checks where the programs' libraries are looked for. The packaged program carries no RPATH or
# RUNPATH: its libraries are the system's, and a search path would send the loader through
# folders of its own first at every start. The programs in the build tree carry no blank entry:
# a blank one means the current folder to the loader, whatever folder a program starts in.
#   check_runpath.sh <package dir> <build dir>
set -euo pipefail
program=$1/root/usr/bin/gelitora
build=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -f "$program" ] || fail "no packaged program in $1"

# search_paths <file>: each RPATH or RUNPATH entry of the file's dynamic section, "<tag> <path>".
search_paths() {
    LC_ALL=C readelf -W --dynamic "$1" \
        | sed -nE 's/.*\((RPATH|RUNPATH)\).*\[(.*)\]$/\1 \2/p'
}

paths=$(search_paths "$program")
[ -z "$paths" ] || fail "the packaged program carries $paths"

checked=0
while IFS= read -r -d '' file; do
    head -c4 "$file" | grep -q $'^\x7fELF' || continue
    checked=$((checked + 1))
    while read -r tag value; do
        [ -n "$tag" ] || continue
        case ":$value:" in
            *::*) fail "${file#"$build"/} carries a $tag with a blank entry: [$value]" ;;
        esac
    done <<<"$(search_paths "$file")"
done < <(find "$build/bin" -type f -perm -u+x -print0)
[ "$checked" -gt 0 ] || fail "no program in $build/bin"
echo "no RPATH in the package; $checked programs in the build tree, none with a blank entry"
