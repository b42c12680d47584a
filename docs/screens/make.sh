#!/bin/bash
# Writes the screenshots in docs/screens/ from screens.txt with a fresh player store
# (run from the repository root after building the default preset). FRUIT_RESOURCES may name
# the resources to play from, as for the game: a folder, or an archive from scripts/pack-resources.
set -euo pipefail
fruit=${1:-build/default/app/desktop/fruit}
lab="$(dirname "$fruit")/../../tools/fruit-lab"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$fruit" --headless --seed 1 --data "$data" \
    --script docs/screens/screens.txt
results=$(mktemp -d -p "$data")
"$lab" store --data "$results" --set NewComerHelp1=true --set NewComerHelp2=true \
    --set NewComerHelp3=true > /dev/null
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$fruit" --headless --seed 6 --data "$results" --script docs/screens/results.txt
# The play scene's own screens, each level's tutorial taken as done (the tutorial has its own).
for run in play:1 play-tray:5 play-boss:12 play-time:10; do d=$(mktemp -d); "$lab" store --data "$d" --set "NewComerHelp${run#*:}=true" > /dev/null; SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$fruit" --headless --seed 1 --data "$d" --level "${run#*:}" --script "docs/screens/${run%%:*}.txt"; rm -rf "$d"; done
# The start dialog of a time-limited level: levels 2 to 10 open, the map at level 10.
timed=$(mktemp -d -p "$data")
"$lab" store --data "$timed" $(for l in 2 3 4 5 6 7 8 9 10; do printf -- '--set unlock%d=true ' "$l"; done) \
    --set MaxLevelId=10 > /dev/null
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$fruit" --headless --seed 1 --data "$timed" --script docs/screens/start-timed.txt
# The demo profile's picture, from the resources the game reads (FRUIT_RESOURCES: a folder or an archive).
resources=${FRUIT_RESOURCES:-Resources}
if [ -f "$resources" ]; then unzip -p "$resources" ui/map/avatar.png > "$data/demo_avatar.png"; else cp "$resources/ui/map/avatar.png" "$data/demo_avatar.png"; fi
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$fruit" --headless --seed 1 --data "$data" --social docs/screens/map_profile.json --script docs/screens/map.txt
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy FRUIT_WALK_SHOTS=docs/screens "$(dirname "$fruit")/../../tests/map/test_map" --gtest_filter=WalkTest.WinningLevel12WalksTo13AndOpensItsDialog > /dev/null
mkdir -p "$data/tutorial" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$fruit" --headless --seed 1 --data "$data/tutorial" --script docs/screens/tutorial.txt
