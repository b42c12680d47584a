#include "engine/Texture.h"

namespace engine {

Texture::Texture(Image image, std::string key)
    : m_width(image.width), m_height(image.height), m_key(std::move(key)), m_image(std::move(image)) {}

RefPtr<Texture> Texture::create(Image image, std::string key) {
    return RefPtr<Texture>(new Texture(std::move(image), std::move(key)));
}

}  // namespace engine
