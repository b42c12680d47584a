// Boosters on the board: arming, cancelling and committing one, and the effects of the five.
#include "board/BoardHost.h"
#include "board/BorderNode.h"
#include "board/GameLogicLayer.h"
#include "board/Obstacle.h"
#include "board/ToolButton.h"
#include "data/DataHandle.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "shell/EffectFiles.h"
#include "shell/GameRandom.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// A timer is stopped by the key it was started with, so schedule and unschedule must share these
// constants.
constexpr const char* kSweepTimerKey = "toolAnimation";
constexpr const char* kColourTimerKey = "removeInOrder";
constexpr const char* kSparkPicture = "particle/tongse1.png";
constexpr Vec2 kHitEffectOffset{50, -50};
constexpr Vec2 kValueEffectOffset{60, 40};
constexpr float kSweepStartX = -100.0f;
// Cell centres lie at half rows, so with a top row of 8 the sweep starts at 9.5 cells, the centre
// of the row above the column.
constexpr float kColumnSweepRows = 1.5f;
// Must outlast the slowest spark of startColourBooster, which lands after 0.1 + 0.7 + 0.3 + 0.3 =
// 1.4 seconds, as removal starts when this time is up.
constexpr float kColourBoosterSeconds = 2.1f;
// Tag of the child inside the sweep effect whose position is taken as the front of the sweep.
constexpr int kSweepChildTag = 871;

}  // namespace

ToolButton* GameLogicLayer::toolButton(ToolType toolType) const {
    return m_host.getHudToolNode(toolType);
}

// True while a hit or value booster plays its effect but is not yet spent. In that span it can be
// neither swapped for another nor cancelled.
bool GameLogicLayer::isCommitPending() const { return m_toolSelected && m_toolEffect; }

// Arms a booster, or switches to another while one is armed. Nothing is spent until useToolEnd.
void GameLogicLayer::useTool(ToolType toolType) {
    if (isCommitPending()) return;
    // After the verdict no touch is claimed, so an armed booster would only hold the board.
    if (m_host.getIsGameOver()) return;
    // When switching, the tip timer, border effect and mask are already in the armed state, so
    // just the highlight moves from the old button to the new one.
    if (m_toolSelected) {
        if (ToolButton* button = toolButton(m_armedTool)) button->setSelected(false);
    } else {
        m_toolSelected = true;
        stopTipTimer();
        m_borderNode->setEffectVisible(true);
        m_host.addToolMask();
    }
    m_armedTool = toolType;
    if (ToolButton* button = toolButton(toolType)) button->setSelected(true);
}

// Spends the armed booster and undoes what useTool set up. It returns early when nothing is armed,
// so a second call cannot spend twice.
void GameLogicLayer::useToolEnd() {
    if (!m_toolSelected) return;
    DataHandle::getInstance()->spendTool(m_armedTool, 1);
    m_toolSelected = false;
    startTipTimer();
    m_borderNode->setEffectVisible(false);
    m_host.removeToolMask();
    // The button is refreshed after the spend above, so that it does not work from the old stock.
    if (ToolButton* button = toolButton(m_armedTool)) {
        button->resetHudToolState();
        button->setSelected(false);
    }
}

// Disarms without spending. The result tells the caller whether a booster was really put away; it
// is false when none was armed or one is already being committed.
bool GameLogicLayer::useToolCancel() {
    if (!m_toolSelected || isCommitPending()) return false;
    m_toolSelected = false;
    startTipTimer();
    m_borderNode->setEffectVisible(false);
    m_host.removeToolMask();
    if (ToolButton* button = toolButton(m_armedTool)) button->setSelected(false);
    return true;
}

