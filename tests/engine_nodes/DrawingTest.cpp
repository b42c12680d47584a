// What reaches the backend (nothing that cannot show) and what the SDL renderer makes of it:
// batches keep the draw order, opaque pictures drawn without blending look as blended ones.
#include <cstdlib>
#include <memory>

#include "NodesFixture.h"
#include "engine/ClippingNode.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/backend/SdlBackend.h"

using engine::Color4B;
using engine::Coverage;
using engine::RefPtr;
using engine::Sprite;
using engine::Texture;

namespace {

RefPtr<Texture> solidPicture(Color4B color, int side = 8) {
    engine::Image image{side, side, {}};
    // Each pass appends one pixel of four bytes in the order red, green, blue, alpha, so the
    // buffer ends at side * side * 4 bytes.
    for (int i = 0; i < side * side; ++i) image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
    return Texture::create(std::move(image));
}

TEST(TextureCoverageTest, IsFoundFromThePixels) {
    EXPECT_EQ(solidPicture({0, 0, 0, 0})->coverage(), Coverage::Transparent);
    EXPECT_EQ(solidPicture({10, 20, 30, 255})->coverage(), Coverage::Opaque);
    EXPECT_EQ(solidPicture({10, 20, 30, 128})->coverage(), Coverage::Mixed);
    // One opaque and one fully clear pixel: a single exception is enough to leave both uniform
    // classes.
    engine::Image oneClearPixel{2, 1, {9, 9, 9, 255, 9, 9, 9, 0}};
    EXPECT_EQ(Texture::create(oneClearPixel)->coverage(), Coverage::Mixed);
    // Without pixels, both "all clear" and "all opaque" would hold trivially, so the empty image
    // is pinned to Mixed.
    EXPECT_EQ(Texture::create(engine::Image{})->coverage(), Coverage::Mixed);
}

struct CullCase {
    const char* name;
    Color4B pixel;
    std::uint8_t opacity;
    engine::Vec2 position;  // of the 100 x 100 sprite's centre, in design space (800 x 1280)
    bool drawn;
};

class CullingTest : public NodesTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CullingTest, OnlyWhatCanShowReachesTheBackend) {
    const CullCase& c = GetParam();
    RefPtr<Sprite> sprite = Sprite::createWithTexture(solidPicture(c.pixel, 100));
    sprite->setPosition(c.position);
    sprite->setOpacity(c.opacity);
    scene().addChild(sprite);
    // The fixture's renderer records batches, so a count of zero means the sprite was dropped
    // before the backend saw it.
    EXPECT_EQ(drawFrame().batches.size(), c.drawn ? 1u : 0u);
}

