#pragma once

#include <string_view>

#include "engine/Sprite.h"

namespace engine {

// A bar fill: a sprite shown partly, growing from a midpoint as the percentage rises.
//
// Along each axis the shown part covers the fraction 1 - rate * (1 - p) of the sprite, where
// p is percentage / 100 and rate that axis's change rate (0: always whole, 1: grows fully),
// placed so that it grows out of the midpoint: [m * (1 - f), m + (1 - m) * f] with m the
// midpoint's coordinate (0 grows from the left or bottom edge, 1 from the right or top).
// The picture is cut, not squeezed: texture coordinates follow the shown part exactly.
//
// The content size is the sprite's, taken when the sprite is set; the sprite's own position, scale
// and rotation are not used, its texture rectangle, flips and blend mode are. Colour and opacity
// are this node's.
class ProgressBar : public Node {
public:
    enum class Direction { Horizontal, Vertical };

    // A horizontal bar growing from the left, at 0 %.
    static RefPtr<ProgressBar> create(RefPtr<Sprite> sprite);
    // The picture from `textures`.
    static RefPtr<ProgressBar> create(TextureCache& textures, std::string_view picture);

    void setSprite(RefPtr<Sprite> sprite);
    [[nodiscard]] Sprite* sprite() const { return m_sprite.get(); }

    // Sets the change rate to (1, 0) or (0, 1); the midpoint stays.
    void setDirection(Direction direction);
    [[nodiscard]] Vec2 midpoint() const { return m_midpoint; }
    void setMidpoint(Vec2 midpoint);
    [[nodiscard]] Vec2 barChangeRate() const { return m_changeRate; }
    void setBarChangeRate(Vec2 rate);
    // Clamped to 0..100.
    [[nodiscard]] float percentage() const { return m_percentage; }
    void setPercentage(float percentage);

    // The part of the content rectangle shown at the current percentage.
    [[nodiscard]] Rect shownRect() const;

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    ProgressBar() = default;

private:
    RefPtr<Sprite> m_sprite;
    Vec2 m_midpoint{0, 0};
    Vec2 m_changeRate{1, 0};
    float m_percentage = 0;
};

}  // namespace engine
