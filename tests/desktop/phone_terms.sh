#!/bin/bash
# The phone's terms through SDL's own event path (drawn runs put scripts' input on SDL's queue):
#   fingers   level 1's taught swap with finger events; a second finger changes nothing
#   back      the phone's back key closes a dialog
#   surface   a lost drawing surface in the middle of level 2 leaves the pictures as they were
#   gles      OpenGL ES 2 (the phone's renderer) draws what desktop OpenGL draws
#   terminate the phone ending the app loses nothing that was changed
set -u
fruit=$1 lab=$2 case=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# run NAME SCRIPT [ENV...]: plays the script (\n between steps) from a fresh store, the state in
# $dir/NAME.json.
run() {
    local name=$1; shift
    printf '%b' "$1" > "$dir/$name.txt"; shift
    env "$@" "$fruit" --headless --seed 7 --data "$dir/$name-data" --script "$dir/$name.txt" \
        --dump-state "$dir/$name.json" > "$dir/$name.log" 2>&1 || fail "$name ended with $? ($(tail -3 "$dir/$name.log"))"
}
field() { /usr/bin/python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(json.dumps(eval(sys.argv[2])))" "$@"; }
# Differing pixels, counting a channel within FUZZ percent as equal.
differing() { compare -fuzz "$3" -metric AE "$1" "$2" /dev/null 2>&1 | cut -d' ' -f1; }

case $case in
fingers)
    tutorial='level 1\nwait 1\ninput fingers\ntap 700 100\nwait 0.5\n%sswap 3 3 down\nuntil rest 20\n'
    run one "$(printf "$tutorial" '')"
    run two "$(printf "$tutorial" 'finger2 100 100\n')"
    [ "$(field "$dir/one.json" 'd["store"]["keys"].get("NewComerHelp1")')" = '"true"' ] || fail "the taught swap was not accepted"
    [ "$(field "$dir/one.json" 'd["board"]')" = "$(field "$dir/two.json" 'd["board"]')" ] \
        || fail "a second finger during the swap changed the board"
    ;;
back)
    run back "until scene GameMainLayer 5\ntap touchPlayBtn\nuntil scene GameLevelLayer\ntap touchAddCoinBtn\nuntil dialog BuyGemNode\nuntil rest\nshot $dir/shop.png\nback\nuntil rest\n"
    [ "$(field "$dir/back.json" 'd["scene"]')" = '"GameLevelLayer"' ] || fail "the back key left the map"
    [ "$(field "$dir/back.json" 'd["dialogs"]')" = '[]' ] || fail "the back key left a dialog open: $(field "$dir/back.json" 'd["dialogs"]')"
    ;;
surface)
    level2='level 2\nwait 2\n%sshot %s\nwait 0.5\nshot %s\n'
    run plain "$(printf "$level2" '' "$dir/plain1.png" "$dir/plain2.png")"
    run lost "$(printf "$level2" 'surface-lost\n' "$dir/lost1.png" "$dir/lost2.png")"
    grep -q 'drawing surface was lost' "$dir/lost.log" || fail "the surface was never lost"
    for n in 1 2; do
        [ "$(differing "$dir/plain$n.png" "$dir/lost$n.png" 0%)" = 0 ] || fail "shot $n differs after the lost surface"
    done
    ;;
gles)
    level2='level 2\nwait 2\nshot %s\n'
    run gl "$(printf "$level2" "$dir/gl.png")"
    run gles "$(printf "$level2" "$dir/gles.png")" SDL_RENDER_DRIVER=opengles2
    grep -q 'renderer: opengles2' "$dir/gles.log" || { echo "no OpenGL ES 2 renderer here: skipped"; exit 77; }
    # Shader precision and blending may round a channel differently (up to 3 of 255); an
    # edge may land on the other pixel. Measured here: no pixel differs at all.
    pixels=$(identify -format '%[fx:w*h]' "$dir/gl.png")
    off=$(differing "$dir/gl.png" "$dir/gles.png" 1.2%)
    [ "$off" -le $((pixels / 200)) ] || fail "$off of $pixels pixels differ between OpenGL and OpenGL ES 2"
    ;;
terminate)
    run end "until scene GameMainLayer 5\ntap touchMusicBtn\nterminate\ntap touchSoundBtn\n"
    store=$("$lab" store --data "$dir/end-data" --json) || fail "the store does not read after the end"
    grep -q '"BgmOn":"false"' <<< "$store" || fail "the change before the end is lost: $store"
    grep -q '"SoundOn"' <<< "$store" && fail "a step after the end was played"
    ;;
*)
    fail "unknown case $case"
    ;;
esac
echo ok
