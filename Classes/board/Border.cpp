/*
 * Compares a board cell with its four neighbours in the outline map and turns the result into
 * drawn shapes. The side flags are filled first, the corner flags and line sizes are derived from
 * them, and only then do drawFrame and buildEffects read them, so that order has to stay. The
 * frame becomes a child of the piece, while the glow segments are only collected for the caller to
 * add.
 */
#include "board/Border.h"

#include "engine/Director.h"
#include "engine/DrawNode.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float kFrameWidth = 6.0f;
constexpr float kCornerSize = 9.0f;
constexpr engine::Color4B kFrameColour{250, 236, 196, 255};
constexpr engine::Color4B kGlowColour{255, 230, 90, 255};
constexpr float kGlowWidth = 10.0f;

// The bounds test comes first, so a neighbour beyond the edge, such as row 9 above row 8, counts
// as outside and the map is not read there.
bool inside(const int* map, int row, int col) {
    return ItemSp::isOnBoard(row, col) && map[ItemSp::cellIndex(row, col)] != 0;
}

}  // namespace

RefPtr<Border> Border::create(int row, int col, const int* outlineMap) {
    RefPtr<Border> border(new Border());
    if (!border->init(row, col, outlineMap)) return nullptr;
    return border;
}

// Fails only when the texture is missing, and create then returns null. A cell outside the shape
// still succeeds, with all flags false and no effects.
bool Border::init(int row, int col, const int* outlineMap) {
    setTexture(engine::Director::instance().textureCache(), kBaseSpriteFile);
    if (!texture()) return false;
    setCell(row, col);
    setPosition(getItemPosition());
    if (!inside(outlineMap, row, col)) return true;  // no frame for a cell outside the shape

    m_frame[SIDE_TOP] = !inside(outlineMap, row + 1, col);
    m_frame[SIDE_BOTTOM] = !inside(outlineMap, row - 1, col);
    m_frame[SIDE_LEFT] = !inside(outlineMap, row, col - 1);
    m_frame[SIDE_RIGHT] = !inside(outlineMap, row, col + 1);
    // Needs all four side flags. A cell framed only at the top and left gets one corner, so those
    // two sides have line size 1 and the others 0.
    m_corner[SHARP_TOP_LEFT] = m_frame[SIDE_TOP] && m_frame[SIDE_LEFT];
    m_corner[SHARP_TOP_RIGHT] = m_frame[SIDE_TOP] && m_frame[SIDE_RIGHT];
    m_corner[SHARP_BOTTOM_LEFT] = m_frame[SIDE_BOTTOM] && m_frame[SIDE_LEFT];
    m_corner[SHARP_BOTTOM_RIGHT] = m_frame[SIDE_BOTTOM] && m_frame[SIDE_RIGHT];
    // A horizontal side turns at an end where the vertical side there is framed too.
    m_lineSize[SIDE_TOP] = int{m_corner[SHARP_TOP_LEFT]} + int{m_corner[SHARP_TOP_RIGHT]};
    m_lineSize[SIDE_BOTTOM] = int{m_corner[SHARP_BOTTOM_LEFT]} + int{m_corner[SHARP_BOTTOM_RIGHT]};
    m_lineSize[SIDE_LEFT] = int{m_corner[SHARP_TOP_LEFT]} + int{m_corner[SHARP_BOTTOM_LEFT]};
    m_lineSize[SIDE_RIGHT] = int{m_corner[SHARP_TOP_RIGHT]} + int{m_corner[SHARP_BOTTOM_RIGHT]};
    drawFrame();
    buildEffects();
    return true;
}

void Border::drawFrame() {
    const float s = kCellSize;
    RefPtr<engine::DrawNode> frame = engine::DrawNode::create();
    // Each side is drawn just outside the cell, so that the pieces are not covered.
    const float h = kFrameWidth * 0.5f;
    // The centre line is shifted out by half the width: 6 wide and centred on s + 3, the top side
    // covers s to s + 6.
    if (m_frame[SIDE_TOP]) frame->drawSegment({0, s + h}, {s, s + h}, kFrameWidth, kFrameColour);
    if (m_frame[SIDE_BOTTOM]) frame->drawSegment({0, -h}, {s, -h}, kFrameWidth, kFrameColour);
    if (m_frame[SIDE_LEFT]) frame->drawSegment({-h, 0}, {-h, s}, kFrameWidth, kFrameColour);
    if (m_frame[SIDE_RIGHT]) frame->drawSegment({s + h, 0}, {s + h, s}, kFrameWidth, kFrameColour);
    // Indexed by SharpPos, so the order here must follow that enum's values.
    const Vec2 corners[4] = {{0, s}, {s, s}, {0, 0}, {s, 0}};
    for (int c = 0; c < 4; ++c) {
        if (!m_corner[c]) continue;
        const Vec2 at = corners[c];
        // Each square grows away from the cell: the top-left one spans -9 to 0 across and s to s +
        // 9 upwards.
        const float dx = (c == SHARP_TOP_LEFT || c == SHARP_BOTTOM_LEFT) ? -kCornerSize : 0.0f;
        const float dy = (c == SHARP_TOP_LEFT || c == SHARP_TOP_RIGHT) ? 0.0f : -kCornerSize;
        frame->drawSolidRect({at.x + dx, at.y + dy}, {at.x + dx + kCornerSize, at.y + dy + kCornerSize},
                             kFrameColour);
    }
    addChild(frame);
}

void Border::buildEffects() {
    const float s = kCellSize;
    // The glows are not children of this piece, so they are placed by the cell's lower-left
    // corner, in the same space as getItemPosition.
    const Vec2 origin = getItemPosition() - Vec2{s * 0.5f, s * 0.5f};
    for (int side = 0; side < 4; ++side) {
        if (!m_frame[side]) continue;
        RefPtr<engine::DrawNode> glow = engine::DrawNode::create();
        Vec2 from;
        Vec2 to;
        switch (side) {
            case SIDE_TOP:
                from = {0, s};
                to = {s, s};
                break;
            case SIDE_BOTTOM:
                from = {0, 0};
                to = {s, 0};
                break;
            case SIDE_LEFT:
                from = {0, 0};
                to = {0, s};
                break;
            default:
                from = {s, 0};
                to = {s, s};
                break;
        }
        glow->drawSegment(from, to, kGlowWidth, kGlowColour);
        glow->setPosition(origin);
        glow->setOpacity(90);
        m_effects.push_back(glow);
    }
}
