#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/LevelInfo.h"
#include "engine/TiledMap.h"

class BoardDriver;

// Where the play scene and the board take a level's rules and map from: the level catalogue
// and "mapdata/level_%d.tmx". The board driver of the tools (a map and rules given on its
// command line, the small boards of tests) puts a level of its own in their place; the game
// never does.
class LevelSource final {
public:
    static constexpr const char* kMapPattern = "mapdata/level_%d.tmx";

    // The rules of `level`: the given level's, else the catalogue's.
    [[nodiscard]] static const LevelInfo& levelInfo(int level);
    // The map of `level`: the given level's, else the level's map file; null (one log line)
    // when the file is missing or damaged.
    [[nodiscard]] static std::shared_ptr<const engine::TiledMap> loadMap(int level);
    [[nodiscard]] static std::string mapFileName(int level);

private:
    struct GivenLevel {
        LevelInfo rules;
        std::shared_ptr<const engine::TiledMap> map;
    };
    static std::optional<GivenLevel> s_given;
    friend class BoardDriver;
};
