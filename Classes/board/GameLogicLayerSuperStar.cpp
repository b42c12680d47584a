// Super star time: the moves left become stars that fly to pieces and mark them with overlays;
// the overlays its cascades may earn.
#include "board/GameLogicLayer.h"

#include <algorithm>

#include "board/BoardHost.h"
#include "engine/Actions.h"
#include "shell/GameRandom.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* kStarFile = "par_ccb/_left_moves_star.ccbi";
constexpr int kStarsPerStep = 5;
constexpr float kStarGap = 0.15f;
constexpr float kStarFlight = 0.8f;
constexpr float kStarTurnSeconds = 0.7f;

}  // namespace

// Leftover overlays come first: while there are any, a call only fires one and sends no stars.
// Otherwise it turns up to five moves into stars.
void GameLogicLayer::startSuperStarTime() {
    if (!m_overlays.empty()) {
        removeLeftTool();
        return;
    }
    // Keeps update from scanning or filling until the last star has landed.
    m_superStarRunning = true;
    std::vector<RefPtr<ItemSp>> candidates;
    for (ItemSp* piece : m_board) {
        if (piece && piece->getItemType() == ItemSp::kItemClassSwap) candidates.emplace_back(piece);
    }
    engine::Node* overlay = m_host.getOverlayNode();
    const Vec2 start = overlay->convertToNodeSpace(worldPositionOf(m_host.getMoveNode()));
    // With 12 moves left and enough pieces, successive batches are 5, 5 and 2. With only 3
    // ordinary pieces a batch is 3 stars.
    const int wanted = std::min(m_host.getLeftSteps(), kStarsPerStep);
    const int stars = std::min(wanted, static_cast<int>(candidates.size()));
    if (stars <= 0) {
        // Nothing to mark: the moves are spent all the same, or the bonus would never end.
        for (int i = 0; i < wanted; ++i) m_host.subMove();
        m_superStarRunning = false;
        return;
    }
    for (int i = 0; i < stars; ++i) {
        const std::size_t pick = static_cast<std::size_t>(GameRandom::below(static_cast<int>(candidates.size())));
        RefPtr<ItemSp> piece = candidates[pick];
        // Taken out of the list so that no two stars of a batch aim at the same piece.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        RefPtr<engine::Node> star = getCcbiNode(kStarFile);
        // An empty node flies instead when the file gives none, because the sequence below also
        // spends the move and ends the batch.
        if (!star) star = engine::Node::create();
        star->runAction(engine::RepeatForever::create(engine::RotateBy::create(kStarTurnSeconds, 360.0f)));
        star->setPosition(start);
        overlay->addChild(star, kStarZ);
        // Starts are 0.15 seconds apart and all flights last 0.8, so the last star sent lands
        // last: the fifth after 0.6 + 0.8 = 1.4 seconds.
        const bool last = i == stars - 1;
        const Vec2 landing = overlay->convertToNodeSpace(worldPositionOf(piece.get()));
        engine::Node* starNode = star.get();
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * kStarGap), engine::CallFunc::create([this] { m_host.subMove(); }),
            engine::MoveTo::create(kStarFlight, landing), engine::CallFunc::create([this, piece, last, starNode] {
                addCandyMark(piece.get());
                if (last) m_superStarRunning = false;
                starNode->removeFromParent();
            })));
    }
}

// Asking has a cost: in super time each yes spends one unit of the budget, so call it only when an
// overlay is about to be placed. The limit keeps bonus cascades from feeding themselves.
bool GameLogicLayer::mayEarnOverlay() {
    if (!m_host.getIsSuperTime()) return true;
    if (m_bonusOverlaysEarned >= kBonusOverlayBudget) return false;
    ++m_bonusOverlaysEarned;
    return true;
}
