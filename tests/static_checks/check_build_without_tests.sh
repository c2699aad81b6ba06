#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# With BUILD_TESTING off the two programs configure on a machine that has
# neither GoogleTest nor Google Benchmark, and no test or benchmark is built.
# Usage: check_build_without_tests.sh CMAKE SOURCE_DIR
set -uo pipefail
cmake=$1 source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! "$cmake" -S "$source" -B "$scratch" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch/configure.log" 2>&1; then
  echo "configuring without tests failed:"
  cat "$scratch/configure.log"
  exit 1
fi
targets=$("$cmake" --build "$scratch" --target help)
status=0
for program in synchrospiralor synchrospiralor-cli; do
  if ! grep -qx "\.\.\. $program" <<<"$targets"; then
    echo "no target $program"
    status=1
  fi
done
if grep -E '_(test|tests|bench)$' <<<"$targets"; then
  echo "test or benchmark targets above are built without tests"
  status=1
fi
exit $status
