#!/usr/bin/env bash
# The bot's figures are the same whether its games run in worker processes or inline on the
# calling thread (ENGINE_INLINE_ASYNC=1, as under the ARM emulator). Skipped (77) where async
# work already runs inline: no worker process starts there.
set -euo pipefail
lab=$1
if [[ ${ENGINE_INLINE_ASYNC:-} == 1 ]]; then
    echo "async work runs inline here: no worker processes to compare with"
    exit 77
fi
args=(bot --level 3 --runs 4 --seed 7 --jobs 2)
workers=$("$lab" "${args[@]}" 2>/dev/null)
inline=$(ENGINE_INLINE_ASYNC=1 "$lab" "${args[@]}" 2>/dev/null)
if [[ $workers != "$inline" ]]; then
    diff <(echo "$workers") <(echo "$inline") >&2
    echo "the bot played differently inline" >&2
    exit 1
fi
echo "bot figures the same inline and in worker processes"
