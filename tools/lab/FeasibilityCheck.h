#pragma once

#include "LevelFault.h"
#include "LevelMap.h"
#include "data/LevelInfo.h"

// Checks that a level's goals fit its limit: no fruit goal beyond what the moves can yield at
// the level's colour count, no goal that needs more moves (or seconds) than given, and no
// time level too short to read the board. The bounds are generous: what a good player
// reaches on a good board, so a level they refuse cannot be won.
class FeasibilityCheck {
public:
    // Pieces one move removes at most on average, cascades and specials included (the main
    // bot's winning runs on five colours remove about 15).
    static constexpr int kPiecesPerMove = 20;
    // Blockers, coats, layers or colour blockers one move hits at most on average.
    static constexpr int kContentsPerMove = 3;
    // A collectible that drops in comes among the new pieces and must cross the board.
    static constexpr int kMovesPerDroppedCollectible = 2;
    // A swap, its removal and its refill take about this long, thinking included.
    static constexpr int kSecondsPerMove = 3;
    static constexpr int kMinSeconds = 20;

    FeasibilityCheck(int level, const LevelInfo& rules, const LevelMap& cells, LevelFaults& faults)
        : m_level(level), m_rules(rules), m_cells(cells), m_faults(faults) {}

    void run();

    // The moves a goal needs at least, on a level of `colours` colours.
    [[nodiscard]] static int movesNeeded(const LevelInfo::TargetInfo& goal, int colours, int placedCollectibles);

private:
    [[nodiscard]] int movesGiven() const;
    [[nodiscard]] int coloursInPlay() const;

    int m_level;
    const LevelInfo& m_rules;
    const LevelMap& m_cells;
    LevelFaults& m_faults;
};
