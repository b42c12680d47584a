// The per-frame cycle and the scan for lines: runs of three, the shape a match makes and the
// overlay it earns, the goal values of the pieces beside a match.
#include "board/GameLogicLayer.h"

#include <algorithm>
#include <bitset>
#include <map>

#include "board/BoardHost.h"
#include "board/Obstacle.h"
#include "board/SwapItem.h"
#include "board/ToolSp.h"
#include "data/MusicHandle.h"
#include "engine/Director.h"

using engine::Vec2;

// One step of the board cycle per frame: wait for animations, then refill if one is due, otherwise
// scan for lines. Only a scan that leaves nothing to refill counts as rest and lets the host judge
// the game. Time is passed on to the host in every frame, busy or not.
void GameLogicLayer::update(float dt) {
    m_lastUpdateFrame = engine::Director::instance().frameCount() + 1;
    // Once false, the flag stays false until something such as removeElement sets it again; idle
    // frames skip the walk over the board.
    if (m_isAnimating) m_isAnimating = checkIsAnimationing();
    m_canTouch = !m_isAnimating;
    m_lastCycleRested = false;
    if (!m_isAnimating && !m_host.isBoardHeld() && !m_superStarRunning && !m_toolSelected &&
        !m_toolRunning) {
        // A due refill goes before the scan, so that lines are not searched for while cells wait
        // to be filled.
        if (m_needFill) {
            fillVacancies();
        } else if (!checkAndRemoveChain()) {
            m_lastCycleRested = true;
            m_host.judgeOhter();
        }
    }
    m_host.subTime(dt);
}

bool GameLogicLayer::checkIsAnimationing() const {
    for (const ItemSp* piece : m_board) {
        if (!piece) continue;
        const std::size_t running = piece->numberOfRunningActions();
        if (running == 0) continue;
        // The hint animation must not block play, so a piece running only that counts as idle.
        // With a clearing delay beside the hint it has two actions and counts as busy.
        if (piece->actionByTag(ItemSp::kHintActionTag)) {
            if (running >= 2) return true;
        } else {
            return true;
        }
    }
    return false;
}

// Copies the colours for the search for runs. Colour 0 stands for an empty cell or a piece that is
// not a SwapItem, and checkAndRemoveChain skips such cells.
void GameLogicLayer::fillScanGrid(CellGrid& grid) const {
    for (int index = 0; index < kCellCount; ++index) {
        const ItemSp* piece = m_board[static_cast<std::size_t>(index)];
        grid.at(index).colour = piece && piece->getItemType() == ItemSp::kItemClassSwap
                                    ? static_cast<std::int8_t>(static_cast<const SwapItem*>(piece)->getSwapType())
                                    : std::int8_t{0};
    }
}

// Walks along the row, changing the column. Cells are appended outwards from the piece, so a piece
// in column 3 with equal neighbours in 1, 2 and 4 gives the order 2, 1, 3, 4. The chain is not
// cleared first. The loops end only when isSameColorItem says no, which must hold past the board's
// edge too.
void GameLogicLayer::getColChain(ItemSp* piece, std::vector<ItemSp*>& chain) const {
    if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || piece->getIsNeedRemove()) return;
    const int row = piece->getRow();
    for (int c = piece->getCol() - 1; SwapItem::isSameColorItem(piece, pieceAt(row, c)); --c) {
        chain.push_back(pieceAt(row, c));
    }
    chain.push_back(piece);
    for (int c = piece->getCol() + 1; SwapItem::isSameColorItem(piece, pieceAt(row, c)); ++c) {
        chain.push_back(pieceAt(row, c));
    }
}

// The counterpart of getColChain: the column stays fixed and the row changes, with the same
// outward order and the same need for a stop at the edge.
void GameLogicLayer::getRowChain(ItemSp* piece, std::vector<ItemSp*>& chain) const {
    if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || piece->getIsNeedRemove()) return;
    const int col = piece->getCol();
    for (int r = piece->getRow() - 1; SwapItem::isSameColorItem(piece, pieceAt(r, col)); --r) {
        chain.push_back(pieceAt(r, col));
    }
    chain.push_back(piece);
    for (int r = piece->getRow() + 1; SwapItem::isSameColorItem(piece, pieceAt(r, col)); ++r) {
        chain.push_back(pieceAt(r, col));
    }
}

// Flood fill over the four neighbours, comparing each piece with the MapType of the starting
// piece. A cell enters the map before the recursion goes on, which keeps two neighbours from
// calling each other forever. A marked piece, or one whose ignore value is set, ends the spread.
void GameLogicLayer::sameColorTest(std::map<int, bool>& cells, int mapType, int row, int col) const {
    const ItemSp* piece = pieceAt(row, col);
    if (!piece) return;
    const int index = ItemSp::cellIndex(row, col);
    if (piece->getIsNeedRemove() || piece->getRemoveIgnore() != 0 ||
        piece->getItemType() != ItemSp::kItemClassSwap ||
        !SwapItem::isSameColorItem(mapType, piece->getMapType()) || cells.count(index) != 0) {
        return;
    }
    cells[index] = true;
    sameColorTest(cells, mapType, row - 1, col);
    sameColorTest(cells, mapType, row + 1, col);
    sameColorTest(cells, mapType, row, col - 1);
    sameColorTest(cells, mapType, row, col + 1);
}

