#pragma once

#include <cstdint>

#include "LevelFault.h"
#include "board/CellGrid.h"

class GameLogicLayer;

// Builds the level's opening board with the real play scene (a few seeds, since the fill is
// random) and checks that no line of three stands at the start and that a move exists. A
// fault found with several seeds is one line naming them.
class StartCheck {
public:
    static constexpr std::uint32_t kSeeds[] = {1, 2, 3};

    StartCheck(int level, LevelFaults& faults) : m_level(level), m_faults(faults) {}

    void run();

    // The board's colours and swappability as the swap and the move search see them.
    [[nodiscard]] static CellGrid gridOf(const GameLogicLayer& board);

private:
    // The faults of one opening board, without the seed.
    [[nodiscard]] LevelFaults checkSeed(std::uint32_t seed) const;
    [[nodiscard]] static bool touchesCoatOrCase(const GameLogicLayer& board, const CellGrid& grid, int row, int col,
                                                bool alongRow);

    int m_level;
    LevelFaults& m_faults;
};
