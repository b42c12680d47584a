/*
 * Compares labels, the installed font rasterizer and the text widget with what SDL_ttf itself
 * reports for the same font and size. The fixture opens its own font handle as the yardstick, so
 * expected sizes are measured at run time instead of written down. The tests go from measuring and
 * line breaking through rendered pictures and a missing font to the quads of a drawn frame. The
 * fallback font is static state shared by labels, so the test that sets it clears it again.
 */
#include <SDL_ttf.h>

#include "NodesFixture.h"
#include "engine/FontRasterizer.h"
#include "engine/Label.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Installed by scripts/setup (fonts-dejavu-core).
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Used for both the labels and the yardstick font; the widths agree only while the two sizes are
// the same.
constexpr int kPoints = 24;

// What SDL_ttf itself says of one line, as an independent measure.
struct TtfOracle {
    TtfOracle() {
        // Initializes the library only if nobody has yet, since SDL_ttf counts its
        // initializations. The destructor closes the font and leaves the library running.
        if (TTF_WasInit() == 0) TTF_Init();
        font = TTF_OpenFont(kFont, kPoints);
    }
    ~TtfOracle() {
        if (font) TTF_CloseFont(font);
    }
    // Needs an open font. It measures a single line, so text with breaks has to be passed line by
    // line.
    [[nodiscard]] int width(const char* text) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text, &w, &h);
        return w;
    }
    TTF_Font* font = nullptr;
};

}  // namespace

class LabelTest : public NodesTest {
protected:
    TtfOracle ttf;
};

TEST_F(LabelTest, OneLineIsAsWideAsTheFontSaysAndOneFontHeightHigh) {
    ASSERT_NE(ttf.font, nullptr) << "the test font is missing: " << kFont;
    RefPtr<Label> label = Label::create("Level 12", kFont, kPoints);
    EXPECT_EQ(label->contentSize(), Size(static_cast<float>(ttf.width("Level 12")),
                                         static_cast<float>(TTF_FontHeight(ttf.font))));
    label->setString("Level 120");
    EXPECT_EQ(label->contentSize().width, static_cast<float>(ttf.width("Level 120")));
    // Empty text collapses to zero in both directions rather than keeping the height of one line.
    label->setString("");
    EXPECT_EQ(label->contentSize(), Size(0, 0));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(LabelTest, NewlinesAndDimensionsBreakLines) {
    ASSERT_NE(ttf.font, nullptr);
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(ttf.font));
    const float height = static_cast<float>(TTF_FontHeight(ttf.font));

    RefPtr<Label> twoLines = Label::create("Anna\n Send you a heart!", kFont, kPoints);
    // The last line counts with its full height and the earlier ones with the line skip, so n
    // lines take (n - 1) * skip + height.
    EXPECT_EQ(twoLines->contentSize().height, lineSkip + height);
    // The widest line sets the width, and its leading space counts.
    EXPECT_EQ(twoLines->contentSize().width, static_cast<float>(ttf.width(" Send you a heart!")));

    // Words move to the next line rather than pass the width; the box keeps its width.
    RefPtr<Label> wrapped = Label::create("one two three four five six", kFont, kPoints);
    // A height of 0 leaves the height free to grow with the lines, while the width becomes the
    // wrapping limit.
    wrapped->setDimensions({150, 0});
    EXPECT_EQ(wrapped->contentSize().width, 150);
    EXPECT_LE(wrapped->textSize().width, 150);
    // Solves the height formula for the number of lines. A result that is not whole would mean the
    // box holds something besides complete lines.
    const float lines = (wrapped->contentSize().height - height) / lineSkip + 1;
    EXPECT_GE(lines, 2);
    EXPECT_EQ(lines, std::floor(lines));

    wrapped->setDimensions({150, 200});
    EXPECT_EQ(wrapped->contentSize(), Size(150, 200));
}

