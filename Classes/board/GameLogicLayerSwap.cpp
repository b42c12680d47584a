// Swapping by touch: selecting by tap, dragging to a neighbour, the swap that makes a line and
// the one that goes back.
#include "board/GameLogicLayer.h"

#include <algorithm>
#include <cmath>

#include "board/BoardHost.h"
#include "board/BoardTutorial.h"
#include "board/SwapItem.h"
#include "engine/Actions.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float kSwapSeconds = 0.2f;
constexpr float kReshuffleSeconds = 0.6f;

}  // namespace

// Tests a box centred on each piece and returns the first hit in board order, or null over a hole
// or outside the board.
ItemSp* GameLogicLayer::ItemSpOfPoint(Vec2 point) const {
    for (ItemSp* piece : m_board) {
        if (!piece) continue;
        const engine::Size size = piece->contentSize();
        const engine::Rect box(piece->position() - Vec2{size.width * 0.5f, size.height * 0.5f}, size);
        if (box.containsPoint(point)) return piece;
    }
    return nullptr;
}

// A tap beside a visible selection swaps at once. Any other tap drops the old selection and then
// either applies the armed booster or selects the piece under the finger.
bool GameLogicLayer::onTouchBegan(engine::Touch& touch) {
    if (m_host.getIsGameOver()) return false;
    m_touchConsumed = false;
    const Vec2 point = m_boardNode->convertToNodeSpace(touch.location);
    // Only a selection the player can see swaps with one tap; a swapped piece stays the
    // scan's anchor without it.
    if (m_canTouch && m_selectedItem && m_selectionShown) {
        m_swapPartner = RefPtr<ItemSp>(ItemSpOfPoint(point));
        ItemSp* partner = m_swapPartner.get();
        if (partner &&
            std::abs(partner->getRow() - m_selectedItem->getRow()) + std::abs(partner->getCol() - m_selectedItem->getCol()) == 1 &&
            partner->canSwitch()) {
            swapCandy();
            m_touchConsumed = true;
            return true;
        }
    }
    if (m_selectedItem) m_selectedItem->setSelected(false);
    m_selectedItem = nullptr;
    m_selectionShown = false;
    m_swapPartner = nullptr;
    if (m_canTouch) {
        m_selectedItem = RefPtr<ItemSp>(ItemSpOfPoint(point));
        if (m_toolSelected) {
            m_touchConsumed = true;
            // A booster whose effect is already playing waits for it; it is applied once.
            if (m_toolEffect) return true;
            // An armed booster is applied to the piece under the finger; a tap that hits no piece
            // cancels it.
            if (m_selectedItem) {
                toolEffectOpt(m_selectedItem.get(), m_armedTool);
            } else {
                useToolCancel();
            }
            return true;
        }
        if (m_selectedItem && m_selectedItem->canSwitch()) {
            m_selectedItem->setSelected(true);
            m_selectionShown = true;
        } else {
            m_selectedItem = nullptr;
        }
    }
    return m_canTouch;
}

// A drag swaps as soon as the finger enters the box of one of the four neighbours; a drag that
// skips past them does nothing.
void GameLogicLayer::onTouchMoved(engine::Touch& touch) {
    if (!m_selectedItem || !m_canTouch || m_touchConsumed) return;
    const Vec2 point = m_boardNode->convertToNodeSpace(touch.location);
    const Vec2 at = m_selectedItem->position();
    const float w = m_selectedItem->contentSize().width;
    const float h = m_selectedItem->contentSize().height;
    struct Direction {
        Vec2 corner;
        int dr, dc;
    };
    // Each box has the piece's size and is shifted by one piece. For a centre at (100, 100) and
    // size 80, the first spans (60, 140) to (140, 220) and means row + 1, so rows count upwards.
    const Direction directions[4] = {
        {{at.x - w / 2, at.y + h / 2}, 1, 0},
        {{at.x - w / 2, at.y - 3 * h / 2}, -1, 0},
        {{at.x - 3 * w / 2, at.y - h / 2}, 0, -1},
        {{at.x + w / 2, at.y - h / 2}, 0, 1},
    };
    for (const Direction& direction : directions) {
        if (!engine::Rect(direction.corner, {w, h}).containsPoint(point)) continue;
        // Set before the neighbour is checked: a drag onto a cell that cannot swap also ends the
        // gesture until the next touch.
        m_touchConsumed = true;
        const int row = m_selectedItem->getRow() + direction.dr;
        const int col = m_selectedItem->getCol() + direction.dc;
        if (m_tutorial && !m_tutorial->isHighLightNode(row, col)) return;
        m_swapPartner = RefPtr<ItemSp>(pieceAt(row, col));
        if (m_swapPartner && m_swapPartner->canSwitch()) {
            swapCandy();
        } else {
            m_swapPartner = nullptr;
        }
        return;
    }
}

void GameLogicLayer::onTouchEnded(engine::Touch&) { m_touchConsumed = false; }

