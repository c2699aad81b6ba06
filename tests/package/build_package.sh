# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the package tests: the failure message, the check for a tool,
# and the Debian package of a finished build.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# require COMMAND PACKAGE: COMMAND is installed, from the Debian PACKAGE.
require() {
  command -v "$1" >/dev/null || fail "$1 is not installed (Debian package $2)"
}

# build_package CPACK BUILD_DIR VERSION FOLDER: builds the package into
# FOLDER and prints its path. cpack installs the build into a staging folder
# under FOLDER and packs it there; nothing is written into the source tree.
build_package() {
  local cpack=$1 build=$2 version=$3 folder=$4
  # cpack needs dpkg-shlibdeps and file to find the libraries' packages.
  require dpkg-deb dpkg
  require dpkg-shlibdeps dpkg-dev
  require file file
  if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$folder" >"$folder/cpack.log" 2>&1; then
    cat "$folder/cpack.log" >&2
    fail "cpack could not build the package"
  fi
  local deb
  deb=$folder/synchrospiralor_${version}_$(dpkg --print-architecture).deb
  [ -f "$deb" ] || fail "no $(basename "$deb") among: $(cd "$folder" && echo *.deb)"
  echo "$deb"
}
