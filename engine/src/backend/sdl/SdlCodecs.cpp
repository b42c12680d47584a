#include "engine/backend/SdlCodecs.h"

#include "SdlFontRasterizer.h"
#include "SdlImageCodec.h"

namespace engine {

void installSdlCodecs() {
    // Function statics: made once, on first call, and kept until the program ends.
    static SdlImageCodec images;
    static SdlFontRasterizer fonts;
    ImageCodec::install(&images);
    FontRasterizer::install(&fonts);
}

}  // namespace engine
