#!/usr/bin/env bash
# Checks that every text the program shows is in the translation files (lupdate finds no new or
# dropped text) and that each has its translation; the difference is shown otherwise.
#   bash scripts/translations.sh           check (CI)
#   bash scripts/translations.sh --update  take the sources' texts into the files, keeping every
#                                          translation made; new texts then await theirs
set -euo pipefail
cd "$(dirname "$0")/.."
bins=$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || echo /usr/lib/qt6/bin)
lupdate="$bins/lupdate"
# No line numbers in the files: a text moving within its source is no change.
options=(src -extensions cpp,h -locations none -no-obsolete -no-ui-lines -silent
  -source-language zh_CN)
files=(translations/kelsar_en.ts)

if [ "${1:-}" = "--update" ]; then
  for ts in "${files[@]}"; do
    "$lupdate" "${options[@]}" -target-language "$(basename "$ts" .ts | sed 's/^kelsar_//')" -ts "$ts" >/dev/null
  done
  exit 0
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for ts in "${files[@]}"; do
  cp "$ts" "$tmp/"
  copy="$tmp/$(basename "$ts")"
  "$lupdate" "${options[@]}" -target-language "$(basename "$ts" .ts | sed 's/^kelsar_//')" -ts "$copy" >/dev/null
  if ! diff -u "$ts" "$copy" >"$tmp/diff"; then
    echo "$ts: texts in the sources differ from the file (bash scripts/translations.sh --update):"
    grep -E '^[-+] *<source>' "$tmp/diff" || cat "$tmp/diff"
    status=1
  fi
  if grep -B3 'type="unfinished"' "$copy" | grep '<source>'; then
    echo "$ts: the texts above have no translation yet"
    status=1
  fi
done
exit $status
