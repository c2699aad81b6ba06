#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the pictures of these pages anew from a build, with the commands the
# pages quote beside them:
#
#   docs/make_pictures.sh BUILD [PART...]
#
# BUILD is a build folder that holds synchrospiralor-cli and, for the
# window's pictures, synchrospiralor-screenshots (after the README's start
# command: cmake --build build --target synchrospiralor-screenshots). PART
# is `window`, `run`, `sweeps` or `maps`, by default all four:
#
#   window  simulation.png, analysis.png, full_screen.png and the English
#           simulation_en.png and analysis_en.png, on the `offscreen`
#           platform with a screen wide enough for the analysis to open
#           beside the window, not over it. The readouts take their decimal
#           sign from the locale, so each language is drawn under a locale
#           of its own.
#   run     three_machines.png, every machine at the start-up settings.
#   sweeps  sweep_voltage.png, sweep_field.png, sweep_phase.png.
#   maps    map_each.png and map_voltage_field.png, one grid of 440 runs on
#           two scales, by far the longest part (5 processor-minutes).
#
# JOBS, if set, is the runner's --jobs for the sweeps; ROWS, if set, names a
# folder that receives the CSV rows of the sweeps and maps, from which the
# pages quote their figures. Every picture is drawn into a temporary folder
# first and moved beside this script only once all of the parts asked for
# are drawn, so that a failure leaves the pages' pictures as they were.
# Exits 2 on wrong arguments, 1 where a program fails.
set -euo pipefail

program=make_pictures.sh
usage() {
  echo "$program: $1; usage: $program BUILD [window|run|sweeps|maps]..." >&2
  exit 2
}
[ $# -ge 1 ] || usage "no build folder"
build=$1
shift
cli=$build/cli/synchrospiralor-cli
screenshots=$build/controls/synchrospiralor-screenshots
[ -x "$cli" ] || usage "$cli is not there"
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(window run sweeps maps)
for part in "${parts[@]}"; do
  case $part in
    window) [ -x "$screenshots" ] || usage "$screenshots is not there" ;;
    run | sweeps | maps) ;;
    *) usage "no part '$part'" ;;
  esac
done
[ -z "${JOBS:-}" ] || [[ $JOBS =~ ^[1-9][0-9]*$ ]] || usage "JOBS is '$JOBS', not a number of threads"
[ -z "${ROWS:-}" ] || [ -d "$ROWS" ] || usage "ROWS is '$ROWS', not a folder"

docs=$(cd "$(dirname "$0")" && pwd)
# Beside the pages, so that moving a picture into place renames it whole.
work=$(mktemp -d "$docs/.pictures.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
jobs=()
[ -z "${JOBS:-}" ] || jobs=(--jobs "$JOBS")

# The screenshots program writes every language's pictures at once; each
# run keeps those of the language its locale belongs to. On the offscreen
# platform's own screen of 800 x 600 the analysis would cover the window,
# which then shrinks into the room beside it.
window() {
  local language locale folder
  local screen=$work/screen.json
  echo '{"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2560, "height": 1440,' \
    '"logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}' >"$screen"
  for language in de en; do
    locale=de_DE.UTF-8
    [ "$language" = en ] && locale=en_GB.UTF-8
    folder=$work/window-$language
    mkdir "$folder"
    LC_ALL=$locale LANG=$locale QT_QPA_PLATFORM=offscreen:configfile=$screen "$screenshots" "$folder" 2>"$folder.log" ||
      { cat "$folder.log" >&2; return 1; }
  done
  for name in simulation analysis full_screen; do mv "$work/window-de/$name.png" "$work/$name.png"; done
  for name in simulation analysis; do mv "$work/window-en/${name}_en.png" "$work/${name}_en.png"; done
}

run() {
  "$cli" --mode all --plot "$work/three_machines.png" >/dev/null
}

sweeps() {
  "$cli" --sweep voltage=100:2000:100 --mode both "${jobs[@]}" --csv --plot "$work/sweep_voltage.png" >"$work/sweep_voltage.csv"
  "$cli" --sweep field=0.5:3:0.1 --mode both "${jobs[@]}" --csv --plot "$work/sweep_field.png" >"$work/sweep_field.csv"
  "$cli" --sweep phase=-180:180:5 --mode all "${jobs[@]}" --csv --plot "$work/sweep_phase.png" >"$work/sweep_phase.csv"
}

# One grid, drawn from the rows of its sweep on each machine's own scale and
# on the shared one, as runner.md shows with --merge (which takes rows that
# begin with their plan line, as one shard's do).
maps() {
  local grid=(--sweep voltage=200:2000:200 --sweep field=0.5:3:0.25 --mode all)
  "$cli" "${grid[@]}" "${jobs[@]}" --csv --shard 1/1 >"$work/map_each.csv"
  "$cli" --merge "$work/map_each.csv" "${grid[@]}" --csv --map-scale each --plot "$work/map_each.png" >/dev/null
  "$cli" --merge "$work/map_each.csv" "${grid[@]}" --csv --plot "$work/map_voltage_field.png" >/dev/null
}

for part in "${parts[@]}"; do "$part"; done
if [ -n "${ROWS:-}" ]; then
  for rows in "$work"/*.csv; do
    if [ -e "$rows" ]; then mv "$rows" "$ROWS"/; fi
  done
fi
mv "$work"/*.png "$docs"/
