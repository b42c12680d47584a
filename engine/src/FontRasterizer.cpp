/*
 * Holds one process-wide rasterizer pointer, which install replaces without deleting the previous
 * one.
 */
#include "engine/FontRasterizer.h"

namespace engine {
namespace {
FontRasterizer* g_rasterizer = nullptr;
}

void FontRasterizer::install(FontRasterizer* rasterizer) {
    g_rasterizer = rasterizer;
}
FontRasterizer* FontRasterizer::installed() {
    return g_rasterizer;
}

}  // namespace engine