void GameLogicLayer::markLine(const std::vector<ItemSp*>& line) {
    for (ItemSp* piece : line) markSwapRemove(piece, false);
}

// Turns one cell with a run into marks and overlays. The flood finds the connected pieces of its
// colour, longestLines picks a column and a row from them, and shapeSteps decides from the two
// lengths what to mark and which overlay to place.
void GameLogicLayer::scanCell(ItemSp* piece) {
    std::map<int, bool> flood;
    sameColorTest(flood, piece->getMapType(), piece->getRow(), piece->getCol());
    std::bitset<kCellCount> floodCells;
    for (const auto& entry : flood) floodCells.set(static_cast<std::size_t>(entry.first));
    const CellGrid::LongestLines lines = CellGrid::longestLines(floodCells);
    // Members reused from call to call to save allocations, so they still hold the last cell's
    // lines and must be cleared.
    std::vector<ItemSp*>& vertical = m_lineScratch[2];
    std::vector<ItemSp*>& horizontal = m_lineScratch[3];
    vertical.clear();
    horizontal.clear();
    if (lines.columnCells > 0) {
        // Collecting by rising row, and by rising column below, puts the ends of each line at
        // front() and back(), which the fallback and the midpoint need.
        for (int row = 0; row < kRows; ++row)
            if (flood.count(ItemSp::cellIndex(row, lines.column))) vertical.push_back(pieceAt(row, lines.column));
    }
    if (lines.rowCells > 0) {
        for (int col = 0; col < kCols; ++col)
            if (flood.count(ItemSp::cellIndex(lines.row, col))) horizontal.push_back(pieceAt(lines.row, col));
    }

    auto isAnchor = [this](const ItemSp* p) {
        return p == m_selectedItem.get() || p == m_swapPartner.get();
    };
    // The overlay should appear where the player swapped. The row is searched before the column
    // and the first hit wins.
    ItemSp* anchor = nullptr;
    for (ItemSp* p : horizontal)
        if (!anchor && isAnchor(p)) anchor = p;
    for (ItemSp* p : vertical)
        if (!anchor && isAnchor(p)) anchor = p;

    const std::size_t v = vertical.size();
    const std::size_t h = horizontal.size();
    // Where an overlay goes when no swapped piece is on the lines.
    auto fallback = [&](CellGrid::ShapeStep::At at) -> ItemSp* {
        // back() needs a line with cells, so a plan may name only the end of a line that is not
        // empty.
        switch (at) {
            case CellGrid::ShapeStep::At::VerticalEnd:
                return vertical.back();
            case CellGrid::ShapeStep::At::HorizontalEnd:
                return horizontal.back();
            case CellGrid::ShapeStep::At::Crossing:
                // The crossing is the piece found in both lines. If they share none, the end of
                // the row is used.
                for (ItemSp* p : vertical)
                    if (std::find(horizontal.begin(), horizontal.end(), p) != horizontal.end()) return p;
                return horizontal.back();
        }
        return nullptr;
    };
    const CellGrid::ShapePlan plan = CellGrid::shapeSteps(static_cast<int>(v), static_cast<int>(h));
    // The order of the steps matters: marking a piece sets off an overlay on its cell, so one
    // placed before its line is marked could go off in the same scan.
    for (int i = 0; i < plan.count; ++i) {
        const CellGrid::ShapeStep& step = plan.steps[static_cast<std::size_t>(i)];
        switch (step.kind) {
            case CellGrid::ShapeStep::Kind::MarkVertical:
                markLine(vertical);
                break;
            case CellGrid::ShapeStep::Kind::MarkHorizontal:
                markLine(horizontal);
                break;
            case CellGrid::ShapeStep::Kind::Overlay:
                if (ItemSp* at = anchor ? anchor : fallback(step.fallback); at && mayEarnOverlay())
                    addToolItem(at->getRow(), at->getCol(), step.mode);
                break;
        }
    }

    // Runs after all marking steps, since it depends on the flags they set. A piece that a hit
    // left unmarked, or that a tool removed, is passed over.
    for (const std::vector<ItemSp*>* line : {&vertical, &horizontal}) {
        for (ItemSp* p : *line) {
            if (p->getIsNeedRemove() && !p->getIsRemoveByTool()) markRemoveTabForBtFixCol(p);
        }
    }

    // Shows the match's worth for a goal colour: values 1, 2 and 1 in a row show 4. With ends at x
    // 100 and 282 the text sits at 191, and y stays that of the scanned piece as there is no
    // column.
    if (m_host.isTarget(piece->getTaskType(), 0) != 0 && (v + h) > 0) {
        int sum = 0;
        for (ItemSp* p : vertical) sum += p->getEqualValue();
        for (ItemSp* p : horizontal) sum += p->getEqualValue();
        Vec2 at = piece->position();
        if (!horizontal.empty()) at.x = (horizontal.front()->positionX() + horizontal.back()->positionX()) * 0.5f;
        if (!vertical.empty()) at.y = (vertical.front()->positionY() + vertical.back()->positionY()) * 0.5f;
        addTargetCollectStatisticsHint(sum, at);
    }
}

