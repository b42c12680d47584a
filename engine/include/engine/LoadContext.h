#pragma once

#include "engine/Geometry.h"

namespace engine {

class TextureCache;

// What the readers hand the nodes they make, which are in no tree yet and so have no
// services: the texture cache their pictures come from and the design size a layer covers.
// Usually EngineServices::loadContext(); the cache must outlive the nodes made with it.
struct LoadContext {
    TextureCache& textures;
    Size designSize;
};

}  // namespace engine
