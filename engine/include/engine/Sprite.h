#pragma once

#include <string_view>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

class TextureCache;

// A picture, or a part of one, drawn as one quad. The content size is the size of the texture
// rectangle. A sprite whose picture is missing is empty: content size 0, draws nothing (the
// texture cache logs the one line naming the picture).
class Sprite : public Node {
public:
    static RefPtr<Sprite> create();
    // The picture is looked up in `textures` (the cache of the services that will run it).
    static RefPtr<Sprite> create(TextureCache& textures, std::string_view picture);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
    // `rect` as for setTextureRect.
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture, const Rect& rect);

    // Shows the whole picture, looked up in `textures`; a missing one leaves the sprite empty.
    void setTexture(TextureCache& textures, std::string_view picture);
    void setTexture(RefPtr<Texture> texture);
    // The sprite keeps a reference to its texture, so the picture lives as long as it shows.
    [[nodiscard]] Texture* texture() const { return m_texture.get(); }

    // The part of the picture shown, in the picture's pixels with the origin at its top-left
    // corner and y down (as atlas and bitmap-font files give it). Sets the content size.
    void setTextureRect(const Rect& rect);
    [[nodiscard]] const Rect& textureRect() const { return m_textureRect; }

    [[nodiscard]] bool isFlippedX() const { return m_flipX; }
    [[nodiscard]] bool isFlippedY() const { return m_flipY; }
    void setFlippedX(bool flip) { m_flipX = flip; }
    void setFlippedY(bool flip) { m_flipY = flip; }

    [[nodiscard]] BlendMode blendMode() const { return m_blend; }
    void setBlendMode(BlendMode blend) { m_blend = blend; }

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

    // Draws the part of this sprite's picture that covers `part` (a rectangle in the sprite's
    // content space), with this sprite's texture rectangle, flips and blend mode, transformed
    // by `world`. Bar fills draw their sprite this way.
    void drawPart(Renderer& renderer, const AffineTransform& world, const Rect& part,
                  Color4B color) const;

protected:
    Sprite() = default;

private:
    // The picture coordinate (0..1, v down) of a point of the content space.
    [[nodiscard]] Vec2 texCoordAt(Vec2 local) const;

    RefPtr<Texture> m_texture;
    Rect m_textureRect;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Alpha;
};

}  // namespace engine
