#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program needs no library of Qt that paints or draws (Qt Gui, Qt Svg,
# Qt Widgets), by the libraries its file names and by those they bring.
# Usage: check_links_no_painting.sh PROGRAM
set -euo pipefail
program=$1
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "FAIL: $program names no libraries" >&2; exit 1; }
status=0
while IFS= read -r library; do
  case "$library" in
    libQt6Gui.so* | libQt6Svg.so* | libQt6Widgets.so*)
      echo "FAIL: $program needs $library" >&2
      status=1
      ;;
  esac
done < <({ printf '%s\n' "$needed"; ldd "$program" | awk '{print $1}'; } | sort -u)
[ "$status" = 0 ] && echo "$program needs no library of Qt that paints; it names" $needed
exit "$status"
