#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ source, CMake file and shell script says its licence in its first
# lines (after a script's #! line), as the SPDX convention has it.
#
# Usage: check_licence_lines.sh SOURCE_DIR FOLDER...
set -euo pipefail
cd "$1"
shift
line='SPDX-License-Identifier: GPL-3.0-or-later'
mapfile -t files < <({
  find "$@" -type f \( -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt -o -name '*.sh' \)
  echo CMakeLists.txt
  echo .ci/run
} | sort)
missing=0
for file in "${files[@]}"; do
  if ! head -n 2 "$file" | grep -qF "$line"; then
    echo "FAIL: $file does not begin with '$line'" >&2
    missing=1
  fi
done
[ "$missing" = 0 ] && echo "${#files[@]} files name their licence"
exit $missing
