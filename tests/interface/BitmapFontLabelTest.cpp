/*
 * Lays out text with a small bitmap font whose metrics are known and compares glyph rectangles,
 * line counts and label sizes with values worked out by hand. Coordinates start at the label's
 * lower left, so the last line has the lowest y. Fonts live in a shared cache, which the fixture
 * clears after each test.
 */
#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "engine/BitmapFontCache.h"
#include "engine/BitmapFontLabel.h"

using engine::BitmapFontLabel;
using engine::Rect;
using engine::TextAlignment;

namespace {

class BitmapFontLabelTest : public InterfaceTest {
protected:
    void TearDown() override {
        engine::BitmapFontCache::instance().clear();
        InterfaceTest::TearDown();
    }
};

// digits.fnt: line height 20; "A" 10x14 advance 11, "V" the same, kerning A,V -2; "1" 6x12 at
// x offset 2 advance 8; "0" 8x12 at x offset 1 advance 10; space advance 5; page 64 x 32.
TEST_F(BitmapFontLabelTest, PlacesGlyphsWithKerningFromTheLineTop) {
    auto label = BitmapFontLabel::create(textures(), "AV", "fonts/digits.fnt");
    ASSERT_NE(label->font(), nullptr);
    EXPECT_EQ(label->contentSize(), (engine::Size{20, 20}));  // 11 - 2 + 11
    const auto& glyphs = label->glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].rect, (Rect{0, 4, 10, 14}));  // top at 20 - y offset 2
    // The x of 9 is the advance of A, 11, less the kerning of 2. The y is 20 - 2 - 14 = 4.
    EXPECT_EQ(glyphs[1].rect, (Rect{9, 4, 10, 14}));
    // Texture coordinates are fractions of the page: V starts at pixel 32 of 64 and is 10 wide.
    EXPECT_EQ(glyphs[1].uv, (Rect{32.0f / 64, 0, 10.0f / 64, 14.0f / 32}));
    ASSERT_NE(glyphs[0].page, nullptr);
    EXPECT_EQ(glyphs[0].page->pixelsWide(), 64);
}

struct AlignRow {
    TextAlignment alignment;
    float secondLineX;  // of the "1" on the second line
};

class BitmapFontAlignment : public BitmapFontLabelTest,
                            public ::testing::WithParamInterface<AlignRow> {};

TEST_P(BitmapFontAlignment, AlignsShorterLinesWithinTheWidest) {
    auto label =
        BitmapFontLabel::create(textures(), "10\n1", "fonts/digits.fnt", GetParam().alignment);
    EXPECT_EQ(label->lineCount(), 2u);
    EXPECT_EQ(label->contentSize(), (engine::Size{18, 40}));  // "10": 8 + 10
    const auto& glyphs = label->glyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[2].rect, (Rect{GetParam().secondLineX + 2, 4, 6, 12}));
    EXPECT_EQ(glyphs[0].rect.origin.y, 24.0f);  // first line: top 40, y offset 4, height 12
}

INSTANTIATE_TEST_SUITE_P(Rows, BitmapFontAlignment,
                         ::testing::Values(AlignRow{TextAlignment::Left, 0},
                                           AlignRow{TextAlignment::Center, 5},
                                           AlignRow{TextAlignment::Right, 10}));

// The limit is inclusive: 18 + 5 + 18 = 41 stays on one line, while the third word would make 54.
// A maximum of 0 means no limit.
TEST_F(BitmapFontLabelTest, WrapsBetweenWordsAtTheMaximumWidth) {
    // "10 10 1": words of 18, 18 and 8 with blanks of 5; at most 41 wide.
    auto label =
        BitmapFontLabel::create(textures(), "10 10 1", "fonts/digits.fnt", TextAlignment::Left, 41);
    EXPECT_EQ(label->lineCount(), 2u);
    EXPECT_EQ(label->contentSize(), (engine::Size{41, 40}));
    label->setMaxLineWidth(10);  // every word alone, the too wide ones too
    EXPECT_EQ(label->lineCount(), 3u);
    label->setMaxLineWidth(0);
    EXPECT_EQ(label->lineCount(), 1u);
    EXPECT_EQ(label->contentSize(), (engine::Size{54, 20}));
}

// The literal is split because a hex escape takes in the hex digits that follow it, so \xFF and 1
// would run together. What is skipped adds no advance: 8 + 8 = 16.
TEST_F(BitmapFontLabelTest, SkipsCharactersTheFontLacksAndBadBytes) {
    auto label = BitmapFontLabel::create(textures(),
                                         "1\xC3\xA9x\xFF"
                                         "1",
                                         "fonts/digits.fnt");
    EXPECT_EQ(label->glyphs().size(), 2u);
    EXPECT_EQ(label->contentSize().width, 16.0f);
}

TEST_F(BitmapFontLabelTest, MissingFontLeavesAnEmptyLabelAndOneLine) {
    auto label = BitmapFontLabel::create(textures(), "10", "fonts/none.fnt");
    EXPECT_EQ(label->font(), nullptr);
    EXPECT_EQ(label->contentSize(), (engine::Size{0, 0}));
    EXPECT_EQ(linesWith({"bitmap font fonts/none.fnt", "file not found"}), 1);
    label->setString("01");  // still harmless
    EXPECT_TRUE(label->glyphs().empty());
}

TEST_F(BitmapFontLabelTest, FontsAreReadOnceAndShared) {
    auto first = BitmapFontLabel::create(textures(), "1", "fonts/digits.fnt");
    auto second = BitmapFontLabel::create(textures(), "0", "fonts/digits.fnt");
    EXPECT_EQ(first->font(), second->font());
    // Two lines at 25 make 50, where the font's own line height of 20 would give 40.
    second->setLineHeight(25);
    second->setString("0\n0");
    EXPECT_EQ(second->contentSize().height, 50.0f);
}

}  // namespace
