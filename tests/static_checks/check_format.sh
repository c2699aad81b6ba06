#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ source in the given folders is laid out as the
# project's .clang-format says, and names the lines that differ.
#
# Usage: check_format.sh CLANG_FORMAT SOURCE_DIR FOLDER...
set -euo pipefail

clang_format=$1
cd "$2"
shift 2
if ! command -v "$clang_format" >/dev/null; then
  echo "FAIL: $clang_format is not installed (Debian package clang-format)" >&2
  exit 1
fi
mapfile -t sources < <(find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ "${#sources[@]}" -eq 0 ]; then
  echo "FAIL: no sources in $*" >&2
  exit 1
fi
if ! "$clang_format" --dry-run --Werror "${sources[@]}"; then
  echo "FAIL: $("$clang_format" --version) lays the lines above out differently;" \
    "'$clang_format -i FILE' reformats a file" >&2
  exit 1
fi
echo "${#sources[@]} sources laid out as .clang-format says"
