// Gravity and refill: straight falls, diagonal slides, new pieces by their drop weights and the
// goal pieces dealt in among them.
#include "board/GameLogicLayer.h"

#include <algorithm>
#include <cstdint>

#include "board/BoardHost.h"
#include "board/Collection.h"
#include "board/LevelSource.h"
#include "board/Obstacle.h"
#include "board/SwapItem.h"
#include "data/DataHandle.h"
#include "engine/Director.h"
#include "shell/GameRandom.h"
#include "shell/LevelAccount.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Drop weights.
constexpr int kColourWeight = 100;
// Counts only when MAP_BLANK is among the level's kinds. With five fruits beside it the sum is
// 580, so about 14 in 100 new pieces are blank.
constexpr int kBlankWeight = 80;
// A rising weight is held within 0 to this, so the sum of a level's weights stays an int
// whatever the catalogue and the failure count say.
constexpr std::int64_t kMaxRisingWeight = 1'000'000;
// Goal pieces dropped in replace one of every 3 to 8 new pieces.
constexpr int kSpawnGapBase = 3;
constexpr int kSpawnGapSpread = 6;

int drawSpawnGap() { return kSpawnGapBase + GameRandom::next() % kSpawnGapSpread; }

// startRate + rateOfIncrease x failures, capped by maxRate (0: no cap), computed wide so no
// catalogue value or failure count overflows it.
int risingWeight(const LevelInfo& info, int failures) {
    // A start of 50 rising by 20 gives 130 after 4 failures; a maxRate of 100 would hold it at
    // 100.
    std::int64_t weight = std::int64_t{info.startRate} + std::int64_t{info.rateOfIncrease} * failures;
    if (info.maxRate != 0) weight = std::min<std::int64_t>(weight, info.maxRate);
    return static_cast<int>(std::clamp<std::int64_t>(weight, 0, kMaxRisingWeight));
}

}  // namespace

// Builds the weight table for the level. Clearing m_colourWeights makes randomMapTypeByRate look
// its weights up again, so this has to run whenever the kinds, the level or the failure count
// change.
void GameLogicLayer::initSwapItemRateVec() {
    m_rateTable.clear();
    m_colourWeights.clear();
    for (int mapType : m_colourKinds) m_rateTable[mapType] = kColourWeight;
    m_rateTable[MAP_BLANK] = kBlankWeight;
    DataHandle* data = DataHandle::getInstance();
    if (data->isNoWinLevel()) {
        const LevelInfo& info = LevelSource::levelInfo(data->getLevelInd());
        // Replaces the usual weight of this one kind, so its share shifts with each failure. It
        // has an effect only if the kind is among m_colourKinds.
        m_rateTable[info.rateSwapType] = risingWeight(info, data->getFailedCount());
    }
}

// Weighted draw over the level's kinds. With weights 100, 100 and 80 the draw runs from 0 to 279:
// 99 picks the first kind, 100 the second and 210 the third.
int GameLogicLayer::randomMapTypeByRate() {
    if (m_colourKinds.empty()) return MAP_FRUIT_1;
    // The cached weights are taken as current as long as their number matches the kinds. A change
    // of kinds that keeps the number needs initSwapItemRateVec to clear them.
    if (m_colourWeights.size() != m_colourKinds.size()) {
        // The weights of the fruits in their order, looked up once (a MapType missing from
        // the table weighs 0).
        m_colourWeights.clear();
        m_weightSum = 0;
        for (int mapType : m_colourKinds) {
            auto found = m_rateTable.find(mapType);
            const int weight = found == m_rateTable.end() ? 0 : std::max(0, found->second);
            m_colourWeights.push_back(weight);
            m_weightSum += weight;
        }
    }
    // Every weight 0 (a rising rule with a start weight of 0 on a one-colour level): draw evenly.
    if (m_weightSum <= 0) return m_colourKinds[static_cast<std::size_t>(GameRandom::below(static_cast<int>(m_colourKinds.size())))];
    const int draw = GameRandom::next() % m_weightSum;
    int running = 0;
    for (std::size_t i = 0; i < m_colourKinds.size(); ++i) {
        running += m_colourWeights[i];
        if (draw < running) return m_colourKinds[i];
    }
    return m_colourKinds.back();
}