// Commits the armed booster on the touched piece. Hit and value stay armed until their callbacks
// call useToolEnd; row, column and colour are spent at once and hold m_toolRunning until their
// work is done. A touch on nothing, or on a piece the booster cannot act on, cancels it at no
// cost.
void GameLogicLayer::toolEffectOpt(ItemSp* piece, ToolType toolType) {
    if (!piece || piece->getItemType() == ItemSp::kItemClassNone) {
        useToolCancel();
        return;
    }
    // Kept as members because the sweep callbacks run after this call has returned, when the
    // touched piece may already be gone.
    m_toolRow = piece->getRow();
    m_toolCol = piece->getCol();
    const int itemClass = piece->getItemType();
    const Vec2 at = piece->position();
    // Returns the length of the effect's timeline, which sets when the booster takes effect. If
    // the effect cannot be loaded the wait is 0 and the booster still does its work.
    auto placeEffect = [this](const char* file, Vec2 position) -> float {
        m_toolEffect = getCcbiNode(file);
        if (!m_toolEffect) return 0.0f;
        m_toolEffect->setPosition(position);
        m_boardNode->addChild(m_toolEffect, kEffectZ);
        return EffectFiles::timelineDuration(EffectFiles::timelinePlayer(m_toolEffect.get()),
                                              EffectFiles::kDefaultTimeline);
    };
    switch (toolType) {
        case TOOL_HIT: {
            if (itemClass != ItemSp::kItemClassSwap && itemClass != ItemSp::kItemClassObstacle) {
                useToolCancel();
                return;
            }
            const float seconds = placeEffect("par_ccb/item_1.ccbi", at + kHitEffectOffset);
            // The callback holds its own reference, so the piece outlives the wait even if it
            // leaves the board.
            RefPtr<ItemSp> target(piece);
            WaitCallBack(seconds, [this, target] { finishToolHit(target); });
            break;
        }
        case TOOL_ROW:
        case TOOL_COLUMN: {
            // Set before useToolEnd clears m_toolSelected, so one of the two flags is up
            // throughout the change.
            m_toolRunning = true;
            m_sweepTool = toolType;
            useToolEnd();
            const float seconds =
                toolType == TOOL_ROW
                    ? placeEffect("par_ccb/item_2.ccbi", {kSweepStartX, at.y})
                    : placeEffect("particle/item_shu_clean.ccbi",
                                  {at.x, (static_cast<float>(m_columnTopRow[static_cast<std::size_t>(m_toolCol)]) +
                                          kColumnSweepRows) * kCellSize});
            // The timer hits pieces as the front passes them; finishSweep then takes whatever is
            // left when the effect ends.
            schedule([this](float dt) { toolAnimation(dt); }, kSweepTimerKey, kSweepTick);
            WaitCallBack(seconds, [this] { finishSweep(); });
            break;
        }
        case TOOL_VALUE: {
            // The touched piece merely gives the place of the effect; the booster itself works on
            // the whole board.
            const float seconds = placeEffect("par_ccb/item_3.ccbi", at + kValueEffectOffset);
            WaitCallBack(seconds, [this] { finishToolValue(); });
            break;
        }
        case TOOL_COLOR:
            // The colour is read from the touched piece, so it has to be a swap piece.
            if (itemClass != ItemSp::kItemClassSwap) {
                useToolCancel();
                return;
            }
            m_toolRunning = true;
            useToolEnd();
            startColourBooster(piece);
            break;
        default:
            useToolCancel();
            break;
    }
}

// Lands the hit after the effect has played. The booster is spent even if the piece has meanwhile
// left its cell.
void GameLogicLayer::finishToolHit(RefPtr<ItemSp> piece) {
    // Compares the piece with the present occupant of its cell, so a piece taken off the board
    // during the wait is not hit.
    if (pieceAt(piece->getRow(), piece->getCol()) == piece.get()) {
        if (piece->getItemType() == ItemSp::kItemClassSwap) {
            markSwapRemove(piece.get(), true);
            markOtherItemRemove();
        } else {
            hitPiece(*piece);
        }
    }
    m_needFill = true;
    removeElement();
    if (m_toolEffect) m_toolEffect->removeFromParent();
    m_toolEffect = nullptr;
    useToolEnd();
}

// Raises the worth of every swap piece that counts towards a goal by 1. A piece worth 1 then adds
// 2 to its goal in arriveAtTarget, or doubles its damage to a boss.
void GameLogicLayer::finishToolValue() {
    for (ItemSp* piece : m_board) {
        if (piece && piece->getItemType() == ItemSp::kItemClassSwap && m_host.isTarget(piece->getTaskType(), 0) != 0) {
            piece->setEqualValue(piece->getEqualValue() + 1);
        }
    }
    if (m_toolEffect) m_toolEffect->removeFromParent();
    m_toolEffect = nullptr;
    useToolEnd();
}

// Called again on each tick for pieces the front has already passed, so it must hit each one just
// once. Swap pieces are protected by their removal mark, blockers by the tool flag that
// finishSweep clears.
void GameLogicLayer::hitBySweep(ItemSp* piece) {
    if (!piece) return;
    if (piece->getItemType() == ItemSp::kItemClassSwap) {
        if (piece->getIsNeedRemove()) return;
        markSwapRemove(piece, true);
        markOtherItemRemove();
    } else if (piece->getItemType() == ItemSp::kItemClassObstacle && piece->getRemoveIgnoreByTool() == 0) {
        piece->setRemoveIgnoreByTool(1);
        hitPiece(*piece);
    }
}

