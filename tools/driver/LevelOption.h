#pragma once

#include <string>
#include <utility>

#include "data/DataHandle.h"
#include "toolkit/Options.h"

// The `--level N` row of every program that plays or checks one catalogue level: N from 1 to
// DataHandle::kLevelCount into `level`. `help` says what the program does with the level.
[[nodiscard]] inline toolkit::Option levelOption(int& level, std::string help) {
    return {"--level", "N", std::move(help),
            toolkit::setNumber(level, 1, DataHandle::kLevelCount,
                               "a level number 1 to " + std::to_string(DataHandle::kLevelCount))};
}
