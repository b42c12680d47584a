/*
 * Turns a tutorial step's cells into screen rectangles and checks swaps and touches against the
 * step. initHighLightRect() has to run after lightCells is filled, because isInLightRect() looks
 * at the rectangles and never at the cells.
 */
#include "scene/HelpInfo.h"

#include <algorithm>

#include "board/GameLogicLayer.h"

void HelpInfo::initHighLightRect(const GameLogicLayer& board) {
    const float half = halfCellOnScreen(board);
    for (const auto& [row, col] : lightCells) {
        const engine::Vec2 centre = board.getMapBoxPosByRowCol(row, col);
        // The rectangle starts at its lower corner: centre (200, 300) with half 40 gives corner
        // (160, 260) and side 80. A second call would append the same rectangles again.
        lightRects.emplace_back(centre.x - half, centre.y - half, 2 * half, 2 * half);
    }
}

CellPos HelpInfo::swapTargetOf(CellPos piece, int dir) {
    const auto [row, col] = piece;
    switch (dir) {
        case kLeft:
            return {row, col - 1};
        case kRight:
            return {row, col + 1};
        case kUp:
            return {row + 1, col};
        case kDown:
            return {row - 1, col};
        default:
            return piece;
    }
}

bool HelpInfo::isHelpOptOk(CellPos first, CellPos second) const {
    const CellPos a{swapRow, swapCol};
    const CellPos b = swapTarget();
    return (first == a && second == b) || (first == b && second == a);
}

bool HelpInfo::isInLightRect(engine::Vec2 point) const {
    return std::any_of(lightRects.begin(), lightRects.end(),
                       [point](const engine::Rect& rect) { return rect.containsPoint(point); });
}

float HelpInfo::halfCellOnScreen(const GameLogicLayer& board) {
    const engine::Vec2 left = board.getMapBoxPosByRowCol(0, 0);
    const engine::Vec2 right = board.getMapBoxPosByRowCol(0, 1);
    // Neighbouring columns lie one drawn cell apart: centres at x 60 and 140 give 40.
    return (right.x - left.x) * 0.5f;
}
