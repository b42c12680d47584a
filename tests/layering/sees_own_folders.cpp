// Compiled with the board's include paths only: the folders below it are visible.
#include "board/GameLogicLayer.h"
#include "data/DataHandle.h"
#include "shell/BaseLayer.h"