// Makes a goal piece that has to be dealt in from above. Cell 0, 0 is a placeholder until
// AddNewDropItem gives the real one. Null means that the task has no such piece or that sub is
// outside 1 to 6.
RefPtr<ItemSp> GameLogicLayer::makeDropAim(int taskType, int sub) const {
    switch (taskType) {
        case TASK_COLLECT:
            return Collection::create(0, 0, MAP_COLLECT_1 + GameRandom::next() % 4);
        case TASK_BAR_FIX:
            return Obstacle::create(0, 0, MAP_BAR_FIX_1 + GameRandom::next() % 3);
        case TASK_BAR_NOFIX:
            return Obstacle::create(0, 0, MAP_BAR_NOFIX_1 + GameRandom::next() % 3);
        case TASK_BAR_COL_FIX:
            if (sub < 1 || sub > 6) return nullptr;
            // The coloured kinds are numbered in a run, so sub 1 is the value right after the
            // constant.
            return Obstacle::create(0, 0, MAP_BAR_COL_NOFIX_6 + sub);
        case TASK_BAR_COL_NOFIX:
            if (sub < 1 || sub > 6) return nullptr;
            return Obstacle::create(0, 0, MAP_COLLECT_4 + sub);
        default:
            return nullptr;
    }
}

// Prepares the goal pieces the board still lacks: for a goal of 10 with 4 on the board, 6 are
// made. It relies on a filled board, as pieces missing from the count would be made a second time.
void GameLogicLayer::initNeedAddDropAims() {
    m_dropAims.clear();
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        const BoardHost::Goal goal = m_host.getGoal(slot);
        if (goal.taskType == TASK_NONE) continue;
        const int onBoard = getTaskItemSizeInMatrix(goal.taskType, goal.subType);
        // When the board already holds enough, the difference is 0 or negative and nothing is
        // made.
        for (int i = 0; i < goal.taskCount - onBoard; ++i) {
            RefPtr<ItemSp> piece = makeDropAim(goal.taskType, goal.subType);
            // The answer would be the same for the rest of this goal, so the slot is given up at
            // once.
            if (!piece) break;
            m_dropAims.push_back(piece);
        }
    }
}

int GameLogicLayer::getTaskItemSizeInMatrix(int taskType, int sub) const {
    int count = 0;
    for (ItemSp* piece : m_board) {
        if (!piece || piece->getTaskType() != taskType) continue;
        // Blockers of one task differ by subtype and must match sub; other pieces are counted by
        // task alone.
        if (piece->getItemType() == ItemSp::kItemClassObstacle &&
            static_cast<Obstacle*>(piece)->getReclassify() != sub) {
            continue;
        }
        ++count;
    }
    return count;
}

// Tells whether the piece on a cell may move. Above the grid the answer is yes, because new pieces
// come from there; an empty cell gives no.
bool GameLogicLayer::haveCanDropItem(int row, int col, bool diagonal) const {
    if (row > kRows - 1) return true;
    if (col < 0 || col >= kCols) return false;
    const ItemSp* piece = pieceAt(row, col);
    if (!piece) return false;
    return piece->isCanDropItem(diagonal);
}

