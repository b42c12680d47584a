// The swap a step allows: the cell and its neighbour in the step's direction, in either order.
#include <gtest/gtest.h>

#include "scene/HelpInfo.h"

namespace {

// Checks the two questions a tutorial step answers about input: whether a swap between two cells
// is the taught one, and whether a point lies in a lit rectangle. A step is filled in by hand,
// without a running game, so the rules are tested on their own.
struct SwapCase {
    int dir;
    CellPos target;  // where the piece at (4, 3) moves
};

const SwapCase kSwaps[] = {
    {HelpInfo::kLeft, {4, 2}},
    {HelpInfo::kRight, {4, 4}},
    {HelpInfo::kUp, {5, 3}},  // row 0 is the bottom row: up is row + 1
    {HelpInfo::kDown, {3, 3}},
};

TEST(HelpInfoTest, AllowsOnlyTheTaughtPairInEitherOrder) {
    for (const SwapCase& c : kSwaps) {
        HelpInfo step;
        step.swapRow = 4;
        step.swapCol = 3;
        step.swapDir = c.dir;
        const CellPos from{4, 3};
        EXPECT_TRUE(step.isHelpOptOk(from, c.target)) << "dir " << c.dir;
        EXPECT_TRUE(step.isHelpOptOk(c.target, from)) << "dir " << c.dir;
        // The other three neighbours of (4, 3) must be refused, so a step cannot accept just any
        // adjacent cell.
        for (const SwapCase& other : kSwaps) {
            if (other.dir == c.dir) continue;
            EXPECT_FALSE(step.isHelpOptOk(from, other.target))
                << "dir " << c.dir << " with " << other.dir;
        }
    }
}

TEST(HelpInfoTest, AnUnknownDirectionAllowsNoRealSwap) {
    HelpInfo step;
    step.swapRow = 2;
    step.swapCol = 2;
    step.swapDir = 7;
    // With no known direction the target stays the cell itself, so no neighbour can match it.
    EXPECT_EQ(step.swapTarget(), (CellPos{2, 2}));
    for (const CellPos& neighbour : {CellPos{2, 1}, CellPos{2, 3}, CellPos{1, 2}, CellPos{3, 2}})
        EXPECT_FALSE(step.isHelpOptOk({2, 2}, neighbour));
}

TEST(HelpInfoTest, LitRectanglesIncludeTheirEdges) {
    HelpInfo step;
    step.lightRects = {{100, 200, 50, 40}, {300, 300, 10, 10}};
    // The first rectangle spans x 100 to 150 and y 200 to 240, both ends included; x = 151 is
    // already outside. (200, 250) falls between the two rectangles.
    EXPECT_TRUE(step.isInLightRect({100, 200}));
    EXPECT_TRUE(step.isInLightRect({150, 240}));
    EXPECT_TRUE(step.isInLightRect({305, 305}));
    EXPECT_FALSE(step.isInLightRect({151, 220}));
    EXPECT_FALSE(step.isInLightRect({200, 250}));
}

}  // namespace
