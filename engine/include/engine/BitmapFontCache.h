#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/BitmapFontData.h"

namespace engine {

// Bitmap fonts read once and shared by every label that uses them, by full path. Engine
// thread only.
class BitmapFontCache {
public:
    static BitmapFontCache& instance();

    // The font of the .fnt file `name` (found through FileUtils), read on first use; null,
    // with one error line naming the file, when it is missing or damaged (asked again, it is
    // read again).
    [[nodiscard]] std::shared_ptr<const BitmapFontData> font(std::string_view name);
    // Labels keep the fonts they use; this only drops the cache's share.
    void clear() { m_fonts.clear(); }

private:
    std::map<std::string, std::shared_ptr<const BitmapFontData>, std::less<>> m_fonts;
};

}  // namespace engine
