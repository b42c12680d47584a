// Hints and reshuffle: the move search, the idle hint, the reshuffle of a board without moves.
#include "board/GameLogicLayer.h"

#include <algorithm>

#include "board/BoardHost.h"
#include "board/SwapItem.h"
#include "shell/GameRandom.h"

namespace {

// Names the one scheduled callback, so starting, stopping and asking about the timer must all use
// it.
constexpr const char* kTipTimerKey = "startTip";
constexpr float kReshuffleWait = 1.0f;

}  // namespace

// Describes the board to the move search, one cell per slot. A hole gives colour 0 and all flags
// false.
void GameLogicLayer::fillMoveGrid(CellGrid& grid) const {
    for (int index = 0; index < kCellCount; ++index) {
        const ItemSp* piece = m_board[static_cast<std::size_t>(index)];
        CellGrid::Cell& cell = grid.at(index);
        cell.occupied = piece != nullptr;
        cell.colour = piece ? static_cast<std::int8_t>(SwapItem::switchMapToSwapType(piece->getMapType())) : std::int8_t{0};
        cell.swappable = piece && piece->canSwitch();
        cell.ordinary = piece && piece->getItemType() == ItemSp::kItemClassSwap;
    }
}

std::optional<CellGrid::Move> GameLogicLayer::findMove() const {
    CellGrid grid;
    fillMoveGrid(grid);
    return grid.findMove();
}

// Returns whether the board has a move at all. With show false nothing is animated, which is how
// checkAndRemoveChain asks whether the board is stuck.
bool GameLogicLayer::automaticallyTip(bool show) {
    const auto move = findMove();
    if (!move) return false;
    if (show) {
        pieceAt(move->first.first, move->first.second)->doTipAction();
        pieceAt(move->second.first, move->second.second)->doTipAction();
    }
    return true;
}

void GameLogicLayer::startTipTimer() {
    if (m_tutorial) return;
    schedule([this](float dt) { startTip(dt); }, kTipTimerKey, kTipInterval);
}

void GameLogicLayer::stopTipTimer() { unschedule(kTipTimerKey); }

void GameLogicLayer::startTip(float) { automaticallyTip(true); }

bool GameLogicLayer::isTipTimerRunning() const { return isScheduled(kTipTimerKey); }

// Exchanges plain ordinary pieces in random pairs; other classes and natures keep their cells.
void GameLogicLayer::refreshSwapItem() {
    std::vector<SwapItem*> plain;
    for (ItemSp* piece : m_board) {
        if (piece && piece->getItemType() == ItemSp::kItemClassSwap &&
            static_cast<SwapItem*>(piece)->getNature() == NATURE_PLAIN) {
            plain.push_back(static_cast<SwapItem*>(piece));
        }
    }
    // Each round uses up two pieces, so none moves twice: 7 pieces make 3 swaps and one stays put.
    while (plain.size() >= 2) {
        const int count = static_cast<int>(plain.size());
        const int i = GameRandom::below(count);
        const int j = GameRandom::below(count);
        if (i == j) continue;
        swapNoMove(plain[static_cast<std::size_t>(i)], plain[static_cast<std::size_t>(j)]);
        // The larger index goes first. With i = 2 and j = 5, erasing 2 first would shift the piece
        // at 5 to 4.
        plain.erase(plain.begin() + std::max(i, j));
        plain.erase(plain.begin() + std::min(i, j));
    }
    // Waits longer than the 0.6 seconds the exchanged pieces need to slide into place.
    WaitCallBack(kReshuffleWait, [this] { m_host.setIsNoPossibleShow(false); });
}
