#pragma once

#include <array>
#include <string>
#include <vector>

#include "BotPlayer.h"

// One level's figures over the bot's runs.
struct BotFigures {
    int level = 0;
    int runs = 0;
    int wins = 0;
    int stuck = 0;
    double winRate = 0;        // wins / runs
    double movesLeft = 0;      // mean over the won runs (seconds on time-limited levels)
    double stars = 0;          // mean over the won runs
    double lostProgress = 0;   // mean share of the goals reached over the lost runs
    // Mean moves left over the best 5 % of runs (at least one run), lost runs counting 0:
    // the measure published studies of bot play found closest to players' pass rates.
    double best5MovesLeft = 0;
    double winLow = 0;           // the win rate's 95 % interval (Wilson)
    double winHigh = 0;
    std::array<int, 4> starRuns{};  // won runs by stars 0 to 3
    std::vector<int> movesLeftWon;  // per won run, in run order
    // Per goal slot: the lost runs it was short in, and the units it was short by over them.
    std::array<int, BotPlayer::kSlots> shortRuns{};
    std::array<int, BotPlayer::kSlots> shortUnits{};

    // Median stars of the won runs; 0 when none was won.
    [[nodiscard]] int medianStars() const;

    [[nodiscard]] static BotFigures of(int level, const std::vector<BotPlayer::Outcome>& outcomes);
    [[nodiscard]] std::string json() const;
    [[nodiscard]] std::string row() const;
    [[nodiscard]] static std::string header();
};
