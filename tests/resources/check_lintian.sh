#!/usr/bin/env bash
# Runs lintian, Debian's package checker, on the package made by make_deb.sh: any error (E:) or
# warning (W:) fails; informational (I:) and pedantic (P:) tags are shown.
#   check_lintian.sh <package dir>
set -euo pipefail
deb=$1/gelitora.deb
[ -f "$deb" ] || { echo "FAIL: no package in $1" >&2; exit 1; }

# lintian warns on stderr when run as root (as in a container); that is not about the package.
report=$(lintian --display-info --pedantic --no-tag-display-limit --fail-on none "$deb" 2>/dev/null)
[ -n "$report" ] && echo "$report"
if grep -E '^[EW]: ' <<<"$report" >/dev/null; then
    echo "FAIL: lintian reports errors or warnings" >&2
    exit 1
fi
echo "lintian: no errors, no warnings"
