#pragma once

#include <string>
#include <vector>

#include "BotFigures.h"
#include "LevelFault.h"
#include "data/LevelInfo.h"

// One level's line of the balance report: what the level asks, what the validator found and
// how the players fared (the main bot in detail, the simpler player and the random baseline
// by their win rates), beside the win rate the level is designed for.
struct LevelReport {
    int level = 0;
    LevelInfo rules;
    std::vector<int> contents;  // the MapTypes its map places (Barrier and layered MapBg), once each
    LevelFaults faults;
    BotFigures figures;   // the main bot
    BotFigures second;    // the simpler player
    BotFigures baseline;  // random swaps
    int designedWinRate = -1;  // per cent, -1 when the catalogue gives none

    [[nodiscard]] std::string json() const;
    // A list of LevelReport objects as JSON.
    [[nodiscard]] static std::string json(const std::vector<LevelReport>& reports);
};