// Scans the whole board, removes what was marked and returns whether a refill is due. Values are
// raised and other items marked before removeElement, because both steps follow the marking and
// removeElement acts on the result.
bool GameLogicLayer::checkAndRemoveChain() {
    m_eggEffect = false;
    // Colours do not change during the scan (a freed coat keeps its colour), so the runs of
    // three are found on a copy of them; only cells with one are scanned in full.
    CellGrid grid;
    fillScanGrid(grid);
    for (int index = 0; index < kCellCount; ++index) {
        ItemSp* piece = m_board[static_cast<std::size_t>(index)];
        // The marks are read from the live piece, not the copy, so cells already marked by an
        // earlier scanCell are not scanned again.
        if (!piece || piece->getIsNeedRemove() || grid.at(index).colour == 0) continue;
        const int row = index / kCols;
        const int col = index % kCols;
        if (grid.runLength(row, col, true) < 3 && grid.runLength(row, col, false) < 3) continue;
        scanCell(piece);
    }
    resetCandyEqualValue();
    markOtherItemRemove();
    removeElement();
    if (m_eggEffect) MusicHandle::playEggEffect();
    // Nothing to refill means the board has settled, so this is the moment to look for a possible
    // move. A tip timer already running is left alone, which keeps its countdown from starting
    // over.
    if (!m_needFill) {
        if (!m_host.getIsSuperTime()) {
            if (!automaticallyTip(false)) m_host.addNoPossibleHint();
        }
        if (!m_host.getIsGameOver() && !isTipTimerRunning()) startTipTimer();
    }
    return m_needFill;
}

// Gives a piece one hit and, if that finishes it, sets off the overlay on its cell. Null, other
// item classes and pieces already marked are ignored, so a piece in two lines is not hit again
// once marked.
void GameLogicLayer::markSwapRemove(ItemSp* piece, bool byTool) {
    if (!piece) return;
    const int itemClass = piece->getItemType();
    if (itemClass != ItemSp::kItemClassSwap && itemClass != ItemSp::kItemClassObstacle) return;
    if (piece->getIsNeedRemove()) return;
    piece->setIsRemoveByTool(byTool);
    hitPiece(*piece);
    // A hit may take only a coat or a life. The piece then stays, and so does its overlay.
    if (!piece->getIsNeedRemove()) return;
    ToolSp* overlay = getToolSpByRowCol(piece->getRow(), piece->getCol());
    if (overlay && !overlay->getIsNeedRemove()) markSwapRemoveByTool(overlay);
}

// Applies to the board what a hit reports. The flags are only ever raised here, so a later hit
// without a refill does not cancel an earlier one.
void GameLogicLayer::hitPiece(ItemSp& piece) {
    const HitOutcome outcome = piece.doRemoveAction();
    if (outcome.refill) setNeedFill(true);
    if (outcome.coatFreed) TargetWaiKeOpt();
    if (outcome.eggCracked) setIsNeedToPlayEggEffect(true);
}

// Makes goal pieces beside a match worth more. Values go back to 1 only while m_valuesReset is
// false; after that each call with marked pieces adds to them, so a piece next to matches in two
// scans goes from 1 to 2 to 3.
void GameLogicLayer::resetCandyEqualValue() {
    if (!m_valuesReset) {
        m_valuesReset = true;
        for (ItemSp* piece : m_board) {
            if (piece && piece->getItemType() == ItemSp::kItemClassSwap && !piece->getIsNeedRemove()) {
                piece->setEqualValue(1);
            }
        }
    }
    const bool anyMarked = std::any_of(m_board.begin(), m_board.end(),
                                       [](const ItemSp* p) { return p && p->getIsNeedRemove(); });
    if (!anyMarked) return;
    for (ItemSp* piece : m_board) {
        if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || piece->getIsNeedRemove()) continue;
        if (m_host.isTarget(piece->getTaskType(), 0) == 0) continue;
        bool nextToMarked = false;
        for (const auto& step : CellGrid::kNeighbours) {
            const ItemSp* neighbour = pieceAt(piece->getRow() + step[0], piece->getCol() + step[1]);
            if (neighbour && neighbour->getIsNeedRemove()) nextToMarked = true;
        }
        // Adds one however many neighbours are marked: two marked sides still raise 1 to 2.
        if (nextToMarked) piece->setEqualValue(piece->getEqualValue() + 1);
    }
}
