#!/usr/bin/env bash
# Runs the command on two of the processors it may use, with four busy loops on the same two, and exits
# with the command's code: a slow, loaded machine, as CI may be. The screen-driven test programs run so
# in every test run, so the suite itself shows that they wait for events, not for time.
#   scripts/under-load.sh command [arguments...]
set -euo pipefail
# The processors this process may use, as a list of numbers and ranges ("0-3,8").
allowed=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
cpus=()
IFS=, read -ra parts <<<"$allowed"
for part in "${parts[@]}"; do
  first=${part%-*}
  last=${part#*-}
  for ((cpu = first; cpu <= last && ${#cpus[@]} < 2; cpu++)); do
    cpus+=("$cpu")
  done
done
pinned=$(IFS=,; echo "${cpus[*]}")
loops=()
trap 'kill "${loops[@]}" 2>/dev/null || true' EXIT
for _ in 1 2 3 4; do
  taskset -c "$pinned" sh -c 'while :; do :; done' &
  loops+=($!)
done
taskset -c "$pinned" "$@"
