/*
 * Checks the reader of text .fnt files against fixture files and short texts written in the tests.
 * A read gives either a font or an error text, so tests of good input assert the font before
 * looking into it, and the refusal rows compare the exact error. Input that is damaged but still
 * usable gives a font plus log lines, which LogCapture collects while the reader runs. Reads by
 * file name go through the shared FileUtils, whose root and search paths are set for the test and
 * put back afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/FileText.h"
#include "support/LogCapture.h"
#include "engine/BitmapFontData.h"
#include "engine/FileUtils.h"

namespace {

// The macro must expand to a string literal, since the path is joined to it by literal
// concatenation.
const std::string kFonts = FRUIT_FIXTURES_DIR "/readers/fonts/";

// Compares field by field, so a failure names the field that differs. The braces at the calls
// follow the order id, x, y, width, height, xOffset, yOffset, xAdvance, page: {65, 0, 0, 27, 28,
// -1, 7, 25, 1} is a 27 by 28 glyph on page 1.
void expectGlyph(const engine::BitmapFontData& font, std::uint32_t id,
                 const engine::BitmapFontGlyph& expected) {
    // The null check has to come first, because the lines below read through the pointer.
    const engine::BitmapFontGlyph* glyph = font.glyph(id);
    ASSERT_NE(glyph, nullptr) << "char " << id;
    EXPECT_EQ(glyph->id, id);
    EXPECT_EQ(glyph->x, expected.x);
    EXPECT_EQ(glyph->y, expected.y);
    EXPECT_EQ(glyph->width, expected.width);
    EXPECT_EQ(glyph->height, expected.height);
    EXPECT_EQ(glyph->xOffset, expected.xOffset);
    EXPECT_EQ(glyph->yOffset, expected.yOffset);
    EXPECT_EQ(glyph->xAdvance, expected.xAdvance);
    EXPECT_EQ(glyph->page, expected.page);
}

TEST(BitmapFont, ReadsBmfontTextWithTwoPages) {
    // The second argument is the folder put before the page names, so score_0.png becomes
    // fonts/score_0.png.
    const auto result = engine::readBitmapFont(readFile(kFonts + "bmfont_text.fnt"), "fonts");
    ASSERT_TRUE(result.font) << result.error;
    const engine::BitmapFontData& font = *result.font;
    EXPECT_EQ(font.face, "Arial Black");
    EXPECT_EQ(font.size, -32);
    EXPECT_EQ(font.lineHeight, 45);
    EXPECT_EQ(font.base, 35);
    EXPECT_EQ(font.scaleW, 128);
    EXPECT_EQ(font.scaleH, 64);
    EXPECT_EQ(font.pages, (std::vector<std::string>{"fonts/score_0.png", "fonts/score_1.png"}));
    EXPECT_EQ(font.glyphs.size(), 5u);
    expectGlyph(font, 32, {32, 0, 0, 0, 0, 0, 35, 9, 0});
    expectGlyph(font, 49, {49, 23, 0, 14, 28, 3, 7, 23, 0});
    expectGlyph(font, 65, {65, 0, 0, 27, 28, -1, 7, 25, 1});
    expectGlyph(font, 233, {233, 28, 0, 20, 35, 1, 1, 22, 1});
    EXPECT_EQ(font.glyph(66), nullptr);
    // The missing-character glyph is kept apart from the map: the file declares 6 characters, 5
    // are in `glyphs` and this is the sixth.
    ASSERT_TRUE(font.missingGlyph);
    EXPECT_EQ(font.missingGlyph->x, 100);
    // Kerning depends on the order of the pair: 65 then 32 gives -1, while 32 then 65 has no entry
    // and gives 0.
    EXPECT_EQ(font.kerning(49, 49), -3);
    EXPECT_EQ(font.kerning(65, 32), -1);
    EXPECT_EQ(font.kerning(32, 65), 0);
}

TEST(BitmapFont, ReadsHieroOutputAndResolvesPagesBesideTheFile) {
    auto& files = engine::FileUtils::instance();
    // FileUtils is one shared instance, so its settings are saved here and restored at the end for
    // the tests that follow.
    const auto savedRoot = files.resourceRoot();
    const auto savedPaths = files.searchPaths();
    files.setResourceRoot(FRUIT_FIXTURES_DIR);
    files.setSearchPaths({"readers"});

    const auto result = engine::readBitmapFontFile("fonts/hiero.fnt");
    ASSERT_TRUE(result.font) << result.error;
    const engine::BitmapFontData& font = *result.font;
    EXPECT_EQ(font.face, "DejaVu Sans");
    EXPECT_EQ(font.lineHeight, 30);
    ASSERT_EQ(font.pages.size(), 1u);
    // The font is found as root, then "readers", then fonts/hiero.fnt. Its page is resolved from
    // the folder of the font file and not from the root.
    EXPECT_EQ(font.pages[0], FRUIT_FIXTURES_DIR "/readers/fonts/pages/hiero.png");
    expectGlyph(font, 0, {0, 0, 0, 0, 0, -1, 0, 0, 0});
    expectGlyph(font, 86, {86, 2, 2, 18, 19, -1, 4, 16, 0});
    EXPECT_EQ(font.kerning(86, 32), -2);
    EXPECT_FALSE(font.missingGlyph);

    const auto missing = engine::readBitmapFontFile("fonts/none.fnt");
    EXPECT_FALSE(missing.font);
    // The error repeats the name as it was asked for, without the root or a search path.
    EXPECT_EQ(missing.error, "file not found: fonts/none.fnt");

    files.setResourceRoot(savedRoot);
    files.setSearchPaths(savedPaths);
}

TEST(BitmapFont, SkipsUnknownLinesAndFields) {
    LogCapture log;
    // The text starts with a UTF-8 byte order mark, and its quoted values hold an equals sign and
    // a space, which must not split them.
    const auto result = engine::readBitmapFont(
        "\xEF\xBB\xBFinfo face=\"a = b\" size=12 newfield=7\n"
        "common lineHeight=14 base=11 pages=1\n"
        "page id=0 file=\"my font.png\"\n"
        "\n"
        "glyphset name=x\n"
        "char id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7 page=0 letter=\"A\"\n"
        "char id=65 x=9\n");
    ASSERT_TRUE(result.font) << result.error;
    EXPECT_EQ(result.font->face, "a = b");
    EXPECT_EQ(result.font->pages[0], "my font.png");
    // The second line for character 65 replaces the whole glyph and is not merged with the first:
    // x is 9 and the fields it leaves out are 0.
    expectGlyph(*result.font, 65, {65, 9, 0, 0, 0, 0, 0, 0, 0});  // the later line wins
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "fnt: skipped unknown line 'glyphset' at line 5");
}

// A file cut short: the cut line is dropped (never half a glyph or a pair) and the count of
// characters read is held against the declared one.
struct CutFont {
    const char* label;
    std::string cutAfter;  // the file ends right after the first occurrence of this
    // Glyphs expected in the map, without the missing-character glyph, which the log's count of
    // characters read does include: 1 here goes with "2 read".
    std::size_t glyphs;
    std::vector<std::string> lines;
};

// GoogleTest finds this by the argument's type and prints the label instead of the whole row, so
// it must stay in the same namespace as the struct.
void PrintTo(const CutFont& row, std::ostream* os) {
    *os << row.label;
}

class BitmapFontCut : public testing::TestWithParam<CutFont> {};

TEST_P(BitmapFontCut, DropsTheCutLineAndCountsWhatItRead) {
    const std::string whole = readFile(kFonts + "bmfont_text.fnt");
    const std::size_t at = whole.find(GetParam().cutAfter);
    // Stops if the fixture no longer holds the text, since the cut position below is computed from
    // `at`.
    ASSERT_NE(at, std::string::npos);
    LogCapture log;
    const auto result = engine::readBitmapFont(whole.substr(0, at + GetParam().cutAfter.size()));
    ASSERT_TRUE(result.font) << result.error;
    EXPECT_EQ(result.font->glyphs.size(), GetParam().glyphs);
    // A glyph kept from a cut line could lack its advance and show 0 here; the fixture's own
    // glyphs all have a positive one.
    for (const auto& [id, glyph] : result.font->glyphs) EXPECT_GT(glyph.xAdvance, 0) << "char " << id;
    // The comparison counts as 1 or 0, so -3 is expected when all 5 glyphs were read and 0
    // otherwise. Kerning lines follow the characters, so the earlier cuts never reach this pair.
    EXPECT_EQ(result.font->kerning(49, 49), -3 * (GetParam().glyphs == 5));
    EXPECT_EQ(log.lines(), GetParam().lines);
}

// A cut exactly at the end of a line keeps that line, even with no line break after it, and
// reports the count alone. In the kerning row all characters were read, so the count is not
// reported. The labels become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, BitmapFontCut,
    testing::Values(
        CutFont{"inAField", "char id=48   x=0     y=0     wid", 1,
                {"fnt: line 8 is cut short (dropped)", "fnt: 6 characters declared, 2 read"}},
        CutFont{"beforeAValue", "yoffset=7     xadvance=", 1,
                {"fnt: line 8 is cut short (dropped)", "fnt: 6 characters declared, 2 read"}},
        CutFont{"atALineEnd", "xadvance=23    page=0  chnl=15", 2, {"fnt: 6 characters declared, 3 read"}},
        CutFont{"inAKerning", "kerning first=65  sec", 5, {"fnt: line 14 is cut short (dropped)"}}),
    [](const testing::TestParamInfo<CutFont>& info) { return info.param.label; });

struct BadFont {
    const char* label;
    std::string text;
    std::string error;
};

void PrintTo(const BadFont& row, std::ostream* os) {
    *os << row.label;
}

class BitmapFontRefuses : public testing::TestWithParam<BadFont> {};

TEST_P(BitmapFontRefuses, WithAnErrorText) {
    const auto result = engine::readBitmapFont(GetParam().text);
    EXPECT_FALSE(result.font);
    EXPECT_EQ(result.error, GetParam().error);
}

const std::string kHead = "common lineHeight=10 base=8 pages=1\npage id=0 file=\"a.png\"\n";

// The binary row gives its length of 7 because a plain literal would end at its first zero byte.
// In badNumber the last character is the letter O, so a number with trailing text is refused whole
// and not read as 1. 1114112 is 0x110000, one past the last Unicode code point. With pages=1 the
// only valid page id is 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, BitmapFontRefuses,
    testing::Values(
        BadFont{"empty", "", "empty file"}, BadFont{"blank", "\n\r\n  \n", "empty file"},
        BadFont{"binary", std::string("BMF\x03\x01\x00\x00", 7),
                "binary .fnt files are not supported (save as text)"},
        BadFont{"xml", "<?xml version=\"1.0\"?>\n<font/>",
                "XML .fnt files are not supported (save as text)"},
        BadFont{"garbage", "common lineHeight=1\n\x93\xfe{} x=1\n",
                "line 2: '\x93\xfe{}' does not start a font line"},
        BadFont{"noCommon", "info face=\"x\"\nchars count=0\n", "no 'common' line"},
        BadFont{"badNumber", kHead + "char id=65 x=1O y=0\n", "line 3: 'x' is not a number ('1O')"},
        BadFont{"hugeNumber", kHead + "char id=65 xadvance=99999999999\n",
                "line 3: 'xadvance' is not a number ('99999999999')"},
        BadFont{"openQuote", "info face=\"Arial size=3\n",
                "line 1: a quoted value has no closing quote"},
        BadFont{"charWithoutId", kHead + "char x=1\n", "line 3: char without an id"},
        BadFont{"notACharacter", kHead + "char id=1114112\n",
                "line 3: char id 1114112 is not a character"},
        BadFont{"negativeSize", kHead + "char id=65 width=-4\n",
                "line 3: char 65 has a negative size"},
        BadFont{"charOnMissingPage", kHead + "char id=65 page=1\n",
                "a char is on page 1, which the font does not have"},
        BadFont{"pageBeyondCount", kHead + "page id=1 file=\"b.png\"\n",
                "page 1 is beyond the 1 page(s) of the 'common' line"},
        BadFont{"pageMissing", "common lineHeight=10 base=8 pages=2\npage id=1 file=\"b.png\"\n",
                "page 0 has no 'page' line"},
        BadFont{"pageWithoutFile", "common lineHeight=10 pages=1\npage id=0\n",
                "line 2: page 0 names no file"},
        BadFont{"badPageCount", "common lineHeight=10 pages=-2\n", "line 1: bad page count '-2'"},
        BadFont{"kerningWithoutPair", kHead + "kerning first=65 amount=-1\n",
                "line 3: kerning needs 'first' and 'second' characters"}),
    [](const testing::TestParamInfo<BadFont>& info) { return info.param.label; });

}  // namespace
