#!/usr/bin/env bash
# Crash safety of the player store, at the program level: a loop of `fruit-lab store --set`
# writes a counter, one process per value, and notes each value after its process returned.
# The loop is killed with SIGKILL at a random moment, KILLS times; after each kill the store
# must load undamaged and hold the last value that had returned (or the one in flight).
# Not run in CI (it takes minutes): tests/crash/kill_store.sh build/release/tools/fruit-lab [KILLS]
set -uo pipefail
lab=${1:?usage: kill_store.sh FRUIT_LAB [KILLS]}
kills=${2:-500}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
acked=$work/acked
mkdir -p "$data"
echo 0 >"$acked"

failures=0
for ((k = 1; k <= kills; k++)); do
    start=$(tail -n 1 "$acked")
    # setsid: the loop and the fruit-lab it is running share one process group, killed at once.
    setsid bash -c '
        n=$1
        while :; do
            n=$((n + 1))
            "$2" store --data "$3" --set FailedCount=$n >/dev/null 2>&1 || exit 1
            echo $n >>"$4"
        done' _ "$start" "$lab" "$data" "$acked" &
    writer=$!
    sleep "0.$(printf '%03d' $((RANDOM % 200)))"
    kill -KILL -- "-$writer" 2>/dev/null
    wait "$writer" 2>/dev/null
    last=$(tail -n 1 "$acked")
    stored=$("$lab" store --data "$data" --json 2>"$work/err" | sed -n 's/.*"FailedCount":"\([0-9]*\)".*/\1/p')
    damaged=$(find "$data" -name '*.damaged-*' | wc -l)
    if [[ $damaged -ne 0 || -s $work/err || -z $stored || $stored -lt $last || $stored -gt $((last + 1)) ]]; then
        echo "kill $k: last returned $last, store holds '${stored}', damaged files $damaged: $(cat "$work/err")" >&2
        failures=$((failures + 1))
        find "$data" -name '*.damaged-*' -delete
    fi
done
echo "$kills kills, $(tail -n 1 "$acked") values written, $failures failures"
[[ $failures -eq 0 ]]
