#!/usr/bin/env bash
# The game and fruit-lab run from a packed archive with no file under Resources/ opened:
# scripts/pack-resources packs Resources (twice, to the same bytes), then, under strace, the
# game plays from the title to a won level 1 (tests/results/won_level.txt), fruit-lab
# validates every level and its board and bot play level 1, all with FRUIT_RESOURCES naming
# the archive. Every path a traced call
# names is checked: none is under Resources/, and the archive was opened.
# Usage: runs_from_archive.sh FRUIT FRUIT_LAB SOURCE_DIR
set -uo pipefail
fruit=$1 lab=$2 source=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$source/scripts/pack-resources" "$dir/assets.zip" > /dev/null || fail "pack-resources failed"
"$source/scripts/pack-resources" "$dir/again.zip" > /dev/null || fail "pack-resources failed"
cmp -s "$dir/assets.zip" "$dir/again.zip" || fail "the same tree packed twice gave different archives"

# traced NAME COMMAND...: COMMAND with the archive as its resources, its file calls in NAME.trace.
traced() {
    local name=$1
    shift
    FRUIT_RESOURCES="$dir/assets.zip" strace -f -qq -o "$dir/$name.trace" \
        -e trace=open,openat,openat2,creat,stat,lstat,newfstatat,statx,access,faccessat,faccessat2,readlink,readlinkat,chdir,execve \
        "$@"
}

sed "s|DIR|$dir|g" "$source/tests/results/won_level.txt" > "$dir/won_level.txt"
traced game "$fruit" --headless --seed 1 --data "$dir/data" --script "$dir/won_level.txt" > "$dir/game.log" 2>&1 \
    || fail "the game ended with $?: $(grep -v VelmoraUtil "$dir/game.log" | tail -3)"
[ "$(jq -r '.dialogs | join(" ")' "$dir/won.json")" = SucceedNode ] || fail "level 1 was not won"
[ "$(jq -r '.store.keys.MaxLevelId' "$dir/won.json")" = 2 ] || fail "level 2 is not open"
[ "$(jq -r .scene "$dir/map.json")" = GameLevelLayer ] || fail "next did not lead to the map"

traced validate "$lab" validate > "$dir/validate.log" 2>&1 || fail "fruit-lab validate: $(tail -3 "$dir/validate.log")"
traced board "$lab" board --level 1 --seed 1 --json > "$dir/board.json" 2> "$dir/board.log" \
    || fail "fruit-lab board: $(tail -3 "$dir/board.log")"
[ "$(jq -r .level "$dir/board.json")" = 1 ] || fail "fruit-lab board did not play level 1"
traced bot "$lab" bot --level 1 --runs 2 --jobs 2 --json > "$dir/bot.json" 2> "$dir/bot.log" \
    || fail "fruit-lab bot: $(tail -3 "$dir/bot.log")"
[ "$(jq -r .wins "$dir/bot.json")" = 2 ] || fail "fruit-lab bot did not win level 1 twice: $(cat "$dir/bot.json")"

resources=$(realpath "$source/Resources")
for trace in "$dir"/*.trace; do
    grep -qF "\"$dir/assets.zip\"" "$trace" || fail "$(basename "$trace" .trace) did not open the archive"
    if grep -F -e "\"$source/Resources" -e "\"$resources" -e "\"Resources/" "$trace" >&2; then
        fail "$(basename "$trace" .trace) opened or looked at files under Resources/ (above)"
    fi
done
echo "ok: from the archive, won level 1, validated every level, played level 1 on the board and the bot; no file under Resources/ was touched"
