/*
 * Holds a picture's pixels with its size, key and a coverage class worked out once at
 * construction, and can refill empty pixels from a source callback.
 */
#include "engine/Texture.h"

#include "engine/Log.h"

namespace engine {
namespace {

// Looks at alpha bytes alone and stops once the answer is Mixed. Alphas 0, 0 give Transparent and
// 255, 255 give Opaque; a single 128 is shown but not opaque, so it gives Mixed.
Coverage coverageOf(const Image& image) {
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return Coverage::Mixed;
    bool anyShown = false, allOpaque = true;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        const std::uint8_t alpha = image.rgba[i];
        anyShown = anyShown || alpha != 0;
        allOpaque = allOpaque && alpha == 255;
        if (anyShown && !allOpaque) return Coverage::Mixed;
    }
    return anyShown ? Coverage::Opaque : Coverage::Transparent;
}

}  // namespace

// Members initialise in the order the class declares them, so m_image, which moves from image,
// must be declared after those that read it.
Texture::Texture(Image image, std::string key)
    : m_width(image.width), m_height(image.height), m_coverage(coverageOf(image)), m_key(std::move(key)), m_image(std::move(image)) {}

RefPtr<Texture> Texture::create(Image image, std::string key) {
    return RefPtr<Texture>(new Texture(std::move(image), std::move(key)));
}

bool Texture::restoreImage() {
    if (!m_image.empty()) return true;
    if (!m_source) return false;
    std::optional<Image> image = m_source();
    // Same size or nothing: nodes have laid themselves out by the first picture.
    if (!image || image->width != m_width || image->height != m_height) {
        log::error("picture %s cannot be made again", m_key.empty() ? "(generated)" : m_key.c_str());
        return false;
    }
    m_image = std::move(*image);
    return true;
}

}  // namespace engine
