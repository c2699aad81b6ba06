#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every text a user reads has a finished translation in every language. The
# sources are read again by lupdate, with the build's options, into a copy of
# each translation, so that a text added to the sources and not yet
# translated is found too; the copy must hold no unfinished, vanished or
# empty translation. With --only-check the files are checked as they are.
# Usage: check_translations.sh LUPDATE SOURCE_DIR TS_FILE... -- LUPDATE_OPTION...
#        check_translations.sh --only-check TS_FILE...
set -uo pipefail
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# One line per message that is not translated: the file, the text and why.
check() {
  local file=$1 name=$2
  awk -v file="$name" '
    /<source>/ { source = $0; sub(/^ *<source>/, "", source); sub(/<\/source>$/, "", source) }
    /<translation[ >\/]/ {
      why = ""
      if ($0 ~ /type="unfinished"/) why = "unfinished"
      else if ($0 ~ /type="(vanished|obsolete)"/) why = "no longer in the sources"
      else if ($0 ~ /<translation><\/translation>|<translation\/>/) why = "empty"
      if (why != "") { printf "FAIL: %s: \"%s\" is %s\n", file, source, why; bad = 1 }
    }
    END { exit bad }' "$file" >&2 || status=1
  grep -q '<message' "$file" || fail "$name holds no texts"
}

if [ "${1:-}" = --only-check ]; then
  shift
  for ts in "$@"; do check "$ts" "$ts"; done
  [ "$status" = 0 ] || echo "FAIL: translations are missing" >&2
  exit "$status"
fi

lupdate=$1 sources=$2
shift 2
translations=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  translations+=("$1")
  shift
done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ts in "${translations[@]}"; do
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  (cd "$sources" && "$lupdate" -silent "$@" simulation translations pictures window controls cli assets -ts "$copy") ||
    fail "lupdate could not read the sources into $(basename "$ts")"
  check "$copy" "$(basename "$ts")"
done
[ "$status" = 0 ] || echo "FAIL: translations are missing; build update_translations and translate them in Qt Linguist" >&2
exit "$status"
