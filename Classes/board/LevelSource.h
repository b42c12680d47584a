#pragma once

#include <memory>
#include <optional>

#include "data/LevelInfo.h"
#include "engine/TiledMap.h"

// Where the play scene and the board take a level's rules and map from: the level catalogue
// and "mapdata/level_%d.tmx" normally, or a level given directly (the board driver's
// --map/--rules, small boards of tests) while an override is set.
class LevelSource final {
public:
    struct Override {
        LevelInfo rules;
        std::shared_ptr<const engine::TiledMap> map;
    };

    static constexpr const char* kMapPattern = "mapdata/level_%d.tmx";

    static void setOverride(std::optional<Override> level);
    [[nodiscard]] static bool hasOverride();

    // The rules of `level`: the override's, else the catalogue's.
    [[nodiscard]] static const LevelInfo& levelInfo(int level);
    // The map of `level`: the override's, else the level's map file; null (one log line)
    // when the file is missing or damaged.
    [[nodiscard]] static std::shared_ptr<const engine::TiledMap> loadMap(int level);
    [[nodiscard]] static std::string mapFileName(int level);
};
