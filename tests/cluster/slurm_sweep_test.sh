#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The cluster's job files on a real one-node Slurm, the one that
# try_slurm_locally.sh starts for a user who tries them: a sweep submitted
# as a job array of shards with its merge gives the one-process sweep byte
# for byte, picture and all, also with a % in the result's path; a task run
# again alone writes its shard anew; a shard that fails cancels the merge,
# and the job records and the shard's log say so; no daemon listens beyond
# the loopback.
#
#   slurm_sweep_test.sh RUNNER CLUSTER-FOLDER
#
# The script stops the daemons by their PIDs when the test ends, however it
# ends. Without root or the packages the test is skipped (status 77) with a
# line that says why.
set -euo pipefail

export PATH=$PATH:/usr/sbin:/sbin

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "${slurm-}"/*.log "${slurm-}"/munge/munged.log; do
    [ -f "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

[ "$(id -u)" -eq 0 ] || skip "a one-node Slurm starts its daemons as root, and this test runs as $(id -un)"
for program in munged mungekey slurmctld slurmd sbatch squeue scontrol sinfo; do
  command -v "$program" >/dev/null ||
    skip "$program is not installed (apt-get install --no-install-recommends slurmctld slurmd slurm-client munge)"
done

runner=$(realpath -- "$1")
cluster=$(realpath -- "$2")
work=$(mktemp -d /tmp/synchrospiralor-slurm-test-XXXXXX)
slurm=
finish() {
  [ -n "$slurm" ] && bash "$cluster/try_slurm_locally.sh" stop "$slurm"
  rm -rf -- "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP

# The seconds since the time $1 (date +%s.%N), with one decimal.
seconds_since() { awk -v since="$1" -v now="$(date +%s.%N)" 'BEGIN { printf "%.1f", now - since }'; }

started=$(date +%s.%N)
started_slurm=$(bash "$cluster/try_slurm_locally.sh" start 2>"$work/start.log") ||
  fail "try_slurm_locally.sh did not start Slurm: $(cat "$work/start.log")"
eval "$started_slurm"
slurm=$(dirname -- "$SLURM_CONF")
mapfile -t daemons < <(awk '{ print $2 }' "$slurm/pids")
echo "Slurm up in $(seconds_since "$started") s: $(cat "$work/start.log")"

# Waits until none of the jobs $@ is in the queue any more (squeue, not
# sbatch --wait, which notices the end up to 10 s late).
await_jobs() {
  local ids
  ids=$(
    IFS=,
    echo "$*"
  )
  for _ in $(seq 1200); do
    [ -z "$(squeue -h -j "$ids" -o %i 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  fail "jobs $ids still queued after 120 s: $(squeue)"
}

# The state of job $1 (of task $2 of an array) as the controller keeps it.
job_state() {
  local id=$1${2:+_$2}
  scontrol show job "$id" | grep -o 'JobState=[A-Z_]*' | head -n 1 | cut -d= -f2
}

sweep=(--sweep voltage=1000:2000:500 --sweep field=1:1.5:0.25 --mode all --max-steps 300000)
shards=8
"$runner" "${sweep[@]}" --csv --plot "$work/alone.png" >"$work/alone.csv"

# The sweep on the cluster, with its picture, in a folder whose name
# holds a %, which Slurm's log names would read as a pattern.
export SYNCHROSPIRALOR_CLI=$runner
results=$work/50%j
mkdir "$results"
started=$(date +%s.%N)
bash "$cluster/submit_sweep.sh" --plot "$results/map.png" "$shards" "$results/map.csv" "${sweep[@]}" \
  >"$work/submitted"
array=$(awk '$1 == "shards" { print $2 }' "$work/submitted")
merge=$(awk '$1 == "merge" { print $2 }' "$work/submitted")
[ -n "$array" ] && [ -n "$merge" ] || fail "submit_sweep.sh named no jobs: $(cat "$work/submitted")"
await_jobs "$array" "$merge"
echo "an array of $shards tasks with its merge in $(seconds_since "$started") s"
[ "$(job_state "$merge")" = COMPLETED ] ||
  fail "the merge ended $(job_state "$merge"): $(cat "$results/map.csv.shards/merge.log")"
cmp "$work/alone.csv" "$results/map.csv" || fail "the merged CSV is not the one-process sweep's"
cmp "$work/alone.png" "$results/map.png" || fail "the merged picture is not the one-process sweep's"
for k in $(seq "$shards"); do
  [ -f "$results/map.csv.shards/shard-$k-of-$shards.csv" ] || fail "shard $k left no CSV"
  [ -f "$results/map.csv.shards/shard-$k.log" ] || fail "shard $k left no log where its name says"
done
[ -z "$(find "$results" -name '.*' -type f)" ] || fail "a temporary file stayed behind: $(ls -AR "$results")"

# One task run again alone keeps its N, and writes the same shard.
cp "$results/map.csv.shards/shard-2-of-$shards.csv" "$work/shard-2-before.csv"
rm "$results/map.csv.shards/shard-2-of-$shards.csv"
again=$(sbatch --parsable --array=2 --output="$work/again.log" "$cluster/sweep_shard.sbatch" "$shards" \
  "$results/map.csv.shards" "${sweep[@]}")
await_jobs "${again%%;*}"
cmp "$work/shard-2-before.csv" "$results/map.csv.shards/shard-2-of-$shards.csv" ||
  fail "shard 2 run again is not shard 2/$shards"

# A shard whose runner fails fails and leaves no temporary file; the merge
# is cancelled instead of waiting, nothing is written, and the records say
# which task failed.
cat >"$work/failing-runner" <<RUNNER
#!/bin/bash
case " \$* " in *" --shard 3/$shards "*) echo "shard 3 ran out of memory" >&2; exit 1 ;; esac
exec "$runner" "\$@"
RUNNER
chmod +x "$work/failing-runner"
SYNCHROSPIRALOR_CLI=$work/failing-runner bash "$cluster/submit_sweep.sh" "$shards" "$work/broken.csv" "${sweep[@]}" \
  >"$work/submitted"
array=$(awk '$1 == "shards" { print $2 }' "$work/submitted")
merge=$(awk '$1 == "merge" { print $2 }' "$work/submitted")
await_jobs "$array" "$merge"
[ "$(job_state "$array" 3)" = FAILED ] || fail "shard 3 ended $(job_state "$array" 3), not FAILED"
[ "$(job_state "$array" 1)" = COMPLETED ] || fail "shard 1 ended $(job_state "$array" 1)"
[ "$(job_state "$merge")" = CANCELLED ] || fail "the merge ended $(job_state "$merge"), not CANCELLED"
scontrol show job "$merge" | grep -q 'Reason=DependencyNeverSatisfied' ||
  fail "the merge's record does not say that its shards failed: $(scontrol show job "$merge")"
grep -q 'shard 3 ran out of memory' "$work/broken.csv.shards/shard-3.log" ||
  fail "shard 3's log does not say why it failed: $(cat "$work/broken.csv.shards/shard-3.log")"
# slurmctld writes a job's record a moment after squeue lets it go.
timeout 10 bash -c 'until grep -q "JobId=$1 .*JobState=CANCELLED" "$2"; do sleep 0.1; done' _ "$merge" "$slurm/jobs.txt" ||
  fail "the job record lacks the cancelled merge: $(cat "$slurm/jobs.txt")"
[ ! -e "$work/broken.csv" ] || fail "a merge of failed shards wrote its result"
[ ! -e "$work/broken.csv.shards/shard-3-of-$shards.csv" ] || fail "the failed shard left its CSV"
[ -z "$(find "$work/broken.csv.shards" -name '.*' -type f)" ] ||
  fail "the failed shard left its temporary file: $(ls -A "$work/broken.csv.shards")"

# No daemon of the cluster listens beyond the loopback: every listening
# TCP socket among their descriptors is bound to 127.0.0.1, and slurmctld
# and slurmd each have one.
listening() { # PID: "loopback" or "beyond" for each listening socket of PID
  local inode
  for inode in $(find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n'); do
    # /proc/net/tcp: local address, state (0A listening) and inode.
    awk -v inode="$inode" '$4 == "0A" && $10 == inode { print ($2 ~ /^0100007F:/ ? "loopback" : "beyond") }' \
      /proc/net/tcp /proc/net/tcp6
  done
}
for pid in "${daemons[@]}"; do
  ! listening "$pid" | grep -q beyond || fail "process $pid listens beyond the loopback: $(cat /proc/net/tcp)"
done
for pid in "${daemons[@]:1}"; do
  listening "$pid" | grep -q loopback || fail "process $pid listens nowhere the test can see"
done
echo "PASS"
