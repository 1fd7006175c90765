#!/usr/bin/env bash
# Checks the packaged manual pages: man renders each without a warning, the Russian one where no
# language is asked for and the English one for English locales, each names the program and its
# version and has the sections the program needs.
#   check_man.sh <package dir> "<name> <version>"
set -euo pipefail
man_dir=$1/root/usr/share/man
identity=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

check_page() {
    local page=$1
    shift
    [ -f "$page" ] || fail "no $page"
    local errors
    errors=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$errors" ] || fail "man warns about $page: $errors"
    local text
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
    grep -qF "$identity" <<<"$text" || fail "$page does not name $identity"
    for section in "$@"; do
        grep -qx "$section" <<<"$text" || fail "$page lacks the section $section"
    done
    for word in gelitora.lock XDG_RUNTIME_DIR LC_NUMERIC LANG --version --help 71511276; do
        grep -qF -- "$word" <<<"$text" || fail "$page does not mention $word"
    done
    # The whatis line that apropos and man -k read.
    lexgrog "$page" | grep -q 'gelitora - ' || fail "$page has no whatis entry: $(lexgrog "$page")"
}

check_page "$man_dir/man1/gelitora.1.gz" ИМЯ ОБЗОР ОПИСАНИЕ ПОЛЯ ОТКАЗЫ ПАРАМЕТРЫ ОКРУЖЕНИЕ ФАЙЛЫ
check_page "$man_dir/en/man1/gelitora.1.gz" NAME SYNOPSIS DESCRIPTION FIELDS REFUSALS OPTIONS \
    ENVIRONMENT FILES
echo "manual pages ok"
