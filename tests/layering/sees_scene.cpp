// Compiled with the board's include paths only: must not compile, the scene is above it.
#include "scene/GamePlayScene.h"