// The sprite reaches 50 from its centre. At x = -60 it ends at -10, out of view; at -40 it ends at
// 10 and shows. Likewise y = 1340 starts at 1290, above the 1280 edge, while 1320 starts at 1270.
// Opacity 1 still draws: only exact zero is skipped.
INSTANTIATE_TEST_SUITE_P(
    Sprites, CullingTest,
    ::testing::Values(CullCase{"Opaque", {200, 0, 0, 255}, 255, {400, 640}, true},
                      CullCase{"HalfClear", {200, 0, 0, 128}, 255, {400, 640}, true},
                      CullCase{"ClearPicture", {200, 0, 0, 0}, 255, {400, 640}, false},
                      CullCase{"OpacityZero", {200, 0, 0, 255}, 0, {400, 640}, false},
                      CullCase{"OpacityOne", {200, 0, 0, 255}, 1, {400, 640}, true},
                      CullCase{"LeftOfView", {200, 0, 0, 255}, 255, {-60, 640}, false},
                      CullCase{"AboveView", {200, 0, 0, 255}, 255, {400, 1340}, false},
                      CullCase{"OverTheLeftEdge", {200, 0, 0, 255}, 255, {-40, 640}, true},
                      CullCase{"OverTheTopEdge", {200, 0, 0, 255}, 255, {400, 1320}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodesTest, AClearParentStillDrawsItsChildren) {
    // Opacity does not cascade from a plain node: its child shows.
    RefPtr<Sprite> parent = Sprite::createWithTexture(solidPicture({0, 0, 0, 0}, 100));
    parent->setPosition(400, 640);
    // The parent is invisible twice over, by its clear picture and by its opacity, so the one
    // batch expected must be the child's.
    parent->setOpacity(0);
    parent->addChild(Sprite::createWithTexture(solidPicture({0, 200, 0, 255}, 10)));
    scene().addChild(parent);
    ASSERT_EQ(drawFrame().batches.size(), 1u);
    // Full alpha in the vertices shows that the parent's zero was not multiplied in.
    EXPECT_EQ(renderer.batches[0].vertices[0].color.a, 255);
}

TEST_F(NodesTest, ASpriteOutsideItsClipRectangleIsNotDrawn) {
    auto clip = engine::ClippingNode::create();
    auto stencil = engine::LayerColor::create({255, 255, 255, 255}, 100, 100);
    clip->setStencil(stencil);
    RefPtr<Sprite> inside = Sprite::createWithTexture(solidPicture({0, 0, 200, 255}, 20));
    inside->setPosition(50, 50);
    RefPtr<Sprite> outside = Sprite::createWithTexture(solidPicture({200, 0, 0, 255}, 20));
    // This point is well inside the view but beyond the 100 x 100 stencil, so only the clip can be
    // the reason it is dropped. The other sprite covers 40 to 60 on both axes and passes.
    outside->setPosition(400, 400);
    clip->addChild(inside);
    clip->addChild(outside);
    scene().addChild(clip);
    ASSERT_EQ(drawFrame().batches.size(), 1u);
    EXPECT_EQ(renderer.batches[0].texture, inside->texture());
}

// The real SDL renderer on an offscreen surface of 80 x 128 pixels (a tenth of design space).
class SdlDrawingTest : public NodesTest {
protected:
    void SetUp() override {
        NodesTest::SetUp();
        m_backend = sharedBackend();
        // Skipping inside SetUp keeps the test body from running, so the bodies can use the
        // backend without a null check. TearDown still runs.
        if (!m_backend) GTEST_SKIP() << "no offscreen renderer";
        engine::Director::instance().setBackend(m_backend);
    }
    void TearDown() override {
        NodesTest::TearDown();  // releases textures while the renderer lives
        // The backend outlives the test, so it is detached here to keep later tests from meeting
        // it through the director.
        engine::Director::instance().setBackend(nullptr);
    }
    // One for the whole program, never destroyed: closing it unloads the GL driver, whose
    // remaining allocations the leak checker would then report as ours.
    static engine::SdlBackend* sharedBackend() {
        // The initializer runs once. A failed creation is remembered as null too, so the later
        // tests skip without trying again.
        static engine::SdlBackend* backend = [] {
            // Has to precede the backend's creation, because SDL reads the variable when its video
            // part starts. The last argument replaces a value that is already set.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            engine::SdlBackend::Options options;
            options.offscreen = true;
            options.fixedStep = true;
            options.width = 80;
            options.height = 128;
            return engine::SdlBackend::create(options).release();
        }();
        return backend;
    }
    // The frame's pixel at design point (x, y).
    Color4B pixelAfterFrame(float x, float y) {
        engine::Image frame;
        // The callback writes into a local by reference, so the capture has to be delivered during
        // the drawFrame call below, before this function returns.
        engine::Director::instance().requestCapture([&frame](const engine::Image& image) { frame = image; });
        engine::Director::instance().drawFrame(kFrame, m_backend->renderer());
        EXPECT_FALSE(frame.empty());
        // EXPECT_FALSE records the failure but carries on, so this return prevents indexing an
        // empty buffer.
        if (frame.empty()) return {};
        // Ten design units make one pixel, and image rows run from the top while design y runs
        // upwards. (200, 640) becomes px = 20 and py = 128 - 1 - 64 = 63. The point must lie below
        // 800 and 1280, or the index leaves the picture.
        const int px = static_cast<int>(x / 10), py = frame.height - 1 - static_cast<int>(y / 10);
        const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(py) * frame.width + px) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    RefPtr<Sprite> addSprite(const RefPtr<Texture>& picture, engine::Rect area) {
        RefPtr<Sprite> sprite = Sprite::createWithTexture(picture);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(area.origin);
        // Stretches a picture of any size over the area: 8 pixels across 800 units gives a scale
        // of 100, and 8 across 1280 gives 160.
        sprite->setScale(area.size.width / picture->contentSize().width,
                         area.size.height / picture->contentSize().height);
        scene().addChild(sprite);
        return sprite;
    }

private:
    engine::SdlBackend* m_backend = nullptr;
};

TEST_F(SdlDrawingTest, ABatchBreaksWhereAnotherPictureDrawsBetween) {
    // Red, then green over all, then red over the right half: merging the two red quads into one
    // call would hide the right half under green.
    RefPtr<Texture> red = solidPicture({255, 0, 0, 255});
    addSprite(red, {0, 0, 800, 1280});
    addSprite(solidPicture({0, 255, 0, 255}), {0, 0, 800, 1280});
    // Uses the same texture object as the first sprite; that is what would tempt a renderer to
    // join the two quads.
    addSprite(red, {400, 0, 400, 1280});
    // The left point lies under red and green only, so green must win there; the right point has
    // the second red on top. Each call draws the scene afresh.
    const Color4B left = pixelAfterFrame(200, 640);
    EXPECT_EQ(left.g, 255);
    EXPECT_EQ(left.r, 0);
    const Color4B right = pixelAfterFrame(600, 640);
    EXPECT_EQ(right.r, 255);
    EXPECT_EQ(right.g, 0);
}

struct BlendCase {
    const char* name;
    Color4B picture;
    std::uint8_t opacity;
    Color4B expected;  // over opaque white, within rounding
};

class SdlBlendTest : public SdlDrawingTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SdlBlendTest, APictureOverWhiteShowsAsBlendingSays) {
    const BlendCase& c = GetParam();
    // An opaque white ground makes the result depend on the picture's alpha and opacity alone, and
    // keeps the final alpha at 255.
    scene().addChild(engine::LayerColor::create({255, 255, 255, 255}, 800, 1280));
    addSprite(solidPicture(c.picture), {0, 0, 800, 1280})->setOpacity(c.opacity);
    const Color4B got = pixelAfterFrame(400, 640);
    EXPECT_NEAR(got.r, c.expected.r, 2);
    EXPECT_NEAR(got.g, c.expected.g, 2);
    EXPECT_NEAR(got.b, c.expected.b, 2);
    EXPECT_NEAR(got.a, c.expected.a, 2);
}

// With alpha 128 the picture weighs 128 / 255, about 0.502, so red becomes 255 * 0.498 = 127 while
// blue stays at 255. Fading an opaque picture and using a half-clear one must agree, and the
// opaque row must look the same even when drawn without blending.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SdlBlendTest,
    ::testing::Values(BlendCase{"OpaqueAtFullOpacity", {0, 0, 255, 255}, 255, {0, 0, 255, 255}},
                      BlendCase{"OpaqueFaded", {0, 0, 255, 255}, 128, {127, 127, 255, 255}},
                      BlendCase{"HalfClearPicture", {0, 0, 255, 128}, 255, {127, 127, 255, 255}},
                      BlendCase{"ClearPicture", {0, 0, 255, 0}, 255, {255, 255, 255, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
