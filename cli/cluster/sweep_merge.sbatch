#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The merge of a sweep's shards (see submit_sweep.sh), run once all of them
# have succeeded:
#
#   sbatch --dependency=afterok:ARRAY --kill-on-invalid-dep=yes \
#     sweep_merge.sbatch N FOLDER RESULT PICTURE SWEEP-OPTION...
#
# Writes RESULT, first under a temporary name and renamed once the runner
# has checked every point and written them all; PICTURE too unless empty.
#SBATCH --ntasks=1
set -euo pipefail

shards=$1 folder=$2 result=$3 picture=$4
shift 4
files=()
for ((k = 1; k <= shards; k++)); do files+=("$folder/shard-$k-of-$shards.csv"); done
plot=()
[ -n "$picture" ] && plot=(--plot "$picture")
if ! "${SYNCHROSPIRALOR_CLI:-synchrospiralor-cli}" --merge "${files[@]}" "$@" --csv "${plot[@]}" >"$result.partial"; then
  rm -f -- "$result.partial"
  exit 1
fi
mv -f -- "$result.partial" "$result"