TEST_F(LabelTest, RenderedPicturesAreTheMeasuredSizeAndWhite) {
    FontRasterizer* rasterizer = FontRasterizer::installed();
    ASSERT_NE(rasterizer, nullptr);
    TextLayout layout;
    layout.pointSize = kPoints;
    layout.maxWidth = 120;
    layout.alignment = TextAlignment::Center;
    // The texts cover one short line, one that has to wrap at 120, and explicit breaks.
    for (const char* text : {"Hi", "a rather long line of words", "x\ny\nz"}) {
        SCOPED_TRACE(text);
        auto size = rasterizer->measure(kFont, text, layout);
        auto image = rasterizer->renderText(kFont, text, layout);
        // Either result can be absent, so both are checked before the comparisons dereference
        // them.
        ASSERT_TRUE(size && image);
        EXPECT_EQ(static_cast<float>(image->width), size->width);
        EXPECT_EQ(static_cast<float>(image->height), size->height);
        bool anyInk = false;
        for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
            // The glyph shapes live in the alpha channel. The colour stays white even in clear
            // pixels, so that multiplying by a tint gives exactly the tint.
            ASSERT_EQ(image->rgba[i], 255);
            anyInk = anyInk || image->rgba[i + 3] > 0;
        }
        EXPECT_TRUE(anyInk);
    }
    layout.outline = 2;
    auto outlined = rasterizer->measure(kFont, "Hi", layout);
    auto plain =
        rasterizer->measure(kFont, "Hi", TextLayout{kPoints, 120, TextAlignment::Center, 0});
    // An outline of 2 widens the picture on both sides, hence 2 * 2 = 4.
    EXPECT_EQ(outlined->width, plain->width + 4);
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelAndOneLineOrTheFallback) {
    RefPtr<Label> label = Label::create("Play", "fonts/none.ttf", kPoints);
    EXPECT_EQ(label->contentSize(), Size(0, 0));
    // The missing file is reported once, with its path, and the label stays usable: it can join
    // the scene and draws nothing.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("fonts/none.ttf"), std::string::npos);
    scene().addChild(label);
    EXPECT_TRUE(drawFrame().batches.empty());

    Label::setFallbackFont(kFont);
    RefPtr<Label> fallback = Label::create("Play", "fonts/none.ttf", kPoints);
    // Cleared right after the label is made so that other tests do not inherit it. The width
    // checked next shows that the label keeps the fallback it was created with.
    Label::setFallbackFont({});
    EXPECT_EQ(fallback->contentSize().width, static_cast<float>(ttf.width("Play")));
    // Falling back does not silence the report: the second label adds its own line.
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(LabelTest, DrawsTintedTextInsideItsBoxAndAnOutlineBeneath) {
    RefPtr<Label> label = Label::create("Go", kFont, kPoints);
    label->setDimensions({200, 100});
    label->setAlignment(TextAlignment::Right);
    label->setVerticalAlignment(VerticalTextAlignment::Bottom);
    label->setAnchorPoint({0, 0});
    label->setColor({255, 200, 0});
    label->enableOutline({0, 0, 0, 255}, 2);
    scene().addChild(label);

    const auto& batches = drawFrame().batches;
    // The outline and the fill are separate batches, and the outline comes first so that the fill
    // covers it.
    ASSERT_EQ(batches.size(), 2u);
    const Size text = label->textSize();
    const auto& outline = batches[0].vertices;
    const auto& fill = batches[1].vertices;
    EXPECT_EQ(fill[0].color, (Color4B{255, 200, 0, 255}));
    EXPECT_EQ(outline[0].color, (Color4B{0, 0, 0, 255}));
    EXPECT_FLOAT_EQ(fill[1].position.x, 200);  // right-aligned
    EXPECT_FLOAT_EQ(fill[0].position.x, 200 - text.width);
    EXPECT_FLOAT_EQ(fill[0].position.y, 0);  // bottom-aligned
    // The outline picture is larger by 2 on every side, so it starts 2 further left and, at the
    // opposite corner, ends 2 higher than the fill.
    EXPECT_FLOAT_EQ(outline[0].position.x, fill[0].position.x - 2);
    EXPECT_FLOAT_EQ(outline[2].position.y, fill[2].position.y + 2);
}

TEST_F(LabelTest, TextWidgetTakesItsLabelsSize) {
    RefPtr<ui::Text> text = ui::Text::create("Tom", kFont, kPoints);
    EXPECT_EQ(text->contentSize(), text->label()->contentSize());
    EXPECT_GT(text->contentSize().width, 0);
    text->setString("Tom\n Send you a heart!");
    EXPECT_EQ(text->string(), "Tom\n Send you a heart!");
    // Checked again after the text changed: the widget has to take over its label's new size, not
    // just the one from creation.
    EXPECT_EQ(text->contentSize(), text->label()->contentSize());
    EXPECT_FALSE(text->isTouchEnabled());
}
