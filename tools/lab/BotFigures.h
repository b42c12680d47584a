#pragma once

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

    [[nodiscard]] static BotFigures of(int level, const std::vector<BotPlayer::Outcome>& outcomes);
    [[nodiscard]] std::string json() const;
    [[nodiscard]] std::string row() const;
    [[nodiscard]] static std::string header();
};
