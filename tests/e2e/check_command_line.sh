#!/usr/bin/env bash
# The built program asked for --version and --help as a user in a terminal would: it answers on
# standard output and exits 0 with no display, no Qt platform and no runtime folder of its own,
# and leaves no lock and no Qt runtime folder behind.
#   check_command_line.sh <program> "<name> <version>"
set -euo pipefail
program=$1
identity=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/runtime" "$scratch/tmp"
chmod 700 "$scratch/runtime"

fail() { echo "FAIL: $*" >&2; exit 1; }

# No display of any kind; the runtime folder and TMPDIR (where Qt falls back) are empty folders
# that must stay empty.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp" LC_ALL=C.UTF-8 \
        "$program" "$@" >"$scratch/out" 2>"$scratch/err"
}

run --version || fail "--version exits $?"
[ "$(cat "$scratch/out")" = "$identity" ] || fail "--version prints '$(cat "$scratch/out")'"
[ "$(wc -l <"$scratch/out")" -eq 1 ] || fail "--version prints more than one line"
[ ! -s "$scratch/err" ] || fail "--version writes to stderr: $(cat "$scratch/err")"

run --help || fail "--help exits $?"
grep -q '^Использование: gelitora \[--version | --help\]$' "$scratch/out" || fail "--help: $(cat "$scratch/out")"
grep -q 'мкг/кг/мин' "$scratch/out" || fail "--help does not say what it computes"
grep -q 'Других параметров программа не принимает' "$scratch/out" || fail "--help does not say it takes no other options"
[ ! -s "$scratch/err" ] || fail "--help writes to stderr: $(cat "$scratch/err")"

# Arguments Qt would read first change nothing: the unit answers before Qt starts.
run -platform nonexistent --version || fail "--version after other arguments exits $?"
[ "$(cat "$scratch/out")" = "$identity" ] || fail "--version after other arguments"

left=$(find "$scratch/runtime" "$scratch/tmp" -mindepth 1)
[ -z "$left" ] || fail "left behind: $left"
echo "--version and --help answer without a display: $identity"
