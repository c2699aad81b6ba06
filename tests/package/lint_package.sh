#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of a finished build into a temporary folder and
# checks it with lintian, Debian's own checker of packages. Errors and
# warnings fail; informational tags are printed with their explanation and
# pass.
#
# Usage: lint_package.sh CPACK BUILD_DIR VERSION
set -euo pipefail

cpack=$1
build=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=build_package.sh
source "$here/build_package.sh"

require lintian lintian
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$(build_package "$cpack" "$build" "$version" "$work")

# lintian refuses to run as root unless it is told to.
as_root=()
[ "$(id -u)" -ne 0 ] || as_root=(--allow-root)
status=0
lintian "${as_root[@]}" --info --display-info --fail-on error,warning "$deb" >"$work/lintian.out" 2>&1 || status=$?
cat "$work/lintian.out"
# Status 2 is a tag of the levels given to --fail-on, anything else but 0 a
# failure of lintian itself.
[ "$status" -ne 2 ] || fail "lintian finds the errors or warnings above in $(basename "$deb")"
[ "$status" -eq 0 ] || fail "lintian could not check $(basename "$deb") (status $status)"
echo "lintian: $(basename "$deb"): no errors or warnings, $(grep -c '^I: ' "$work/lintian.out" || true) informational tags"
