// Blockers, layered backgrounds and collectibles: what a match beside or on them does.
#include "board/GameLogicLayer.h"

#include "board/BoardHost.h"
#include "board/GridBg.h"
#include "board/Obstacle.h"

using engine::RefPtr;

namespace {

// Boss damage of a freed coat.
constexpr int kBossHitFreedCoat = 2;

}  // namespace

// Scans the whole board once marks are set. A collection piece that has reached m_minRow is marked
// for removal itself, while a swap piece already marked passes its hit on to the blockers beside
// it and the background under it. Both cases ask for a refill.
void GameLogicLayer::markOtherItemRemove() {
    for (ItemSp* piece : m_board) {
        if (!piece) continue;
        if (piece->getItemType() == ItemSp::kItemClassCollection && piece->getRow() == m_minRow) {
            m_needFill = true;
            piece->setIsNeedRemove(true);
        }
        if (piece->getItemType() == ItemSp::kItemClassSwap && piece->getIsNeedRemove()) {
            m_needFill = true;
            markRemoveTabForBtFix(piece);
            markGridBgRemove(piece);
        }
    }
}

void GameLogicLayer::markRemoveTabForBtFix(ItemSp* piece) {
    // A piece removed by a tool passes no hit to its neighbours; those are hit by matches alone.
    if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || !piece->getIsNeedRemove() ||
        piece->getIsRemoveByTool()) {
        return;
    }
    for (const auto& step : CellGrid::kNeighbours) {
        ItemSp* neighbour = pieceAt(piece->getRow() + step[0], piece->getCol() + step[1]);
        if (!neighbour || neighbour->getItemType() != ItemSp::kItemClassObstacle || neighbour->getIsNeedRemove()) continue;
        const int bar = static_cast<Obstacle*>(neighbour)->getBarrierType();
        // Coloured blockers are left out here because they depend on the colour of the match. A
        // nonzero remove-ignore value also keeps a blocker from being hit.
        if ((bar == BAR_FIX || bar == BAR_NOFIX) && neighbour->getRemoveIgnore() == 0) hitPiece(*neighbour);
    }
}

void GameLogicLayer::markRemoveTabForBtFixCol(ItemSp* piece) {
    if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || !piece->getIsNeedRemove()) return;
    for (const auto& step : CellGrid::kNeighbours) {
        ItemSp* neighbour = pieceAt(piece->getRow() + step[0], piece->getCol() + step[1]);
        if (!neighbour || neighbour->getItemType() != ItemSp::kItemClassObstacle || neighbour->getIsNeedRemove()) continue;
        // The blocker opens just for a piece of its own colour, and it is marked directly instead
        // of going through hitPiece.
        if (static_cast<Obstacle*>(neighbour)->getBarColMapType() == piece->getMapType()) {
            neighbour->setIsNeedRemove(true);
        }
    }
}

void GameLogicLayer::markGridBgRemove(ItemSp* piece) {
    if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || !piece->getIsNeedRemove()) return;
    for (const RefPtr<GridBg>& background : m_backgrounds) {
        // The first background found on the cell takes the hit and ends the search, so one call
        // hits at most one.
        if (background->getRow() == piece->getRow() && background->getCol() == piece->getCol()) {
            hitPiece(*background);
            return;
        }
    }
}

// Credits one freed coat, if coats are a goal of the level: as damage on a boss level, otherwise
// as one step of the goal.
void GameLogicLayer::TargetWaiKeOpt() {
    if (m_host.isTarget(TASK_COATED, 0) == 0) return;
    if (m_host.isBossLevel()) {
        m_host.subBossLife(kBossHitFreedCoat);
        playRewardAt(m_host.getBossNode());
        m_host.resetScoreInfoAfterHitBoss(1);
    } else {
        m_host.resetHudInfoAfterRemove(TASK_COATED, 1, 0);
    }
}
