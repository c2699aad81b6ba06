#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes CHANGELOG.md in the format a Debian changelog has, which is what the
# changelog of a native package must be: every "## VERSION (YYYY-MM-DD)"
# entry becomes a "PACKAGE (VERSION)" entry whose "- " items are "  * " items,
# refilled to lines shorter than 80 columns, closed by the maintainer and the
# date. The newest entry must be the version being built, on its release date.
# A "## Unreleased" section above it gathers what the next release will
# bring; no package has released it, so it is left out.
#
# Usage: debian_changelog.sh CHANGELOG PACKAGE VERSION RELEASE_DATE MAINTAINER OUTPUT
set -euo pipefail

changelog=$1
package=$2
version=$3
release_date=$4
maintainer=$5
output=$6

line_number=0
fail() {
  echo "$changelog:$line_number: $*" >&2
  exit 1
}

entries=0
unreleased=0
entry_date=
items=0
item=

end_item() {
  [ -n "$item" ] || return 0
  fmt -w 74 <<<"$item" | sed '1s/^/  * /; 2,$s/^/    /'
  items=$((items + 1))
  item=
}

end_entry() {
  end_item
  [ -n "$entry_date" ] || return 0
  [ "$items" -gt 0 ] || fail "the entry of $entry_date has no '- ' items"
  items=0
  printf '\n -- %s  %s\n' "$maintainer" "$(LC_ALL=C date -u -R -d "$entry_date")"
}

{
  while IFS= read -r line || [ -n "$line" ]; do
    line_number=$((line_number + 1))
    if [ "$line" = "## Unreleased" ]; then
      [ "$entries" -eq 0 ] || fail "'## Unreleased' stands above the releases, not below one"
      unreleased=1
      continue
    elif [ "$unreleased" = 1 ] && ! [[ $line =~ ^##\  ]]; then
      continue
    elif [[ $line =~ ^##\  ]]; then
      unreleased=0
      [[ $line =~ ^##\ ([^ ]+)\ \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$ ]] ||
        fail "an entry is headed '## VERSION (YYYY-MM-DD)', not '$line'"
      if [ "$entries" -eq 0 ] &&
        [ "${BASH_REMATCH[1]} (${BASH_REMATCH[2]})" != "$version ($release_date)" ]; then
        fail "the newest entry is '${BASH_REMATCH[1]} (${BASH_REMATCH[2]})', not the release being built," \
          "'$version ($release_date)'"
      fi
      end_entry
      [ "$entries" -eq 0 ] || echo
      printf '%s (%s) unstable; urgency=medium\n\n' "$package" "${BASH_REMATCH[1]}"
      entry_date=${BASH_REMATCH[2]}
      entries=$((entries + 1))
    elif [ "$entries" -eq 0 ] || [[ $line =~ ^[[:space:]]*$ ]]; then
      # The title and introduction before the first entry, and blank lines.
      continue
    elif [[ $line =~ ^-\ (.*)$ ]]; then
      end_item
      item=${BASH_REMATCH[1]}
    elif [[ $line =~ ^#|^\* ]] || [ -z "$item" ]; then
      fail "an entry holds only '- ' items, not '$line'"
    else
      item+=" ${line#"${line%%[![:space:]]*}"}"
    fi
  done
  line_number=$((line_number + 1))
  [ "$entries" -gt 0 ] || fail "no entry headed '## $version ($release_date)'"
  end_entry
} <"$changelog" >"$output"
