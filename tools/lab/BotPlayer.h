#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string_view>

#include "board/CellGrid.h"

class BoardDriver;
class GameLogicLayer;
class GamePlayLayer;

// Plays one level to its verdict through the board driver, as a player would: it touches
// the board with swaps only (no boosters, no extra moves bought), one after the other once
// the board is at rest. Ways of choosing a swap:
//  - Greedy (the main bot): every swap the board would take is scored (cells matched, longer
//    and crossing lines, goal colours, goal contents beside the match, a collectible above
//    it), plus a little noise so that runs differ; the best is made.
//  - Goal: a simpler player, the swap that does most for the open goals right now, with no
//    value for long lines or crossings (so none for making specials); ties fall by chance.
//  - Random: any swap the board would take, uniformly (the baseline).
//  - Hint: the board's own hinted move.
class BotPlayer {
public:
    enum class Policy { Greedy, Goal, Random, Hint };
    static constexpr int kSlots = 4;

    struct Outcome {
        bool won = false;
        int movesLeft = 0;      // when won: moves (or whole seconds) left as the goals were met
        int stars = 0;          // when won
        double progress = 0;    // share of the goals reached, 0 to 1 (1 when won)
        int movesMade = 0;
        bool stuck = false;     // the board never came to rest, or no move was found
        // When lost: the units each goal slot (1 to 4 at 0 to 3) was short of its count.
        std::array<int, kSlots> shortBy{};
    };

    // "greedy", "goal", "random", "hint"; nullopt for another name.
    [[nodiscard]] static std::optional<Policy> policyNamed(std::string_view name);
    [[nodiscard]] static const char* nameOf(Policy policy);

    // A player thinks before each swap; on time-limited levels the clock runs meanwhile.
    static constexpr float kThinkSeconds = 1.5f;
    // A run is given up after this many swaps (a level without a limit).
    static constexpr int kMaxSwaps = 400;
    // Seconds waited, one at a time, for a board without a move to reshuffle.
    static constexpr int kReshuffleWaits = 5;

    BotPlayer(Policy policy, std::uint32_t seed) : m_policy(policy), m_noise(seed ^ 0x9e3779b9u) {}

    // Opens `level` with `seed` on `driver` and plays it out.
    [[nodiscard]] Outcome play(BoardDriver& driver, int level, std::uint32_t seed);

    // The swaps the board would take on `grid`, each as (cell, neighbour above or right).
    [[nodiscard]] static std::vector<CellGrid::Move> validSwaps(const CellGrid& grid);

private:
    // The lines a swap makes, on the colours after it.
    struct Match {
        CellGrid swapped;
        std::set<CellPos> cells;
        int longest = 0;
        int lines = 0;
    };
    [[nodiscard]] static Match matchOf(const CellGrid& grid, const CellGrid::Move& move);
    // Cells matched, with bonuses for four or five in a line and for crossing lines.
    [[nodiscard]] static double shapeValue(const Match& match);
    // What the match does for the goals still open.
    [[nodiscard]] static double goalValue(const GameLogicLayer& board, const GamePlayLayer& play,
                                          const CellGrid::Move& move, const Match& match);
    [[nodiscard]] std::optional<CellGrid::Move> choose(const GameLogicLayer& board, const GamePlayLayer& play);
    [[nodiscard]] double score(const GameLogicLayer& board, const GamePlayLayer& play, const CellGrid& grid,
                               const CellGrid::Move& move) const;
    [[nodiscard]] static int movesLeftWhenMet(int level);
    [[nodiscard]] static Outcome verdict(const GamePlayLayer& play, int movesLeftAtGoals, int movesMade);

    Policy m_policy;
    mutable std::mt19937 m_noise;  // scoring draws its noise; the choice is still const
};
