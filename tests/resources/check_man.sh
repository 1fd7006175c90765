#!/usr/bin/env bash
# Checks the packaged manual pages as man and whatis find them, with only the locale and the
# manual path set, as from a user's shell: the English page where no language is asked for
# (man1/), the Russian one under a Russian locale (ru/man1/); each whole under its own locale;
# both free of warnings under LANG=C, where the Russian captions show in Latin letters instead
# of blanks; and the whatis lines that whatis and apropos print, with the dose rate's unit whole.
#   check_man.sh <package dir> "<name> <version>"
set -euo pipefail
man_dir=$1/root/usr/share/man
identity=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

for page in man1/gelitora.1.gz ru/man1/gelitora.1.gz; do
    [ -f "$man_dir/$page" ] || fail "no $page"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# man_in <locale> <man arguments>...: sets $text to the rendered page and $warnings to what
# man and groff printed besides.
man_in() {
    local locale=$1
    shift
    env -i PATH=/usr/bin:/bin LANG="$locale" MANPATH="$man_dir" MANWIDTH=80 \
        man --warnings "$@" >"$work/page" 2>"$work/warnings" || fail "man $* under $locale failed"
    text=$(col -b <"$work/page")
    warnings=$(cat "$work/warnings")
}

english=(NAME SYNOPSIS DESCRIPTION FIELDS REFUSALS OPTIONS ENVIRONMENT FILES)
russian=(ИМЯ ОБЗОР ОПИСАНИЕ ПОЛЯ ОТКАЗЫ ПАРАМЕТРЫ ОКРУЖЕНИЕ ФАЙЛЫ)
# locale | the page's sections | a caption as that locale's terminal shows it | whether the
# program's name shows as written
cases=(
    "C|${english[*]}|Doza preparata v butylke (mg)|no"
    "C.UTF-8|${english[*]}|Доза препарата в бутылке (мг)|yes"
    "en_US.UTF-8|${english[*]}|Доза препарата в бутылке (мг)|yes"
    "ru_RU.UTF-8|${russian[*]}|Доза препарата в бутылке (мг)|yes"
)
for case in "${cases[@]}"; do
    IFS='|' read -r locale sections caption named <<<"$case"
    man_in "$locale" gelitora
    [ -z "$warnings" ] || fail "man warns under $locale: $warnings"
    read -ra wanted <<<"$sections"
    for section in "${wanted[@]}"; do
        grep -qx "$section" <<<"$text" || fail "under $locale man shows a page without $section"
    done
    grep -qF "$caption" <<<"$text" || fail "under $locale the page does not show '$caption'"
    for word in gelitora.lock XDG_RUNTIME_DIR LC_NUMERIC LANG --version --help 71511276; do
        grep -qF -- "$word" <<<"$text" || fail "under $locale the page does not mention $word"
    done
    if [ "$named" = yes ]; then
        grep -qF "$identity" <<<"$text" || fail "under $locale the page does not name $identity"
    fi
done

# The Russian page asked for by name on a terminal without Cyrillic: Latin letters, no warning.
man_in C -L ru gelitora
[ -z "$warnings" ] || fail "the Russian page warns under LANG=C: $warnings"
grep -qx IMIa <<<"$text" || fail "man -L ru under LANG=C does not show the Russian page"
grep -qF 'Doza preparata v butylke (mg)' <<<"$text" || fail "the Russian page is blank under LANG=C"

# The whatis lines, from an index made by mandb as a system's man-db would make it.
cp -r "$man_dir" "$work/man"
mandb --quiet "$work/man" >/dev/null 2>&1 || fail "mandb cannot index the pages"
english_line='infusion dose-rate calculator (mcg/kg/min)'
russian_line='калькулятор скорости введения препаратов в мкг/кг/мин'
# locale | what apropos looks for | the line whatis and apropos show
cases=(
    "C|dose-rate|$english_line"
    "C.UTF-8|dose-rate|$english_line"
    "en_US.UTF-8|dose-rate|$english_line"
    "ru_RU.UTF-8|мкг/кг/мин|$russian_line"
)
for case in "${cases[@]}"; do
    IFS='|' read -r locale keyword line <<<"$case"
    for command in "whatis -l gelitora" "apropos -l $keyword"; do
        read -ra words <<<"$command"
        shown=$(env -i PATH=/usr/bin:/bin LANG="$locale" MANPATH="$work/man" "${words[@]}" 2>&1) \
            || fail "$command under $locale: $shown"
        grep -qE "^gelitora \(1\) +- " <<<"$shown" || fail "$command under $locale: $shown"
        [ "$(sed -E 's/^gelitora \(1\) +- //' <<<"$shown")" = "$line" ] \
            || fail "$command under $locale shows '$shown', not '$line'"
    done
done
echo "manual pages ok"
