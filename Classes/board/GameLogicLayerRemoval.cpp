// Removal of the marked pieces, fired overlays and cleared backgrounds; the count over a match;
// the pool of removed ordinary pieces that the refill reuses.
#include <algorithm>

#include "board/BoardHost.h"
#include "board/GameLogicLayer.h"
#include "board/GridBg.h"
#include "board/Obstacle.h"
#include "board/SwapItem.h"
#include "board/ToolSp.h"
#include "data/MusicHandle.h"
#include "engine/Actions.h"
#include "engine/BitmapFontLabel.h"
#include "engine/Director.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* kCountFont = "fonts/font_2.fnt";
constexpr float kCountTextRise = 250.0f;
constexpr float kCountTextSeconds = 1.2f;

}  // namespace

// Carries out what the scan and the boosters have marked, in a fixed order: board pieces, then
// backgrounds, then overlays. Pieces leave their cells only after a delay, so the board array
// still names them when this returns.
void GameLogicLayer::removeElement() {
    if (m_selectedItem && m_selectedItem->getIsNeedRemove()) {
        m_selectedItem->setSelected(false);
        m_selectedItem = nullptr;
    }
    // update checks for running actions only while this flag is set. Left false, the next frame
    // could refill or scan while pieces are still clearing.
    m_isAnimating = true;
    for (ItemSp* piece : m_board) {
        if (!piece) continue;
        // Done for every piece, marked or not, because sameColorTest skips a piece whose value is
        // not 0 and the next scan has to see it again.
        piece->setRemoveIgnore(0);
        const int itemClass = piece->getItemType();
        if (piece->getIsNeedRemove() && piece->getRemoveIng() == 0 &&
            (itemClass == ItemSp::kItemClassSwap || itemClass == ItemSp::kItemClassCollection ||
             itemClass == ItemSp::kItemClassObstacle)) {
            // A marked piece stays on the board until its delayed callback runs. This value keeps
            // another call in the meantime from exploding and counting it twice.
            piece->setRemoveIng(1);
            explodeItemSp(piece);
            ++m_removalCount;
        }
    }
    // Collected first because erasing from m_backgrounds inside a loop over it would invalidate
    // the iterators. The references also keep each node alive past its erase.
    std::vector<RefPtr<GridBg>> cleared;
    for (const RefPtr<GridBg>& background : m_backgrounds) {
        if (background->getIsNeedRemove()) cleared.push_back(background);
    }
    for (const RefPtr<GridBg>& background : cleared) {
        explodeItemSp(background.get());
        m_backgrounds.erase(std::find(m_backgrounds.begin(), m_backgrounds.end(), background));
    }
    // Same two passes as for the backgrounds. An overlay that gets marked while these fire is not
    // in the list and waits for the next call.
    std::vector<RefPtr<ToolSp>> fired;
    for (const RefPtr<ToolSp>& overlay : m_overlays) {
        if (overlay->getIsNeedRemove()) fired.push_back(overlay);
    }
    for (const RefPtr<ToolSp>& overlay : fired) {
        const int mode = overlay->getToolMode();
        if (mode >= COMBO_H && mode <= COMBO_HV) {
            MusicHandle::playLightEffect();
            if (mode == COMBO_H) explodeSpecialH(overlay->getRow(), overlay->getCol());
            if (mode == COMBO_V) explodeSpecialV(overlay->getRow(), overlay->getCol());
            if (mode == COMBO_HV) explodeSpecialHV(overlay->getRow(), overlay->getCol());
        }
        overlay->removeFromParent();
        m_overlays.erase(std::find(m_overlays.begin(), m_overlays.end(), overlay));
    }
    if (m_needFill) MusicHandle::playRemoveEffect();
    // This function only adds to the count, so removals of successive calls add up. Backgrounds
    // and overlays do not count, and the flag keeps the hint from repeating.
    if (m_removalCount > kGreatRemovals && !m_greatShown && !m_host.getIsSuperTime()) {
        m_greatShown = true;
        m_host.addGreatHint();
    }
}

