#pragma once

#include <optional>

#include "data/GameDefine.h"

// The game's price list, in gems, and what each purchase gives. The lives shop, the booster
// tray and the out-of-moves offer buy at these prices through DataHandle
// (spendGemsToBuyEnergy, spendGemsToBuyTool, spendGems); nothing else may name a price.
namespace price {

inline constexpr int kOneLife = 200;  // lives shop
inline constexpr int kOneLifeCount = 1;
inline constexpr int kRefill = 500;  // lives shop; the lives are capped at 5
inline constexpr int kRefillCount = 5;

// Uses of a booster bought at once from the tray.
inline constexpr int kToolUses = 3;

inline constexpr int kExtraMoves = 500;  // out-of-moves offer
inline constexpr int kExtraMovesCount = 5;  // on a move-limited level
inline constexpr int kExtraSeconds = 15;  // on a time-limited level

// Price of kToolUses more uses of a booster. Only boosters 1 to 4 have a tray button and a
// price; booster 5 (and any other number) has none.
[[nodiscard]] constexpr std::optional<int> tool(ToolType type) {
    switch (type) {
        case TOOL_HIT:
            return 500;
        case TOOL_ROW:
            return 1000;
        case TOOL_VALUE:
            return 1500;
        case TOOL_COLOR:
            return 2000;
        default:
            return std::nullopt;
    }
}

}  // namespace price
