#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs cppcheck with the project's checks over the C++ sources in the given
# folders; any finding not in the suppressions file fails.
#
# Usage: run_cppcheck.sh CPPCHECK SOURCE_DIR SUPPRESSIONS FOLDER...
set -euo pipefail

cppcheck=$1
cd "$2"
suppressions=$3
shift 3
if ! command -v "$cppcheck" >/dev/null; then
  echo "FAIL: $cppcheck is not installed (Debian package cppcheck)" >&2
  exit 1
fi
# The sources include their headers by their paths from the project's root;
# the check's own fixtures are not the program's.
mapfile -t sources < <(find "$@" -type f -name '*.cpp' -not -path '*/fixtures/*' | sort)
includes=(-I.)
if [ "${#sources[@]}" -eq 0 ]; then
  echo "FAIL: no sources in $*" >&2
  exit 1
fi
if ! "$cppcheck" --enable=warning,performance,portability --std=c++20 --library=qt --library=googletest \
  --inline-suppr --suppressions-list="$suppressions" --error-exitcode=1 --quiet \
  "${includes[@]}" "${sources[@]}"; then
  echo "FAIL: cppcheck reports the findings above; fix them, or list a false one with its reason in $suppressions" >&2
  exit 1
fi
echo "cppcheck: no findings in ${#sources[@]} sources"