void GameLogicLayer::toolAnimation(float) {
    // Without an effect there is no front to follow, so the timer stops itself and finishSweep
    // does all the hits.
    if (!m_toolEffect) {
        unschedule(kSweepTimerKey);
        return;
    }
    engine::Node* sweep = (m_toolEffect ? m_toolEffect->descendantByTag(kSweepChildTag) : nullptr);
    if (!sweep) sweep = m_toolEffect.get();
    // The front sits inside the effect's own node tree. It is brought into board space to be
    // comparable with piece positions.
    const Vec2 at = m_boardNode->convertToNodeSpace(worldPositionOf(sweep));
    if (m_sweepTool == TOOL_ROW) {
        for (int col = 0; col < kCols; ++col) {
            ItemSp* piece = pieceAt(m_toolRow, col);
            // The row sweep runs left to right: with the front at x 250, a piece at 200 is hit and
            // one at 300 still waits.
            if (piece && piece->positionX() < at.x) hitBySweep(piece);
        }
    } else {
        for (int row = 0; row < kRows; ++row) {
            ItemSp* piece = pieceAt(row, m_toolCol);
            // Rows count upwards, so a column sweep moving down has passed the pieces whose y is
            // above the front.
            if (piece && piece->positionY() > at.y) hitBySweep(piece);
        }
    }
    removeElement();
}

void GameLogicLayer::finishSweep() {
    const bool row = m_sweepTool == TOOL_ROW;
    const int count = row ? kCols : kRows;
    // Catches pieces the timer did not reach. Repeating the call on pieces already hit does
    // nothing, thanks to the guards in hitBySweep.
    for (int i = 0; i < count; ++i) hitBySweep(row ? pieceAt(m_toolRow, i) : pieceAt(i, m_toolCol));
    for (int i = 0; i < count; ++i) {
        // Blockers that survived must lose the flag, or the next sweep would pass over them.
        if (ItemSp* piece = row ? pieceAt(m_toolRow, i) : pieceAt(i, m_toolCol)) piece->setRemoveIgnoreByTool(0);
    }
    m_needFill = true;
    removeElement();
    m_toolRunning = false;
    unschedule(kSweepTimerKey);
    if (m_toolEffect) m_toolEffect->removeFromParent();
    m_toolEffect = nullptr;
    m_sweepTool = TOOL_NONE;
}

// Gathers the pieces of the touched colour and sends a spark to each. The references in
// m_colourList keep the pieces alive through the wait and are then used up by removeInOrder.
void GameLogicLayer::startColourBooster(ItemSp* touched) {
    m_colourList.clear();
    const int mapType = touched->getMapType();
    for (ItemSp* piece : m_board) {
        if (piece && piece->getMapType() == mapType) m_colourList.emplace_back(piece);
    }
    const Vec2 from = touched->position();
    if (RefPtr<engine::Node> effect = getCcbiNode("par_ccb/item_4.ccbi")) {
        m_toolEffect = effect;
        effect->setPosition(from);
        m_boardNode->addChild(effect, kEffectZ);
    }
    for (const RefPtr<ItemSp>& target : m_colourList) {
        // With random values from 0 to 1, sparks leave after 0.1 to 0.8 seconds and fly for 0.3 to
        // 0.6, so they land at scattered times.
        const float delay = 0.1f + 0.7f * GameRandom::nextFloat();
        const float flight = 0.3f + 0.3f * GameRandom::nextFloat();
        ItemSp* piece = target.get();
        // A spark to the touched piece would have no distance to cover, so it just waits as long
        // as a flight would take and then plays the same effect.
        if (piece == touched) {
            piece->runAction(engine::Sequence::create(engine::DelayTime::create(delay + flight),
                                                      engine::CallFunc::create([piece] { piece->playTongSe(); })));
            continue;
        }
        RefPtr<engine::Sprite> spark =
            engine::Sprite::create(engine::Director::instance().textureCache(), kSparkPicture);
        spark->setBlendMode(engine::BlendMode::Additive);
        spark->setPosition(from);
        // The callback below holds a bare pointer to the piece; the spark carries a reference to
        // go with it.
        spark->setUserObject(target);
        m_boardNode->addChild(spark, kEffectZ);
        spark->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::MoveTo::create(flight, piece->position()),
            engine::CallFunc::create([piece] { piece->playTongSe(); }), engine::RemoveSelf::create()));
    }
    WaitCallBack(kColourBoosterSeconds, [this] {
        if (m_toolEffect) m_toolEffect->removeFromParent();
        m_toolEffect = nullptr;
        schedule([this](float dt) { removeInOrder(dt); }, kColourTimerKey, kColourTick);
    });
}

// Removes one randomly picked piece per tick until the list is empty. With 5 pieces, five ticks
// remove them and the sixth asks for the refill, ends the booster and stops the timer.
void GameLogicLayer::removeInOrder(float) {
    if (!m_colourList.empty()) {
        const std::size_t pick = static_cast<std::size_t>(GameRandom::below(static_cast<int>(m_colourList.size())));
        // A copy of the reference, since the list entry is erased before the function returns.
        RefPtr<ItemSp> piece = m_colourList[pick];
        markSwapRemove(piece.get(), true);
        markOtherItemRemove();
        removeElement();
        m_colourList.erase(m_colourList.begin() + static_cast<std::ptrdiff_t>(pick));
        return;
    }
    m_needFill = true;
    m_toolRunning = false;
    unschedule(kColourTimerKey);
}
