#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Submits a sweep of the runner to Slurm: a job array of N shards and a
# merge that starts once every shard has succeeded.
#
#   bash submit_sweep.sh [--plot PICTURE] N RESULT.csv SWEEP-OPTION...
#
# Task K of the array runs shard K/N of the sweep that the SWEEP-OPTIONs
# describe (the runner's own, such as --sweep voltage=0:2000:10 --sweep
# field=0.5:3:0.01 --mode all; not --csv, --plot, --shard or --jobs) and
# writes its CSV into the folder RESULT.csv.shards, under a temporary name
# until it is whole. The merge checks that every point is there exactly once
# and writes RESULT.csv, and PICTURE if asked for. N stands in every task's
# command line, so that a task run again alone (sbatch --array=K) still
# runs shard K/N. A shard that fails cancels the merge, and the job records
# and RESULT.csv.shards/shard-K.log say why.
#
# The runner is synchrospiralor-cli on the PATH, or SYNCHROSPIRALOR_CLI.
# Each task gets one processor unless SBATCH_CPUS_PER_TASK or a
# --cpus-per-task line in the job files gives more; the partition, time
# limit and the like come from the SBATCH_* variables as for any sbatch.
# Prints the two jobs' IDs, "shards ID" and "merge ID".
set -euo pipefail

usage() {
  echo "submit_sweep.sh: $1; usage: submit_sweep.sh [--plot PICTURE] N RESULT.csv SWEEP-OPTION..." >&2
  exit 2
}

picture=
if [ "${1-}" = --plot ]; then
  [ $# -ge 2 ] || usage "--plot needs a picture's file name"
  picture=$(realpath -m -- "$2")
  shift 2
fi
[ $# -ge 3 ] || usage "needs N, the result's file name and the sweep's options"
shards=$1
result=$(realpath -m -- "$2")
shift 2
[[ $shards =~ ^[1-9][0-9]{0,3}$ ]] || usage "N must be a whole number from 1 to 9999, not '$shards'"

here=$(dirname -- "$(realpath -- "${BASH_SOURCE[0]}")")
runner=${SYNCHROSPIRALOR_CLI:-synchrospiralor-cli}
# The tasks start in other folders and on other machines: a runner given by
# its path is given by its whole path.
[[ $runner == */* ]] && runner=$(realpath -- "$runner")
export SYNCHROSPIRALOR_CLI=$runner

folder=$result.shards
mkdir -p -- "$folder"
array=$(sbatch --parsable --array="1-$shards" --job-name=sweep-shards --output="$folder/shard-%a.log" \
  "$here/sweep_shard.sbatch" "$shards" "$folder" "$@")
array=${array%%;*}
merge=$(sbatch --parsable --dependency="afterok:$array" --kill-on-invalid-dep=yes --job-name=sweep-merge \
  --output="$folder/merge.log" "$here/sweep_merge.sbatch" "$shards" "$folder" "$result" "$picture" "$@")
merge=${merge%%;*}
echo "shards $array"
echo "merge $merge"
