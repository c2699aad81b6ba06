#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A build whose long double is not the 80-bit extended type must stop with
# one clear message, both when configuring and when compiling the core.
# g++ on x86-64 makes long double a plain double with -mlong-double-64.
# Usage: check_extended_precision.sh CMAKE CXX SOURCE_DIR
set -uo pipefail
cmake=$1 cxx=$2 source=$3
message='needs long double to be the 80-bit x87 extended type'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

if "$cmake" -S "$source" -B "$scratch/build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS=-mlong-double-64 \
  >"$scratch/configure.log" 2>&1; then
  echo "configuring with a 64-bit long double succeeded"
  status=1
elif ! grep -q "$message" "$scratch/configure.log"; then
  echo "configuring with a 64-bit long double failed without the message:"
  cat "$scratch/configure.log"
  status=1
fi

compile_core() {
  echo '#include "physical_constants.h"' | "$cxx" -std=c++20 -fsyntax-only -I "$source/simulation" "$@" -x c++ -
}
if compile_core -mlong-double-64 >"$scratch/compile.log" 2>&1; then
  echo "the core compiled with a 64-bit long double"
  status=1
elif ! grep -q "$message" "$scratch/compile.log"; then
  echo "compiling the core with a 64-bit long double failed without the message:"
  cat "$scratch/compile.log"
  status=1
fi
if ! compile_core; then
  echo "the core does not compile with this platform's long double"
  status=1
fi
exit $status
