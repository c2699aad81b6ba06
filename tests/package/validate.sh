#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a desktop entry or an AppStream metainfo file with the validator a
# distribution checks it with. Every finding of desktop-file-validate fails,
# hints included; of the metainfo's, all but the pedantic notes fail.
#
# Usage: validate.sh desktop|metainfo FILE
set -euo pipefail

kind=$1
file=$2
require() {
  command -v "$1" >/dev/null || { echo "FAIL: $1 is not installed (Debian package $2)" >&2; exit 1; }
}
case $kind in
  desktop)
    require desktop-file-validate desktop-file-utils
    status=0
    report=$(desktop-file-validate "$file" 2>&1) || status=$?
    [ -z "$report" ] || printf '%s\n' "$report"
    if [ "$status" -ne 0 ] || [ -n "$report" ]; then
      echo "FAIL: desktop-file-validate rejects $file" >&2
      exit 1
    fi
    ;;
  metainfo)
    require appstreamcli appstream
    if ! appstreamcli validate --no-net --strict "$file"; then
      echo "FAIL: appstreamcli rejects $file" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: validate.sh desktop|metainfo FILE" >&2
    exit 2
    ;;
esac
