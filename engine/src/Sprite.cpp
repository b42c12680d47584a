/*
 * Draws a rectangle of a texture as two triangles. The ways of setting a picture end in
 * setTextureRect, which stores the region and makes the content size match it. At draw time, draw
 * hands the whole content box to drawPart, which moves the corners into world space and pairs each
 * with a texture coordinate from texCoordAt.
 */
#include "engine/Sprite.h"

#include "engine/TextureCache.h"

namespace engine {

RefPtr<Sprite> Sprite::create() {
    return RefPtr<Sprite>(new Sprite());
}

RefPtr<Sprite> Sprite::create(TextureCache& textures, std::string_view picture) {
    RefPtr<Sprite> sprite = create();
    sprite->setTexture(textures, picture);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    RefPtr<Sprite> sprite = create();
    sprite->setTexture(std::move(texture));
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture, const Rect& rect) {
    RefPtr<Sprite> sprite = create();
    // Stored directly, since setTexture would first select the whole picture as the rectangle.
    sprite->m_texture = std::move(texture);
    sprite->setTextureRect(rect);
    return sprite;
}

void Sprite::setTexture(TextureCache& textures, std::string_view picture) {
    setTexture(textures.addImage(picture));
}

void Sprite::setTexture(RefPtr<Texture> texture) {
    m_texture = std::move(texture);
    setTextureRect(m_texture ? Rect{{0, 0}, m_texture->contentSize()} : Rect{});
}

void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    setContentSize(rect.size);
}

// Needs a texture; drawPart returns early when there is none. For a 40x30 rectangle at (10, 20) in
// a 100x100 texture, local (0, 0) gives u = 10/100 = 0.1 and v = (20 + 30)/100 = 0.5, while local
// (0, 30) gives v = 0.2.
Vec2 Sprite::texCoordAt(Vec2 local) const {
    const Size size = m_textureRect.size;
    float nx = size.width > 0 ? local.x / size.width : 0;
    float ny = size.height > 0 ? local.y / size.height : 0;
    if (m_flipX) nx = 1 - nx;
    if (m_flipY) ny = 1 - ny;
    const Size pixels = m_texture->contentSize();
    // Content y grows upwards; picture rows grow downwards from the rectangle's top.
    return {(m_textureRect.minX() + nx * size.width) / pixels.width,
            (m_textureRect.minY() + (1 - ny) * size.height) / pixels.height};
}

void Sprite::drawPart(Renderer& renderer, const AffineTransform& world, const Rect& part,
                      Color4B color) const {
    if (!m_texture || m_texture->pixelsWide() <= 0 || m_texture->pixelsHigh() <= 0 || part.empty())
        return;
    const Vec2 local[4] = {{part.minX(), part.minY()},
                           {part.maxX(), part.minY()},
                           {part.maxX(), part.maxY()},
                           {part.minX(), part.maxY()}};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {world.apply(local[i]), color, texCoordAt(local[i])};
    // Both triangles share the diagonal from corner 0 to corner 2, so four vertices are enough.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(m_texture.get(), vertices, kIndices, m_blend);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                  Color3B color) {
    drawPart(renderer, world, {{0, 0}, contentSize()}, Color4B{color, opacity});
}

}  // namespace engine
