#pragma once

#include <cstdint>

// The codes the whole game shares: cell contents, goal kinds, colours, piece natures, overlay
// kinds, blocker and collectible kinds, boosters and outline pieces. The numbers are stored in
// level maps, the level catalogue and the player's save data, so they never change.
// The enumerations are unscoped on purpose: their values are used as plain 32-bit numbers in
// maps, tile ids and stored text.

// Content code of a cell, equal to the tile id of the level map.
enum MapType : std::int32_t {
    MAP_NONE = 0,  // empty cell
    MAP_BAR_NOFIX_1 = 1,  // loose blocker, 1 to 3 lives
    MAP_BAR_NOFIX_2 = 2,
    MAP_BAR_NOFIX_3 = 3,
    MAP_BAR_FIX_1 = 4,  // fixed blocker, 1 to 3 lives
    MAP_BAR_FIX_2 = 5,
    MAP_BAR_FIX_3 = 6,
    MAP_COATED_1 = 7,  // coated piece of colour 1 to 6
    MAP_COATED_2 = 8,
    MAP_COATED_3 = 9,
    MAP_COATED_4 = 10,
    MAP_COATED_5 = 11,
    MAP_COATED_6 = 12,
    MAP_ENCASED_1 = 13,  // encased piece of colour 1 to 6
    MAP_ENCASED_2 = 14,
    MAP_ENCASED_3 = 15,
    MAP_ENCASED_4 = 16,
    MAP_ENCASED_5 = 17,
    MAP_ENCASED_6 = 18,
    MAP_GRID_BG_1 = 19,  // plain cell background, two looks
    MAP_GRID_BG_2 = 20,
    MAP_LAYER_BG_1 = 21,  // layered cell background, 1 to 3 layers
    MAP_LAYER_BG_2 = 22,
    MAP_LAYER_BG_3 = 23,
    MAP_UNUSED_24 = 24,  // not used; 24 + colour is the ordinary piece of that colour
    MAP_FRUIT_1 = 25,  // ordinary piece of colour 1 to 6
    MAP_FRUIT_2 = 26,
    MAP_FRUIT_3 = 27,
    MAP_FRUIT_4 = 28,
    MAP_FRUIT_5 = 29,
    MAP_FRUIT_6 = 30,
    MAP_BLANK = 31,  // blank piece, colour 7, matches nothing
    MAP_COLLECT_1 = 32,  // collectible of kind 1 to 4
    MAP_COLLECT_2 = 33,
    MAP_COLLECT_3 = 34,
    MAP_COLLECT_4 = 35,
    MAP_BAR_COL_NOFIX_1 = 36,  // loose colour blocker bound to colour 1 to 6
    MAP_BAR_COL_NOFIX_2 = 37,
    MAP_BAR_COL_NOFIX_3 = 38,
    MAP_BAR_COL_NOFIX_4 = 39,
    MAP_BAR_COL_NOFIX_5 = 40,
    MAP_BAR_COL_NOFIX_6 = 41,
    MAP_BAR_COL_FIX_1 = 42,  // fixed colour blocker bound to colour 1 to 6
    MAP_BAR_COL_FIX_2 = 43,
    MAP_BAR_COL_FIX_3 = 44,
    MAP_BAR_COL_FIX_4 = 45,
    MAP_BAR_COL_FIX_5 = 46,
    MAP_BAR_COL_FIX_6 = 47,
};

// Goal kinds (TargetInfo::taskType). 7 exists as a number but no piece produces it.
enum TaskType : std::int32_t {
    TASK_NONE = 0,
    TASK_COLOR_1 = 1,  // remove pieces of colour 1 to 6
    TASK_COLOR_2 = 2,
    TASK_COLOR_3 = 3,
    TASK_COLOR_4 = 4,
    TASK_COLOR_5 = 5,
    TASK_COLOR_6 = 6,
    TASK_UNUSED_7 = 7,
    TASK_LAYER_BG = 8,  // clear layered cell backgrounds
    TASK_COLLECT = 9,  // bring collectibles down and out
    TASK_BAR_FIX = 10,  // fixed blockers
    TASK_COATED = 11,  // coated pieces
    TASK_BAR_NOFIX = 12,  // loose blockers
    TASK_ENCASED = 13,  // encased pieces
    TASK_BAR_COL_FIX = 14,  // fixed colour blockers
    TASK_BAR_COL_NOFIX = 15,  // loose colour blockers
};

// A goal of pieces of one fruit colour (TaskType 1 to 6).
[[nodiscard]] constexpr bool isColourTask(std::int32_t taskType) {
    return taskType >= TASK_COLOR_1 && taskType <= TASK_COLOR_6;
}

// Colour of an ordinary piece.
enum SwapType : std::int32_t {
    SWAP_NONE = 0,
    SWAP_COLOR_1 = 1,
    SWAP_COLOR_2 = 2,
    SWAP_COLOR_3 = 3,
    SWAP_COLOR_4 = 4,
    SWAP_COLOR_5 = 5,
    SWAP_COLOR_6 = 6,
    SWAP_BLANK = 7,
};

// Nature of a SwapItem.
enum Nature : std::int32_t {
    NATURE_PLAIN = 0,
    NATURE_COATED = 1,  // MapType 7 to 12
    NATURE_ENCASED = 2,  // MapType 13 to 18
    NATURE_BLANK = 3,  // MapType 31
};

// Kind of special overlay.
enum ComboMode : std::int32_t {
    COMBO_NONE = 0,
    COMBO_H = 1,  // clears its row
    COMBO_V = 2,  // clears its column
    COMBO_HV = 3,  // clears its row and its column
    COMBO_COLOR = 4,  // removes every piece of the MapType under it
};

// Blocker kinds; Obstacle exposes this as Obstacle::BarType.
enum BarType : std::int32_t {
    BAR_NONE = 0,
    BAR_FIX = 1,  // MapType 4 to 6
    BAR_COL_FIX = 2,  // MapType 42 to 47
    BAR_NOFIX = 3,  // MapType 1 to 3
    BAR_COL_NOFIX = 4,  // MapType 36 to 41
};

// Collectible kinds, 1 to 4 for MapType 32 to 35; Collection exposes this as
// Collection::CollectType.
enum CollectType : std::int32_t {
    COLLECT_NONE = 0,
    COLLECT_1 = 1,
    COLLECT_2 = 2,
    COLLECT_3 = 3,
    COLLECT_4 = 4,
};

// The five boosters.
enum ToolType : std::int32_t {
    TOOL_NONE = 0,
    TOOL_HIT = 1,  // removes one ordinary piece or hits one blocker
    TOOL_ROW = 2,  // clears the touched row
    TOOL_VALUE = 3,  // raises the equalValue of every goal piece by 1
    TOOL_COLOR = 4,  // removes every piece of the touched piece's MapType
    TOOL_COLUMN = 5,  // clears the touched column
};

// Corner of an outline cell; Border exposes this as Border::SharpPos.
enum SharpPos : std::int32_t {
    SHARP_TOP_LEFT = 0,
    SHARP_TOP_RIGHT = 1,
    SHARP_BOTTOM_LEFT = 2,
    SHARP_BOTTOM_RIGHT = 3,
};

// Length class of an outline edge; Border exposes this as Border::LineSize.
enum LineSize : std::int32_t {
    LINE_SIZE_0 = 0,
    LINE_SIZE_1 = 1,
    LINE_SIZE_2 = 2,
};
