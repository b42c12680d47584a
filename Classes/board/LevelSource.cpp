#include "board/LevelSource.h"

#include <cstdio>

#include "data/DataHandle.h"
#include "engine/Log.h"

namespace {

std::optional<LevelSource::Override>& overrideSlot() {
    static std::optional<LevelSource::Override> slot;
    return slot;
}

}  // namespace

void LevelSource::setOverride(std::optional<Override> level) { overrideSlot() = std::move(level); }

bool LevelSource::hasOverride() { return overrideSlot().has_value(); }

const LevelInfo& LevelSource::levelInfo(int level) {
    if (overrideSlot()) return overrideSlot()->rules;
    return DataHandle::getInstance()->getLevelInfo(level);
}

std::string LevelSource::mapFileName(int level) {
    char name[64];
    std::snprintf(name, sizeof name, kMapPattern, level);
    return name;
}

std::shared_ptr<const engine::TiledMap> LevelSource::loadMap(int level) {
    if (overrideSlot()) return overrideSlot()->map;
    engine::MapReadResult result = engine::readTiledMapFile(mapFileName(level));
    if (!result.map) {
        engine::log::error("level map of level %d: %s", level, result.error.c_str());
        return nullptr;
    }
    return std::shared_ptr<const engine::TiledMap>(std::move(result.map));
}
