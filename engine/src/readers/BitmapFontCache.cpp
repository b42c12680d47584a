/*
 * Loads bitmap fonts on demand and shares each parsed font among its users, keyed by full path so
 * that different names for one file give the same object.
 */
#include "engine/BitmapFontCache.h"

#include "engine/BrokenFiles.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

BitmapFontCache& BitmapFontCache::instance() {
    static BitmapFontCache cache;
    return cache;
}

std::shared_ptr<const BitmapFontData> BitmapFontCache::font(std::string_view name) {
    const std::string path = FileUtils::instance().fullPathFor(name);
    if (auto found = m_fonts.find(path.empty() ? name : std::string_view(path));
        found != m_fonts.end())
        return found->second;
    FontReadResult result = readBitmapFontFile(name);
    if (!result.font) {
        BrokenFiles::instance().fellBack("bitmap font " + std::string(name) + ": " + result.error);
        return nullptr;
    }
    std::shared_ptr<const BitmapFontData> font = std::move(result.font);
    // Reading succeeds only with a non-empty path, so no entry has an empty key. Failures aren't
    // stored: the next request reads and reports again.
    m_fonts.emplace(path, font);
    return font;
}

}  // namespace engine
