#!/usr/bin/env bash
# A damaged archive named by FRUIT_RESOURCES is refused at start: the game and fruit-lab end
# with exit status 1 and one line naming the archive. The archive is a real one cut in half.
# Usage: refuses_damaged_archive.sh FRUIT FRUIT_LAB SOURCE_DIR
set -uo pipefail
fruit=$1 lab=$2 source=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$source/scripts/pack-resources" "$dir/whole.zip" > /dev/null || { echo "pack-resources failed" >&2; exit 1; }
head -c $(($(stat -c %s "$dir/whole.zip") / 2)) "$dir/whole.zip" > "$dir/damaged.zip"
expected="error: cannot open the archive $dir/damaged.zip: Not a zip archive"
check() {  # check NAME COMMAND...
    local name=$1 out status
    shift
    out=$(FRUIT_RESOURCES="$dir/damaged.zip" "$@" 2>&1)
    status=$?
    if [[ $status -ne 1 || $out != "$expected" ]]; then
        echo "$name: expected exit status 1 and the one line: $expected" >&2
        echo "got status $status and: $out" >&2
        exit 1
    fi
}
check fruit "$fruit" --headless --frames 1 --data "$dir/data"
for command in validate "board --level 1 --seed 1" "bot --level 1 --runs 1"; do
    # shellcheck disable=SC2086
    check "fruit-lab $command" "$lab" $command
done
echo "refused: $expected"