void GameLogicLayer::explodeItemSp(ItemSp* piece) {
    // A colour blocker counts for the goal of its own colour (the goal's sub-type).
    const int sub = piece->getItemType() == ItemSp::kItemClassObstacle
                        ? static_cast<Obstacle*>(piece)->getReclassify()
                        : 0;
    const int goal = m_host.isTarget(piece->getTaskType(), sub);
    const bool blank = piece->getMapType() == MAP_BLANK;
    const bool bossDead = m_host.getIsBossDead();
    // A blank piece flies even when it counts for no goal. A goal piece flies only while the boss
    // is alive; afterwards it clears in place like an ordinary one.
    if (blank || (goal != 0 && !bossDead)) {
        flyToTarget(piece, goal);
        return;
    }
    piece->playClean();
    removeAfterClean(piece);
    // Reached with a goal only when the boss is dead. The piece is still valid here, since its
    // removal has only been scheduled.
    if (goal != 0) m_host.resetScoreInfoAfterHitBoss(piece->getEqualValue());
}

void GameLogicLayer::removeAfterClean(ItemSp* piece) {
    const bool background = piece->getItemType() == ItemSp::kItemClassGridBg;
    // The delay runs as an action of the piece itself, so checkIsAnimationing sees a board piece
    // as busy until its cell is cleared.
    piece->runAction(engine::Sequence::create(engine::DelayTime::create(kCellClearDelay),
                                              engine::CallFunc::create([this, piece, background] {
                                                  // Retiring may drop the last other reference while
                                                  // the piece's own action is still running this
                                                  // callback.
                                                  RefPtr<ItemSp> keep(piece);
                                                  // A background shares its cell with the piece above
                                                  // it and has no entry in the board array, so
                                                  // clearing the cell would hit that piece instead.
                                                  if (!background) clearCellOf(piece);
                                                  retirePiece(piece);
                                              })));
}

void GameLogicLayer::addTargetCollectStatisticsHint(int count, Vec2 position) {
    RefPtr<engine::BitmapFontLabel> text = engine::BitmapFontLabel::create(
        engine::Director::instance().textureCache(), std::to_string(count), kCountFont);
    text->setPosition(position);
    m_boardNode->addChild(text, kCountTextZ);
    // Rise and fade run side by side for the same 1.2 seconds; the label then removes itself, so
    // nobody has to keep a pointer to it.
    text->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kCountTextSeconds, {0, kCountTextRise}),
                              engine::FadeOut::create(kCountTextSeconds)),
        engine::RemoveSelf::create()));
}

void GameLogicLayer::retirePiece(ItemSp* piece) {
    RefPtr<ItemSp> keep(piece);
    // A retired piece may come back as a new one: nothing that outlives it may still name it.
    if (m_swapPartner.get() == piece) m_swapPartner = nullptr;
    if (m_selectedItem.get() == piece) {
        piece->setSelected(false);
        m_selectedItem = nullptr;
    }
    std::erase_if(m_colourList, [piece](const RefPtr<ItemSp>& listed) { return listed.get() == piece; });
    // A kept piece stays a hidden child of the board node, so that reusing it costs no trip
    // out of and back into the running tree.
    if (piece->getItemType() == ItemSp::kItemClassSwap && m_piecePool.size() < kPiecePoolSize &&
        piece->parent() == m_boardNode) {
        piece->stopEverything();
        piece->setVisible(false);
        // The cast relies on the item class test above. The pool now holds its own reference.
        m_piecePool.emplace_back(static_cast<SwapItem*>(piece));
        return;
    }
    piece->removeFromParent();
}

// Takes the piece pooled last, or creates one when the pool is empty. A pooled piece is still a
// child of the board node, so the caller must not add it a second time.
RefPtr<SwapItem> GameLogicLayer::makeSwapItem(int row, int col, int mapType) {
    if (m_piecePool.empty()) return SwapItem::create(row, col, mapType);
    RefPtr<SwapItem> piece = std::move(m_piecePool.back());
    m_piecePool.pop_back();
    piece->reuse(row, col, mapType);
    return piece;
}
