#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The cluster's job files on a real one-node Slurm: a sweep submitted as a
# job array of shards with its merge gives the one-process sweep byte for
# byte, picture and all; a shard that fails cancels the merge, and the job
# records and the shard's log say so.
#
#   slurm_sweep_test.sh RUNNER CLUSTER-FOLDER
#
# It starts munged, slurmctld and slurmd as root in a folder of its own,
# bound to the loopback only, and stops each of them by its PID when it
# ends, however it ends. Without root or the packages it is skipped
# (status 77) with a line that says why.
set -euo pipefail

export PATH=$PATH:/usr/sbin:/sbin

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "${work-}"/*.log "${work-}"/munge/munged.log; do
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
work=$(mktemp -d /tmp/synchrospiralor-slurm-XXXXXX)
chmod 0755 "$work"
daemons=()
stop_daemons() {
  local pid
  for pid in "${daemons[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${daemons[@]}"; do
    # Each gets KillWait and a little more to end, then is killed.
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf -- "$work"
}
trap stop_daemons EXIT
trap 'exit 1' INT TERM HUP

# Waits up to $1 seconds for the command after it to succeed.
await() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# The seconds since the time $1 (date +%s.%N), with one decimal.
seconds_since() { awk -v since="$1" -v now="$(date +%s.%N)" 'BEGIN { printf "%.1f", now - since }'; }

# Two free ports on the loopback, one above the other.
port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
for _ in $(seq 20); do
  port=$((20000 + RANDOM % 30000))
  port_in_use "$port" || port_in_use $((port + 1)) || break
done
port_in_use "$port" && fail "found no free port on 127.0.0.1"

# munge with a key of its own, so that no other cluster's key is read.
mkdir -m 0700 "$work/munge"
mkdir -m 0755 "$work/munge-socket"
mungekey --create --keyfile="$work/munge/munge.key"
munged --foreground --key-file="$work/munge/munge.key" --socket="$work/munge-socket/munge.socket" \
  --pid-file="$work/munge/munged.pid" --log-file="$work/munge/munged.log" --seed-file="$work/munge/munged.seed" \
  2>/dev/null &
daemons+=($!)
await 10 test -S "$work/munge-socket/munge.socket" || fail "munged did not start: $(cat "$work/munge/munged.log")"

# Every client reads this file: without it a Slurm command looks for its
# controller through DNS.
export SLURM_CONF=$work/slurm.conf
mkdir -m 0755 "$work/state" "$work/spool"
cpus=$(nproc)
cat >"$SLURM_CONF" <<CONF
ClusterName=synchrospiralor
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
CommunicationParameters=NoCtldInAddrAny,NoInAddrAny
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$work/munge-socket/munge.socket
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/filetxt
JobCompLoc=$work/jobs.txt
SchedulerParameters=batch_sched_delay=0
DependencyParameters=kill_invalid_depend
KillWait=5
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
NodeName=localhost NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=sweeps Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF

started=$(date +%s.%N)
# In the foreground, so that their PIDs are known from the start; they
# write their logs into the folder.
slurmctld -D -i 2>/dev/null &
daemons+=($!)
slurmd -D -N localhost 2>/dev/null &
daemons+=($!)
await 30 bash -c 'scontrol ping | grep -q UP' || fail "slurmctld did not come up: $(cat "$work/slurmctld.log")"
await 30 bash -c '[ "$(sinfo -h -N -o %t)" = idle ]' ||
  fail "the node did not become idle: $(sinfo -N; cat "$work/slurmd.log")"
echo "Slurm up in $(seconds_since "$started") s on $cpus processors"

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

# The sweep on the cluster, with its picture.
export SYNCHROSPIRALOR_CLI=$runner
started=$(date +%s.%N)
bash "$cluster/submit_sweep.sh" --plot "$work/map.png" "$shards" "$work/map.csv" "${sweep[@]}" >"$work/submitted"
array=$(awk '$1 == "shards" { print $2 }' "$work/submitted")
merge=$(awk '$1 == "merge" { print $2 }' "$work/submitted")
[ -n "$array" ] && [ -n "$merge" ] || fail "submit_sweep.sh named no jobs: $(cat "$work/submitted")"
await_jobs "$array" "$merge"
echo "an array of $shards tasks with its merge in $(seconds_since "$started") s"
[ "$(job_state "$merge")" = COMPLETED ] || fail "the merge ended $(job_state "$merge"): $(cat "$work/map.csv.shards/merge.log")"
cmp "$work/alone.csv" "$work/map.csv" || fail "the merged CSV is not the one-process sweep's"
cmp "$work/alone.png" "$work/map.png" || fail "the merged picture is not the one-process sweep's"
for k in $(seq "$shards"); do
  [ -f "$work/map.csv.shards/shard-$k-of-$shards.csv" ] || fail "shard $k left no CSV"
done
[ -z "$(find "$work/map.csv.shards" -name '*.partial')" ] || fail "a temporary file stayed behind"

# One task run again alone keeps its N, and writes the same shard.
cp "$work/map.csv.shards/shard-2-of-$shards.csv" "$work/shard-2-before.csv"
rm "$work/map.csv.shards/shard-2-of-$shards.csv"
again=$(sbatch --parsable --array=2 --output="$work/again.log" "$cluster/sweep_shard.sbatch" "$shards" \
  "$work/map.csv.shards" "${sweep[@]}")
await_jobs "${again%%;*}"
cmp "$work/shard-2-before.csv" "$work/map.csv.shards/shard-2-of-$shards.csv" ||
  fail "shard 2 run again is not shard 2/$shards"

# A shard that cannot write its file fails; the merge is cancelled instead
# of waiting, nothing is written, and the records say which task failed.
mkdir -p "$work/broken.csv.shards/shard-3-of-$shards.csv.partial"
bash "$cluster/submit_sweep.sh" "$shards" "$work/broken.csv" "${sweep[@]}" >"$work/submitted"
array=$(awk '$1 == "shards" { print $2 }' "$work/submitted")
merge=$(awk '$1 == "merge" { print $2 }' "$work/submitted")
await_jobs "$array" "$merge"
[ "$(job_state "$array" 3)" = FAILED ] || fail "shard 3 ended $(job_state "$array" 3), not FAILED"
[ "$(job_state "$array" 1)" = COMPLETED ] || fail "shard 1 ended $(job_state "$array" 1)"
[ "$(job_state "$merge")" = CANCELLED ] || fail "the merge ended $(job_state "$merge"), not CANCELLED"
scontrol show job "$merge" | grep -q 'Reason=DependencyNeverSatisfied' ||
  fail "the merge's record does not say that its shards failed: $(scontrol show job "$merge")"
grep -q 'Is a directory' "$work/broken.csv.shards/shard-3.log" ||
  fail "shard 3's log does not say why it failed: $(cat "$work/broken.csv.shards/shard-3.log")"
await 10 grep -q "JobId=$merge .*JobState=CANCELLED" "$work/jobs.txt" ||
  fail "the job record lacks the cancelled merge: $(cat "$work/jobs.txt")"
[ ! -e "$work/broken.csv" ] || fail "a merge of failed shards wrote its result"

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