// Tells whether anything can arrive at or leave from a cell. An occupied cell answers for its
// piece; an empty one asks the cell above and the two beside that. Each step goes one row up, so
// the recursion ends above m_maxRow, where new pieces are always to be had.
bool GameLogicLayer::CanDropToNode(int row, int col, bool diagonal) const {
    if (!m_reachMemoValid) {
        m_reachMemo.fill(0);
        m_reachMemoValid = true;
    }
    if (row > m_maxRow) return true;
    if (col < 0 || col >= kCols || row < 0) return false;
    // 0 is not yet worked out, 1 no and 2 yes. Straight and diagonal answers can differ for the
    // same piece, so each has its own half of the table.
    std::int8_t& memo = m_reachMemo[static_cast<std::size_t>((diagonal ? kCellCount : 0) + ItemSp::cellIndex(row, col))];
    if (memo != 0) return memo == 2;
    bool answer = false;
    if (pieceAt(row, col)) {
        answer = haveCanDropItem(row, col, diagonal);
    } else if (CanDropToNode(row + 1, col, false) || CanDropToNode(row + 1, col - 1, true)) {
        answer = true;
    } else {
        answer = CanDropToNode(row + 1, col + 1, true);
    }
    memo = answer ? 2 : 1;
    return answer;
}

bool GameLogicLayer::anyReachableHole() const {
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            if (!pieceAt(row, col) && CanDropToNode(row, col, false)) return true;
    return false;
}

// Changes just the board and the planned route; the piece stays where it is on screen until drop()
// is called.
void GameLogicLayer::movePieceTo(ItemSp* piece, int row, int col) {
    // The old cell has to be emptied before setCell overwrites the row and column it is found by.
    putPiece(nullptr, piece->getRow(), piece->getCol());
    putPiece(piece, row, col);
    piece->setCell(row, col);
    piece->getDropPoints().emplace_back(row, col);
}

// Brings the nearest piece of the column down into an empty cell. If that piece cannot fall, it
// blocks everything above it. With row 2 and limit 5, rows 3 to 5 are searched when inclusive,
// otherwise 3 and 4.
bool GameLogicLayer::fallInto(int row, int col, int limit, bool inclusive) {
    for (int r = row + 1; inclusive ? r <= limit : r < limit; ++r) {
        ItemSp* above = pieceAt(r, col);
        if (!above) continue;
        if (!above->isCanDropItem(false)) return false;
        movePieceTo(above, row, col);
        return true;
    }
    return false;
}

// Settles the whole board first and animates it afterwards. Each pass lets pieces fall straight
// and adds new ones, then allows diagonal slides, until no hole can be reached. The cells passed
// through are collected as drop points, which drop() uses at the end.
void GameLogicLayer::fillVacancies() {
    // Hits change what can fall (a freed case) without touching the board array.
    m_reachMemoValid = false;
    m_needFill = false;
    m_isAnimating = true;
    // Routes of an earlier refill would otherwise be put in front of the new one.
    for (ItemSp* piece : m_board)
        if (piece) piece->getDropPoints().clear();
    // Per column, the row from which the latest new piece starts; -1 means none so far in this
    // refill.
    int lastNewRow[kCols];
    std::fill(std::begin(lastNewRow), std::end(lastNewRow), -1);
    const float halfWindow = engine::Director::instance().visibleSize().height * 0.5f;

    while (anyReachableHole()) {
        bool changed = false;
        // Straight falls and new pieces.
        for (int col = 0; col < kCols; ++col) {
            const int top = m_columnTopRow[static_cast<std::size_t>(col)];
            for (int row = 0; row < kRows; ++row) {
                if (pieceAt(row, col)) continue;
                bool pieceAbove = false;
                for (int r = row + 1; r <= top; ++r)
                    if (pieceAt(r, col)) pieceAbove = true;
                // Anything above the hole, even a piece that cannot move, keeps new pieces out,
                // because they would have to pass through it.
                if (pieceAbove) {
                    if (fallInto(row, col, top, true)) changed = true;
                    continue;
                }
                // Columns that end below m_maxRow get no new pieces of their own and are filled by
                // slides.
                if (top != m_maxRow) continue;
                int& spawnRow = lastNewRow[col];
                // Each further piece of a column starts one row above the previous one, wherever
                // it lands, so they do not overlap. If the first starts from row 6, the next
                // starts from row 7 even if it ends up in row 6 again.
                spawnRow = spawnRow < 0 ? row : spawnRow + 1;
                const Vec2 start{(static_cast<float>(col) + 0.5f) * kCellSize,
                                 (static_cast<float>(spawnRow) + 0.5f) * kCellSize + halfWindow};
                AddNewDropItem(row, col, start);
                changed = true;
            }
        }
        // Slides from the upper left.
        bool slid = false;
        for (int row = 0; row < kRows - 1; ++row) {
            for (int col = 0; col < kCols; ++col) {
                if (pieceAt(row, col) || !CanDropToNode(row, col, false)) continue;
                // A straight fall goes first; a slide is tried when the column itself has nothing
                // to give.
                if (fallInto(row, col, m_columnTopRow[static_cast<std::size_t>(col)], false)) {
                    changed = true;
                    continue;
                }
                ItemSp* source = pieceAt(row + 1, col - 1);
                if (source && source->isCanDropItem(false)) {
                    movePieceTo(source, row, col);
                    changed = true;
                    slid = true;
                    // At most one slide per row and pass. The next pass can then refill the cell
                    // left behind by a straight fall before more pieces slide.
                    break;
                }
            }
        }
        // Slides from the upper right, only when none came from the upper left.
        if (!slid) {
            for (int row = 0; row < kRows - 1; ++row) {
                // Scans from the right edge, mirroring the loop above.
                for (int col = kCols - 1; col >= 0; --col) {
                    if (pieceAt(row, col) || !CanDropToNode(row, col, false)) continue;
                    if (fallInto(row, col, m_columnTopRow[static_cast<std::size_t>(col)], false)) {
                        changed = true;
                        continue;
                    }
                    if (col == kCols - 1) continue;
                    ItemSp* source = pieceAt(row + 1, col + 1);
                    if (source && source->isCanDropItem(true) && source->isCanDropItem(false)) {
                        movePieceTo(source, row, col);
                        changed = true;
                        break;
                    }
                }
            }
        }
        // A hole can count as reachable while no step is able to fill it; without this exit the
        // loop would not end.
        if (!changed) break;
    }
    for (ItemSp* piece : m_board)
        if (piece) piece->drop();
}

