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
    struct MapResult {
        std::shared_ptr<const engine::TiledMap> map;  // null when the map cannot be played
        std::string error;  // names the file (not a given map's) and the line, layer or cell
    };
    // The map of `level`, read and checked by LevelMapCheck: the given level's, else the
    // level's map file. What opens a level asks this first and refuses a level without a map.
    [[nodiscard]] static MapResult readMap(int level);
    // "level N cannot be played: <readMap's error>", or "" when the level's map can be played:
    // the line what opens a level logs when it refuses.
    [[nodiscard]] static std::string refusal(int level);
    // readMap's map; null (one log line) when it cannot be played.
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
