#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a new user meets first in the README: every command that needs the
# superuser works as root too (a fresh Debian system's root has no sudo), the
# command that starts the program builds only the two programs, the test
# command builds and runs everything whatever the build folder's cache holds
# from the first, and the readout table says what the orbit radius is.
# Usage: check_readme.sh README
set -uo pipefail
readme=$1
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# The form of the two commands at the top: sudo only for an ordinary user.
as_root='S=; [ "$(id -u)" = 0 ] || S=sudo; $S '
while IFS= read -r line; do
  fail "a command calls sudo where root has none, not as '$as_root...': $line"
done < <(grep -F -v "$as_root" "$readme" | grep -E '(^|[^=])sudo [a-z]')
while IFS= read -r line; do
  rest=${line//"$as_root"/}
  grep -qE '(^|[^=])sudo [a-z]' <<<"$rest" && fail "a command calls plain sudo: $line"
done < <(grep -F "$as_root" "$readme")

block() { sed -n "/^\`\`\`sh\$/,/^\`\`\`\$/p" "$readme" | sed '/^```/d' | sed -n "$1p"; }
start=$(block 1)
test_command=$(sed -n '/^<!-- test command -->$/,/^```$/p' "$readme" | sed -n '/^```sh$/,/^```$/p' | sed '1d;$d')
grep -qF -- '-DBUILD_TESTING=OFF' <<<"$start" || fail "the start command does not switch the tests off: $start"
grep -qE -- '--target synchrospiralor synchrospiralor-cli( |$)' <<<"$start" ||
  fail "the start command does not build just the two programs: $start"
grep -qE 'libgtest-dev|libbenchmark-dev' <<<"$start" && fail "the start command installs what only the tests need"
# The test command switches the tests on, by its own option or by the
# preset it configures with.
presets=$(dirname "$readme")/CMakePresets.json
ci_preset=$(sed -n '/"name": "ci"/,/^    }/p' "$presets" 2>/dev/null | head -n 12)
if ! grep -qF -- '-DBUILD_TESTING=ON' <<<"$test_command"; then
  if ! grep -qF -- '--preset ci' <<<"$test_command" || ! grep -qF '"BUILD_TESTING": "ON"' <<<"$ci_preset"; then
    fail "the test command does not switch the tests on whatever the cache says: $test_command"
  fi
fi

# The orbit radius is the curvature of the orbit at the gap exit, not the
# distance from the centre: an off-centre orbit reaches the edge with less.
radius=$(grep -F '| **Bahnradius** (m) |' "$readme")
[ -n "$radius" ] || fail "the readout table has no row for Bahnradius"
grep -qE '0,5 m verlässt das Teilchen die Kammer' <<<"$radius" &&
  fail "the Bahnradius row says the particle leaves the chamber at 0,5 m, which off-centre orbits do not: $radius"
grep -qF 'm·v/(q·B)' <<<"$radius" || fail "the Bahnradius row does not say what the readout is: $radius"

[ "$status" = 0 ] && echo "the README's commands and readouts are as a new user needs them"
exit $status