// Puts one new piece into a cell and starts it above the board. With a gap of 4, three ordinary
// pieces come first and the fourth is a goal piece, if any are left to deal.
void GameLogicLayer::AddNewDropItem(int row, int col, Vec2 start) {
    if (!s_spawnCounterDrawn) {
        s_spawnCounter = drawSpawnGap();
        s_spawnCounterDrawn = true;
    }
    --s_spawnCounter;
    // The gap is drawn anew even when no goal piece is left; an ordinary piece then takes the
    // turn.
    if (s_spawnCounter <= 0) {
        s_spawnCounter = drawSpawnGap();
        if (!m_dropAims.empty()) {
            const std::size_t pick = static_cast<std::size_t>(GameRandom::below(static_cast<int>(m_dropAims.size())));
            RefPtr<ItemSp> piece = m_dropAims[pick];
            piece->setCell(row, col);
            piece->setPosition(start);
            piece->setIsNewAddDrop(true);
            // The landing cell opens the route; later moves in the same refill add theirs through
            // movePieceTo.
            piece->getDropPoints().emplace_back(row, col);
            m_boardNode->addChild(piece, kPieceZ);
            putPiece(piece.get(), row, col);
            // Taken off the list once it is on the board, so each prepared piece is dealt a single
            // time.
            m_dropAims.erase(m_dropAims.begin() + static_cast<std::ptrdiff_t>(pick));
            return;
        }
    }
    RefPtr<SwapItem> piece = makeSwapItem(row, col, randomMapTypeByRate());
    // The cell stays empty if no piece could be made.
    if (!piece) return;
    piece->setPosition(start);
    piece->setIsNewAddDrop(true);
    // The piece may already hang on the board node when it arrives here, and must not be added to
    // it twice; then just its drawing order is put right.
    if (piece->parent() == m_boardNode) {
        if (piece->zOrder() != kPieceZ) piece->setZOrder(kPieceZ);
    } else {
        m_boardNode->addChild(piece, kPieceZ);
    }
    putPiece(piece.get(), row, col);
    piece->getDropPoints().emplace_back(row, col);
}
