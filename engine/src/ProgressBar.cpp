/*
 * Draws the part of a sprite that matches a percentage. The setters only store values, and the
 * rectangle is worked out from them at each draw, so percentage, midpoint and change rate may be
 * set in any order.
 */
#include "engine/ProgressBar.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kFullPercentage = 100.0f;

// The shown interval of one axis of length `length`, in 0..length.
std::pair<float, float> shownSpan(float length, float midpoint, float rate, float fill) {
    // The midpoint is the fixed point the span grows from. Length 200, midpoint 0.5, rate 1 and
    // fill 0.25 give 75..125; rate 0 gives the whole length at any fill.
    const float m = std::clamp(midpoint, 0.0f, 1.0f);
    const float shown = 1.0f - std::clamp(rate, 0.0f, 1.0f) * (1.0f - fill);
    return {m * (1.0f - shown) * length, (m + (1.0f - m) * shown) * length};
}

}  // namespace

RefPtr<ProgressBar> ProgressBar::create(RefPtr<Sprite> sprite) {
    RefPtr<ProgressBar> bar(new ProgressBar());
    bar->setSprite(std::move(sprite));
    return bar;
}

RefPtr<ProgressBar> ProgressBar::create(TextureCache& textures, std::string_view picture) {
    return create(Sprite::create(textures, picture));
}

void ProgressBar::setSprite(RefPtr<Sprite> sprite) {
    m_sprite = std::move(sprite);
    // The size is copied here only, so a sprite resized later must be set again.
    setContentSize(m_sprite ? m_sprite->contentSize() : Size{});
}

void ProgressBar::setDirection(Direction direction) {
    // Overwrites any rate from setBarChangeRate(); the later call wins.
    m_changeRate = direction == Direction::Horizontal ? Vec2{1, 0} : Vec2{0, 1};
}

void ProgressBar::setMidpoint(Vec2 midpoint) {
    m_midpoint = midpoint;
}
void ProgressBar::setBarChangeRate(Vec2 rate) {
    m_changeRate = rate;
}

void ProgressBar::setPercentage(float percentage) {
    // shownSpan() relies on this clamp, as it does not limit the fill itself.
    m_percentage = std::clamp(percentage, 0.0f, kFullPercentage);
}

Rect ProgressBar::shownRect() const {
    const Size size = contentSize();
    const float fill = m_percentage / kFullPercentage;
    auto [x0, x1] = shownSpan(size.width, m_midpoint.x, m_changeRate.x, fill);
    auto [y0, y1] = shownSpan(size.height, m_midpoint.y, m_changeRate.y, fill);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                       Color3B color) {
    if (!m_sprite || opacity == 0) return;
    m_sprite->drawPart(renderer, world, shownRect(), Color4B{color, opacity});
}

}  // namespace engine
