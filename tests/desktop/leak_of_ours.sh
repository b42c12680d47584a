#!/usr/bin/env bash
# leak_of_ours draws offscreen and checks for leaks before the GL driver is unloaded: clean, it
# exits 0; with one allocation of ours lost, it fails and the report names the function.
set -uo pipefail
program=$1
out=$("$program" 2>&1) || { echo "a drawing run with nothing of ours lost failed: $out" >&2; exit 1; }
out=$("$program" leak 2>&1)
status=$?
if [[ $status -eq 0 || $out != *"Direct leak of 64 byte(s)"* || $out != *loseAnAllocationOfOurs* ]]; then
    echo "a leak of ours was not reported (status $status): $out" >&2
    exit 1
fi
echo "the driver's memory passes, a leak of ours fails"
