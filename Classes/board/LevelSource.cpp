#include "board/LevelSource.h"

#include <cstdio>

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

std::shared_ptr<const engine::TiledMap> LevelSource::loadMap(int level) {
    if (s_given) return s_given->map;
    engine::MapReadResult result = engine::readTiledMapFile(mapFileName(level));
    if (!result.map) {
        engine::log::error("level map of level %d: %s", level, result.error.c_str());
        return nullptr;
    }
    return std::shared_ptr<const engine::TiledMap>(std::move(result.map));
}
