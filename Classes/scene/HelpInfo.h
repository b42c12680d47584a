#pragma once

#include <string>
#include <vector>

#include "board/ItemSp.h"
#include "engine/Geometry.h"

class GameLogicLayer;

// One step of the first-play tutorial: what it lights, what lets the player go on, and the
// message it shows. Plain data, copied into the tutorial's step list by value.
class HelpInfo {
public:
    // Where the swap step's piece moves (row 0 is the bottom row).
    enum SwapDir { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };
    // Tap modes: any tap anywhere goes on; only a tap inside a lit rectangle goes on (and
    // reaches what lies below).
    static constexpr int kTapAnywhere = 1;
    static constexpr int kTapLitArea = 2;

    // Adds to lightRects one rectangle per entry of lightCells: the cell as the board draws it
    // on screen (the board is scaled, so this is narrower than ItemSp::kCellSize).
    void initHighLightRect(const GameLogicLayer& board);
    // True when exchanging `first` and `second` (either order) is this swap step's swap.
    [[nodiscard]] bool isHelpOptOk(CellPos first, CellPos second) const;
    // The cell the taught swap moves the piece into (the swap cell itself for a bad swapDir).
    [[nodiscard]] CellPos swapTarget() const { return swapTargetOf({swapRow, swapCol}, swapDir); }
    // The cell a piece at `piece` moves into going `dir` (itself for a bad dir).
    [[nodiscard]] static CellPos swapTargetOf(CellPos piece, int dir);
    // Whether the point (tutorial layer space) lies in a lit rectangle, edges included.
    [[nodiscard]] bool isInLightRect(engine::Vec2 point) const;

    // Half a cell's side on screen, as the board draws it.
    [[nodiscard]] static float halfCellOnScreen(const GameLogicLayer& board);

    // ---- members, in order
    bool isTapStep = false;
    int tapMode = kTapAnywhere;
    std::vector<engine::Rect> lightRects;  // tutorial layer space: full screen, design units
    std::vector<CellPos> lightCells;
    int swapRow = 0;
    int swapCol = 0;
    int swapDir = kLeft;
    std::string hintText;
    engine::Vec2 textPos;
};
