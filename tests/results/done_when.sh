#!/bin/bash
# The two plays from the start of the game: a level won with hinted moves and left by "next",
# and a level lost, the offer declined and left home. Checks the dumps' scenes, dialogs and
# store. Usage: done_when.sh FRUIT FRUIT_LAB SCRIPT_DIR
set -u
fruit=$1
lab=$2
scripts=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() {  # run NAME SEED: plays SCRIPT_DIR/NAME.txt with its dumps in $dir
    sed "s|DIR|$dir|g" "$scripts/$1.txt" > "$dir/$1.txt"
    "$fruit" --headless --seed "$2" --data "$dir/$1" --script "$dir/$1.txt" > "$dir/$1.log" 2>&1 \
        || fail "$1 ended with $? ($(grep -v DesktopPlatform "$dir/$1.log" | tail -2))"
}
key() { jq -r ".store.keys[\"$2\"] // \"\"" "$dir/$1.json"; }
lives() { jq -r '.store.slots[] | select(.name == "STORE_INFO") | .value' "$dir/$1.json" | tr ';' '\n' | sed -n 's/^1|//p'; }

mkdir "$dir/won_level"
run won_level 1
[ "$(jq -r '.dialogs | join(" ")' "$dir/won.json")" = SucceedNode ] || fail "no won dialog"
stars=$(key won result1)
[ "$stars" -ge 1 ] && [ "$stars" -le 3 ] || fail "result1 is '$stars'"
[ "$(key won unlock2)" = true ] || fail "level 2 is not open"
[ "$(key won MaxLevelId)" = 2 ] || fail "MaxLevelId is '$(key won MaxLevelId)'"
[ "$(key won FailedCount)" = 0 ] || fail "FailedCount is '$(key won FailedCount)'"
[ -n "$(key won best1)" ] || fail "no best cost"
[ "$(lives won)" = 5 ] || fail "a win cost a life"
jq -e '.sent | map(select(test("GoogleSbLeader"))) | length == 1' "$dir/won.json" > /dev/null || fail "no leaderboard event"
[ "$(jq -r .scene "$dir/map.json")" = GameLevelLayer ] || fail "next did not lead to the map"
[ "$(jq -r '.dialogs | join(" ")' "$dir/map.json")" = NewLevelNode ] || fail "no start dialog after next"

mkdir "$dir/lost_level"
"$lab" store --data "$dir/lost_level" --set unlock3=true --set MaxLevelId=3 --set NewComerHelp3=true > /dev/null || fail "the store could not be prepared"
run lost_level 3
[ "$(jq -r '.board.level' "$dir/offer.json")" = 3 ] || fail "not level 3"
[ "$(jq -r '.board.moves_left' "$dir/offer.json")" = 0 ] || fail "moves are left at the offer"
[ "$(jq -r '.dialogs | join(" ")' "$dir/offer.json")" = NoMoreNode ] || fail "no offer"
[ "$(lives offer)" = 5 ] || fail "the offer took a life"
[ "$(jq -r '.dialogs | join(" ")' "$dir/lost.json")" = FailedNode ] || fail "no lost dialog"
[ "$(key lost FailedCount)" = 1 ] || fail "FailedCount is '$(key lost FailedCount)'"
[ "$(lives lost)" = 4 ] || fail "the loss did not take one life ($(lives lost))"
[ "$(key lost result3)" = "" ] || fail "a lost level has a result"
[ "$(jq -r .scene "$dir/home.json")" = GameLevelLayer ] || fail "home did not lead to the map"
[ "$(lives home)" = 4 ] || fail "going home cost a life"
echo "ok: won level 1 with $stars stars; lost level 3, 4 lives left"
