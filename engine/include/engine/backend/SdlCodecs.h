#pragma once

namespace engine {

// Installs the SDL_image picture codec (PNG/JPG decoding, PNG writing) and the SDL_ttf font
// rasterizer. Needs no video subsystem, so headless runs use it too to learn picture and text
// sizes. Safe to call more than once; the codecs live until the program ends.
void installSdlCodecs();

}  // namespace engine