// Tries the swap on the board data first and looks for a line through either piece. Only then does
// it choose the animation: a plain exchange, or there and back.
void GameLogicLayer::swapCandy() {
    if (!m_selectedItem || !m_swapPartner) return;
    ItemSp* selected = m_selectedItem.get();
    ItemSp* partner = m_swapPartner.get();
    // A new swap starts a new count; the cascades that follow add to it.
    m_removalCount = 0;
    m_greatShown = false;
    // Blocks touches and scanning at once, without waiting for the next update; update lifts the
    // block when the moves have ended.
    m_isAnimating = true;
    m_canTouch = false;
    selected->setSelected(false);
    m_selectionShown = false;
    stopTipTimer();
    const Vec2 p1 = selected->position();
    const Vec2 p2 = partner->position();
    if (m_tutorial) {
        // Asked before the board data changes, so a refusal has nothing to undo.
        if (!m_tutorial->isHelpOptOk({selected->getRow(), selected->getCol()},
                                     {partner->getRow(), partner->getCol()})) {
            m_lastSwapOutcome = SwapOutcome::RefusedByTutorial;
            playRefusedSwap(selected, partner, p1, p2);
            return;
        }
        m_tutorial->nextHelpOpt();
    }
    swapCandyInfo(selected, partner);
    std::vector<ItemSp*>* runs = m_lineScratch;
    for (int i = 0; i < 4; ++i) runs[i].clear();
    // Two runs for each piece, as either may complete a line in its new cell. Each run includes
    // the piece itself, so more than 2 means a line of three.
    getColChain(selected, runs[0]);
    getRowChain(selected, runs[1]);
    getColChain(partner, runs[2]);
    getRowChain(partner, runs[3]);
    const bool line = std::any_of(runs, runs + 4, [](const std::vector<ItemSp*>& run) { return run.size() > 2; });
    if (!line) {
        // Exchanging the same two pieces again restores the original cells, so the board data is
        // unchanged when the refused swap plays.
        swapCandyInfo(selected, partner);
        m_lastSwapOutcome = SwapOutcome::NoLine;
        playRefusedSwap(selected, partner, p1, p2);
        return;
    }
    // Nothing is removed here: update finds the line once both moves end. Selected piece and
    // partner stay set, since scanCell places the earned overlay at one of them. Only an accepted
    // swap spends a move and lets the values be reset.
    m_lastSwapOutcome = SwapOutcome::Accepted;
    selected->runAction(engine::MoveTo::create(kSwapSeconds, p2));
    partner->runAction(engine::MoveTo::create(kSwapSeconds, p1));
    m_touchConsumed = true;
    m_valuesReset = false;
    m_host.subMove();
}

// Pure animation, 0.2 seconds each way; the cells must already be back as they were.
void GameLogicLayer::playRefusedSwap(ItemSp* selected, ItemSp* partner, Vec2 p1, Vec2 p2) {
    selected->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSwapSeconds, p2), engine::MoveTo::create(kSwapSeconds, p1),
        engine::CallFunc::create([this, selected] {
            selected->playFallMove();
            // The selection may have changed by the time this runs, so it is cleared only if it is
            // still this piece.
            if (m_selectedItem.get() == selected) m_selectedItem = nullptr;
        })));
    partner->runAction(engine::Sequence::create(engine::MoveTo::create(kSwapSeconds, p1),
                                                engine::MoveTo::create(kSwapSeconds, p2),
                                                engine::CallFunc::create([partner] { partner->playFallMove(); })));
}

// Exchanges cells in the board data only; moving the nodes is up to the caller. All four
// coordinates are read first, because setCell overwrites them.
void GameLogicLayer::swapCandyInfo(ItemSp* a, ItemSp* b) {
    const int ra = a->getRow();
    const int ca = a->getCol();
    const int rb = b->getRow();
    const int cb = b->getCol();
    putPiece(b, ra, ca);
    putPiece(a, rb, cb);
    a->setCell(rb, cb);
    b->setCell(ra, ca);
}

// Works from cells and accepts holes: if one side is empty, the piece moves over and leaves the
// hole behind.
void GameLogicLayer::swapCandyInfo(CellPos a, CellPos b) {
    ItemSp* first = pieceAt(a.first, a.second);
    ItemSp* second = pieceAt(b.first, b.second);
    putPiece(second, a.first, a.second);
    putPiece(first, b.first, b.second);
    if (first) first->setCell(b.first, b.second);
    if (second) second->setCell(a.first, a.second);
}

// The cells are exchanged first, so that each piece then slides to the position of its new cell.
void GameLogicLayer::swapNoMove(SwapItem* a, SwapItem* b) {
    swapCandyInfo(a, b);
    a->runAction(engine::MoveTo::create(kReshuffleSeconds, a->getItemPosition()));
    b->runAction(engine::MoveTo::create(kReshuffleSeconds, b->getItemPosition()));
}
