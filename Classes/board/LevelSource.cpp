/*
 * Decides which rules and which map a level number stands for. Once a given level is set, it
 * answers for every number; otherwise the rules come from the catalogue and the map from its file.
 * readMap does the reading and checking, and refusal and loadMap only turn its result into a log
 * text or a plain pointer, so each call to either goes through the whole read again.
 */
#include "board/LevelSource.h"

#include <cstdio>

#include "board/LevelMapCheck.h"
#include "data/DataHandle.h"
#include "engine/Log.h"

std::optional<LevelSource::GivenLevel> LevelSource::s_given;

const LevelInfo& LevelSource::levelInfo(int level) {
    if (s_given) return s_given->rules;
    return DataHandle::getInstance()->getLevelInfo(level);
}

std::string LevelSource::mapFileName(int level) {
    char name[64];
    std::snprintf(name, sizeof name, kMapPattern, level);
    return name;
}

LevelSource::MapResult LevelSource::readMap(int level) {
    std::shared_ptr<const engine::TiledMap> map;
    std::string where;  // a given map's file is known only to who gave it
    if (s_given) {
        map = s_given->map;
    } else {
        where = mapFileName(level) + ": ";
        engine::MapReadResult read = engine::readTiledMapFile(mapFileName(level));
        if (!read.map) return {nullptr, read.error};  // names the file already
        map = std::move(read.map);
    }
    if (!map) return {nullptr, where + "no map"};
    // A given map goes through the same check as one from a file, but `where` is still empty for
    // it, so the error starts with the fault itself.
    if (std::string fault = LevelMapCheck::check(*map); !fault.empty()) return {nullptr, where + fault};
    return {std::move(map), {}};
}

std::string LevelSource::refusal(int level) {
    const MapResult result = readMap(level);
    if (result.map) return {};
    return "level " + std::to_string(level) + " cannot be played: " + result.error;
}

std::shared_ptr<const engine::TiledMap> LevelSource::loadMap(int level) {
    MapResult result = readMap(level);
    if (!result.map) engine::log::error("level map of level %d: %s", level, result.error.c_str());
    return std::move(result.map);
}
