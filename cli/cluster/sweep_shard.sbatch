#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One task of a sweep's job array (see submit_sweep.sh): shard K/N of the
# sweep, K this task's index in the array.
#
#   sbatch --array=1-N sweep_shard.sbatch N FOLDER SWEEP-OPTION...
#
# Writes FOLDER/shard-K-of-N.csv, first under a temporary name and renamed
# once the runner has ended well, so that a task killed midway leaves no
# file that looks like a whole shard.
#SBATCH --ntasks=1
set -euo pipefail

shards=$1 folder=$2
shift 2
k=${SLURM_ARRAY_TASK_ID:?runs as a task of a job array}
shard=$folder/shard-$k-of-$shards.csv
"${SYNCHROSPIRALOR_CLI:-synchrospiralor-cli}" "$@" --csv --shard "$k/$shards" --jobs "${SLURM_CPUS_PER_TASK:-1}" \
  >"$shard.partial"
mv -f -- "$shard.partial" "$shard"
