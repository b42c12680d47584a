#!/bin/bash
# Writes the screenshots in docs/screens/ from screens.txt with a fresh player store
# (run from the repository root after building the default preset).
set -euo pipefail
fruit=${1:-build/default/app/desktop/fruit}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$fruit" --headless --seed 1 --data "$data" \
    --script docs/screens/screens.txt
mkdir -p "$data/tutorial" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$fruit" --headless --seed 1 --data "$data/tutorial" --script docs/screens/tutorial.txt
