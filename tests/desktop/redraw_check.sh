#!/bin/bash
# Every frame of a screen script, drawn from its changes alone, equals a full redraw of it, and
# the screen presented equals the picture (ENGINE_REDRAW_CHECK compares both each frame):
#   screens   the title, the map, a level's start dialog, level 1's tutorial veil, the settings
#             dialog (the back key's), the shops opening and closing
#   scroll    the level map scrolled up and down, and flung
#   won       level 1 won with hinted moves: cascades, particles, super star time, the won dialog
#   surface   level 2 played on after a lost drawing surface
#   window    the screens in a real window (Xvfb), whose back buffer is kept across presents, so
#             each present copies only what changed
set -u
fruit=$1 case=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

case $case in
screens|window)
    steps='until scene GameMainLayer 5
tap touchPlayBtn
until scene GameLevelLayer
tap level1
until dialog NewLevelNode
until rest
tap touchPlayBtn
until scene GamePlayLayer
wait 1.5
tap 400 40
swap 3 3 down
until rest 20
back
until dialog SettingNode
until rest
tap touchQuitBtn
until scene GameLevelLayer
tap touchAddLifeBtn
until dialog BuyLifeNode
until rest
tap touchCloseBtn
until rest
tap touchAddCoinBtn
until dialog BuyGemNode
until rest
tap touchCloseBtn
until rest'
    ;;
scroll)
    steps='until scene GameMainLayer 5
tap touchPlayBtn
until scene GameLevelLayer
wait 0.5
drag 400 300 400 900 0.3
wait 0.5
drag 400 900 400 200 0.1
wait 1.5
drag 400 400 400 900 0.5
until rest'
    ;;
won)
    steps=$(sed -e '/^dump/d' -e '/^#/d' "$(dirname "$0")/../results/won_level.txt")
    ;;
surface)
    steps='level 2
wait 1
hint
wait 0.5
surface-lost
until rest 30
hint
until rest 30'
    ;;
*)
    fail "unknown case $case"
    ;;
esac
# A shot makes the run draw (offscreen); the check then compares every frame.
printf '%s\nshot %s\n' "$steps" "$dir/last.png" > "$dir/script.txt"
run=("$fruit" --headless)
if [ "$case" = window ]; then
    command -v xvfb-run > /dev/null || { echo "no xvfb-run: skipped"; exit 77; }
    run=(xvfb-run -a -s "-screen 0 640x480x24" env SDL_VIDEODRIVER=x11 "$fruit")
fi
# A small window (240 x 384) keeps the check's full redraws and read-backs cheap.
ENGINE_REDRAW_CHECK=1 "${run[@]}" --size 240x384 --seed 1 --data "$dir/data" --script "$dir/script.txt" \
    > "$dir/log" 2>&1 || fail "the script ended with $? ($(grep -v DesktopPlatform "$dir/log" | tail -3))"
[ "$case" != window ] || grep -q 'back buffer: kept across presents' "$dir/log" \
    || fail "the window's back buffer is not kept: $(grep 'back buffer' "$dir/log")"
grep -q 'redraw check: every frame' "$dir/log" || fail "the redraw check did not run"
[ "$case" != surface ] || grep -q 'drawing surface made again' "$dir/log" || fail "the surface was never lost"
if grep -q 'redraw check: frame' "$dir/log"; then
    fail "$(grep -c 'redraw check: frame' "$dir/log") frames differ; the first: $(grep -m1 'redraw check: frame' "$dir/log")"
fi
echo "ok: $(grep -c . "$dir/script.txt") steps, every frame as a full redraw"
