#pragma once

#include <vector>

#include "board/ItemSp.h"

// The outline piece of one board cell (item class 0): the frame along those of its sides
// whose neighbouring cell is outside the board shape, with corners where the frame turns, and
// its share of the outline's highlight effect.
class Border : public ItemSp {
public:
    using SharpPos = ::SharpPos;
    using LineSize = ::LineSize;

    // Sides of a cell, for the frame.
    enum Side { SIDE_TOP = 0, SIDE_BOTTOM = 1, SIDE_LEFT = 2, SIDE_RIGHT = 3 };

    // `outlineMap` holds the 72 tile ids of the shape, index row * 8 + column (0 = outside).
    static engine::RefPtr<Border> create(int row, int col, const int* outlineMap);

    // The highlight effect nodes of this cell; the caller adds them (retained here as well).
    [[nodiscard]] const std::vector<engine::RefPtr<engine::Node>>& getEffects() const { return m_effects; }

    // Whether the frame runs along a side.
    [[nodiscard]] bool hasFrame(Side side) const { return m_frame[side]; }
    // The length class of a framed side: 0 runs on straight into the neighbours' frame at both
    // ends, 1 turns at one end, 2 turns at both.
    [[nodiscard]] int lineSize(Side side) const { return m_lineSize[side]; }
    // Whether the frame turns at a corner (both sides meeting there are framed).
    [[nodiscard]] bool hasCorner(SharpPos corner) const { return m_corner[corner]; }

protected:
    Border() : ItemSp(kItemClassNone) {}

private:
    bool init(int row, int col, const int* outlineMap);
    void drawFrame();
    void buildEffects();

    bool m_frame[4] = {false, false, false, false};
    int m_lineSize[4] = {0, 0, 0, 0};
    bool m_corner[4] = {false, false, false, false};
    std::vector<engine::RefPtr<engine::Node>> m_effects;
};
