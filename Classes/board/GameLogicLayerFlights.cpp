// Goal flights: a removed goal piece flies to its goal slot, the boss or the gem counter and is
// counted when it arrives.
#include "board/ActionHelper.h"
#include "board/BoardHost.h"
#include "board/GameLogicLayer.h"
#include "board/GridBg.h"
#include "board/Obstacle.h"
#include "board/SwapItem.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "shell/GameRandom.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* kRewardEffectFile = "par_ccb/play_reward_star.ccbi";
constexpr const char* kCoinPicture = "ui/map/diamond1.png";
constexpr const char* kCoinFlashPicture = "ui/map/diamond2.png";
// Flight shape of a goal piece.
constexpr float kFlightSeconds = 0.5f;
constexpr float kFlightScale = 0.6f;
// The first control point lies this far below the start; the second is equally low and
// kFlightSwing to one side.
constexpr float kFlightDip = 100.0f;
constexpr float kFlightSwing = 200.0f;
constexpr int kFlightZ = 20;
constexpr float kRewardSeconds = 0.7f;
// Boss damage per arriving piece, by what it is.
constexpr int kBossHitFixedBlocker = 5;
constexpr int kBossHitLooseBlocker = 4;
constexpr int kBossHitOtherBlocker = 1;
constexpr int kBossHitCoated = 2;
constexpr int kBossHitOther = 1;

}  // namespace

// The order of the checks matters: a blank piece goes to the gem counter even on a boss level. The
// goal index counts just on levels without a boss.
engine::Node* GameLogicLayer::flightTarget(ItemSp* piece, int goalIndex) const {
    if (piece->getMapType() == MAP_BLANK) return m_host.getCoinNode();
    if (m_host.isBossLevel()) return m_host.getBossNode();
    return m_host.getGoalNode(goalIndex);
}

// Sends a piece along a curve to its target. The goal is credited on landing, and m_flyingCount
// tells how many pieces are still on their way.
void GameLogicLayer::flyToTarget(ItemSp* piece, int goalIndex) {
    engine::Node* target = flightTarget(piece, goalIndex);
    const Vec2 start = piece->position();
    Vec2 end = start;
    // The target belongs to another part of the scene, so its world position is turned into the
    // space of the piece's parent. Without a target the piece returns to its start and is still
    // counted.
    if (target && piece->parent()) end = piece->parent()->convertToNodeSpace(worldPositionOf(target));
    // Picks the side of the swing. From (300, 400) with side 1, the control points are (300, 300)
    // and (500, 300).
    const float side = (GameRandom::next() % 2 == 0) ? 1.0f : -1.0f;
    const engine::BezierConfig curve{start + Vec2{0, -kFlightDip}, start + Vec2{side * kFlightSwing, -kFlightDip},
                                     end};
    const bool background = piece->getItemType() == ItemSp::kItemClassGridBg;
    piece->setZOrder(kFlightZ);
    ++m_flyingCount;
    piece->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::BezierTo::create(kFlightSeconds, curve),
                              engine::ScaleTo::create(kFlightSeconds, kFlightScale)),
        engine::CallFunc::create([this, piece, goalIndex] {
            // Holds the piece until the callback ends, because retirePiece may give up the last
            // other reference.
            RefPtr<ItemSp> keep(piece);
            // Lowered before the arrival is handled, so code reached from there no longer sees
            // this piece as flying.
            --m_flyingCount;
            arriveAtTarget(piece, goalIndex);
            retirePiece(piece);
        })));
    // Backgrounds are kept in their own list and have no board cell to clear. Other pieces free
    // their cell after a short delay, by a separate action beside the flight.
    if (!background) {
        piece->runAction(engine::Sequence::create(engine::DelayTime::create(kCellClearDelay),
                                                  engine::CallFunc::create([this, piece] { clearCellOf(piece); })));
    }
}

// Credits the landed piece in one of three ways, tried in this order: gems, boss damage, goal
// count.
void GameLogicLayer::arriveAtTarget(ItemSp* piece, int goalIndex) {
    const int value = piece->getEqualValue();
    if (piece->getMapType() == MAP_BLANK) {
        m_host.addCoinNum(value);
        // Just a sprite can swap its picture; with another kind of node the gems are still added,
        // without the flash.
        auto* coin = dynamic_cast<engine::Sprite*>(m_host.getCoinNode());
        if (coin) {
            coin->setTexture(engine::Director::instance().textureCache(), kCoinFlashPicture);
            engine::Sprite* shaken = coin;
            // The flash picture stays for the length of the shake, and the callback puts the
            // normal one back.
            ActionHelper::ButtonShake(coin, [shaken] {
                shaken->setTexture(engine::Director::instance().textureCache(), kCoinPicture);
            });
        }
        return;
    }
    const int task = piece->getTaskType();
    const int itemClass = piece->getItemType();
    if (m_host.isBossLevel()) {
        int points = kBossHitOther;
        if (itemClass == ItemSp::kItemClassObstacle) {
            const int bar = static_cast<Obstacle*>(piece)->getBarrierType();
            points = bar == BAR_FIX ? kBossHitFixedBlocker : bar == BAR_NOFIX ? kBossHitLooseBlocker : kBossHitOtherBlocker;
        } else if (itemClass == ItemSp::kItemClassSwap && static_cast<SwapItem*>(piece)->getNature() == NATURE_COATED) {
            points = kBossHitCoated;
        }
        // Damage grows with the worth of the piece: a coated piece worth 3 does 2 x 3 = 6, a fixed
        // blocker worth 1 does 5.
        m_host.subBossLife(points * value);
        playRewardAt(m_host.getBossNode());
        m_host.resetScoreInfoAfterHitBoss(value);
        return;
    }
    if (engine::Node* goalNode = m_host.getGoalNode(goalIndex)) {
        // Pieces often land close together. A second shake would start from a scale the first one
        // has already changed, so it is left out while the slot is moving.
        if (goalNode->numberOfRunningActions() == 0) {
            goalNode->runAction(ActionHelper::getShakeAction(goalNode->scale()));
        }
        playRewardAt(goalNode);
    }
    if (itemClass == ItemSp::kItemClassSwap) {
        // A swap piece counts with its full worth, anything else as 1. Blockers also pass their
        // subtype, which tells goals of the same task apart.
        m_host.resetHudInfoAfterRemove(task, value, 0);
    } else if (itemClass == ItemSp::kItemClassObstacle) {
        m_host.resetHudInfoAfterRemove(task, 1, static_cast<Obstacle*>(piece)->getReclassify());
    } else {
        m_host.resetHudInfoAfterRemove(task, 1, 0);
    }
}

void GameLogicLayer::playRewardAt(engine::Node* target) {
    if (!target) return;
    RefPtr<engine::Node> effect = getPlayRewardEffect();
    if (!effect) return;
    // Half the content size is the middle of the target in its own space, and as a child the
    // effect moves along with it.
    effect->setPosition(target->contentSize().width * 0.5f, target->contentSize().height * 0.5f);
    target->addChild(effect, kEffectZ);
}

// The effect removes itself after kRewardSeconds, so callers need not keep it. Null when it cannot
// be loaded.
RefPtr<engine::Node> GameLogicLayer::getPlayRewardEffect() {
    RefPtr<engine::Node> effect = getCcbiNode(kRewardEffectFile);
    if (effect) {
        effect->runAction(engine::Sequence::create(engine::DelayTime::create(kRewardSeconds),
                                                   engine::RemoveSelf::create()));
    }
    return effect;
}
