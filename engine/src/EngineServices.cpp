/*
 * Defines construction and destruction where TextureCache, held by unique_ptr, is complete.
 */
#include "engine/EngineServices.h"

#include "engine/TextureCache.h"

namespace engine {

EngineServices::EngineServices() : m_textures(std::make_unique<TextureCache>()) {}

EngineServices::~EngineServices() = default;

}  // namespace engine
