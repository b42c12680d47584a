#!/bin/bash
# fruit --script/--dump-state: the issue's example, and the exit statuses 0, 2 and 3.
set -u
fruit=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'until scene GameMainLayer 5\ntap touchMusicBtn\ndump %s/d1.json\n' "$dir" > "$dir/s1"
"$fruit" --headless --data "$dir/data1" --script "$dir/s1" --dump-state "$dir/d.json" > "$dir/log" 2>&1 \
    || fail "the example script ended with $? ($(tail -3 "$dir/log"))"
grep -q '"scene":"GameMainLayer"' "$dir/d.json" || fail "not on the title"
grep -q '"BgmOn":"false"' "$dir/d.json" || fail "music is not off in the store"
grep -q 'showAdmobB' "$dir/d.json" || fail "no showAdmobB among the sent messages"
[ -s "$dir/d1.json" ] || fail "the dump step wrote nothing"

"$fruit" --headless --data "$dir/data2" --script "$dir/missing" > "$dir/log" 2>&1
[ $? -eq 2 ] || fail "an unreadable script must exit with 2"

printf 'wait 0.1\nfly away\n' > "$dir/s3"
"$fruit" --headless --data "$dir/data3" --script "$dir/s3" --dump-state "$dir/d3.json" > "$dir/log" 2>&1
[ $? -eq 3 ] || fail "an unknown step must exit with 3"
grep -q 'line 2' "$dir/log" || fail "the failure names no line"
[ -s "$dir/d3.json" ] || fail "the state is written also after a failure"
# A scripted run recorded across scenes replays to the same scene and store.
printf 'until scene GameMainLayer 5\ntap touchPlayBtn\nuntil scene GameLevelLayer\ntap touchAddCoinBtn\nuntil rest\ntap touchCloseBtn\nuntil rest\ntap touchBackBtn\nuntil scene GameMainLayer\ntap touchSoundBtn\n' > "$dir/s4"
"$fruit" --headless --data "$dir/data4" --seed 5 --script "$dir/s4" --record "$dir/r4" --dump-state "$dir/d4.json" > "$dir/log" 2>&1 \
    || fail "the recorded script ended with $?"
"$fruit" --headless --data "$dir/data5" --replay "$dir/r4" --dump-state "$dir/d5.json" > "$dir/log" 2>&1 \
    || fail "the replay ended with $?"
summary() { grep -o '"scene":"[A-Za-z]*"\|"SoundOn":"[a-z]*"' "$1" | tr '\n' ' '; }
[ "$(summary "$dir/d4.json")" = "$(summary "$dir/d5.json")" ] \
    || fail "the replay ended elsewhere: $(summary "$dir/d4.json") vs $(summary "$dir/d5.json")"
grep -q '"SoundOn":"false"' "$dir/d5.json" || fail "the replay did not switch the sound off"
echo ok
