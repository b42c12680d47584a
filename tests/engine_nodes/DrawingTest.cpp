// What reaches the backend (nothing that cannot show) and what the SDL renderer makes of it:
// batches keep the draw order, opaque pictures drawn without blending look as blended ones.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "NodesFixture.h"
#include "engine/ClippingNode.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/InputSink.h"
#include "engine/Application.h"
#include "engine/KeyListener.h"
#include "engine/TextureCache.h"
#include "engine/backend/SdlBackend.h"
#include "engine/backend/SdlEventInput.h"

#include <SDL.h>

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

// A renderer drops what lies outside the design space of the frame it was given (the
// director's, handed in with each frame); no director is involved here.
struct FrameSpaceCase {
    const char* name;
    engine::Size design;
    engine::Vec2 lowerLeft;  // of a 20 x 20 quad
    bool drawn;
};

class RendererCullTest : public ::testing::TestWithParam<FrameSpaceCase> {};

TEST_P(RendererCullTest, KeepsOnlyWhatCanShowInTheFramesDesignSpace) {
    const FrameSpaceCase& row = GetParam();
    RecordingRenderer renderer;
    renderer.beginFrame({Color4B{0, 0, 0, 255}, row.design, 1});
    const engine::Vec2 p = row.lowerLeft;
    const engine::Vec2 corners[4] = {p, {p.x + 20, p.y}, {p.x + 20, p.y + 20}, {p.x, p.y + 20}};
    renderer.drawQuad(nullptr, corners, {255, 255, 255, 255}, {0, 0, 1, 1}, engine::BlendMode::Alpha);
    EXPECT_EQ(renderer.batches.size(), row.drawn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RendererCullTest,
    ::testing::Values(FrameSpaceCase{"InsideASmallSpace", {400, 300}, {350, 250}, true},
                      FrameSpaceCase{"RightOfASmallSpace", {400, 300}, {500, 10}, false},
                      FrameSpaceCase{"AboveASmallSpace", {400, 300}, {10, 1000}, false},
                      FrameSpaceCase{"SamePlaceInTheDefaultSpace", {800, 1280}, {500, 1000}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Every call the backend makes into the game, as text.
struct RecordingSink final : engine::InputSink {
    void touchBegan(int id, engine::Vec2 at) override { add("began", id, at); }
    void touchMoved(int id, engine::Vec2 at) override { add("moved", id, at); }
    void touchEnded(int id, engine::Vec2 at) override { add("ended", id, at); }
    void touchCancelled(int id, engine::Vec2) override { calls.push_back("cancelled " + std::to_string(id)); }
    void keyPressed(int code) override { calls.push_back("key down " + std::to_string(code)); }
    void keyReleased(int code) override { calls.push_back("key up " + std::to_string(code)); }
    // Locations to the nearest 10 design units: mouse points are whole window points.
    void add(const char* what, int id, engine::Vec2 at) {
        calls.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(std::lround(at.x / 10) * 10) +
                        "," + std::to_string(std::lround(at.y / 10) * 10));
    }
    std::vector<std::string> calls;
};

struct EngineHooks final : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// The real SDL renderer on an offscreen surface of 80 x 128 pixels (a tenth of design space).
class SdlDrawingTest : public NodesTest {
protected:
    void SetUp() override {
        NodesTest::SetUp();
        m_backend = sharedBackend();
        if (!m_backend) GTEST_SKIP() << "no offscreen renderer";
        engine::Director::instance().setBackend(m_backend);
    }
    void TearDown() override {
        EXPECT_EQ(redrawMismatches(), 0) << "a frame drawn from its changes differs from a full redraw";
        NodesTest::TearDown();  // releases textures while the renderer lives
        engine::Director::instance().setBackend(nullptr);
    }
    // Lines of the redraw check about a frame that differs from a full redraw, or a screen that
    // differs from the picture.
    int redrawMismatches() const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [](const std::string& line) {
            return line.starts_with("redraw check: frame");
        }));
    }
    // Draws the scene as a frame of the director would, without advancing it; true when the
    // frame was presented.
    bool presentFrame(Color4B clear = {0, 0, 0, 255}) {
        engine::Renderer& renderer = *m_backend->renderer();
        renderer.beginFrame({clear});
        scene().visit(renderer, engine::VisitState{});
        return renderer.endFrame();
    }
    // What SDL reports when the surface is lost, handled: the next frame is drawn in full.
    void loseSurface() {
        engine::SdlEventInput(backend()).loseSurface();
        EngineHooks hooks;
        RecordingSink sink;
        ASSERT_TRUE(backend().pollEvents(sink, hooks));
    }
    // One for the whole program, never destroyed: closing it unloads the GL driver, whose
    // remaining allocations the leak checker would then report as ours.
    static engine::SdlBackend* sharedBackend() {
        static engine::SdlBackend* backend = [] {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            // Every frame these tests draw is compared with a full redraw of it.
            setenv("ENGINE_REDRAW_CHECK", "1", 1);
            engine::SdlBackend::Options options;
            options.offscreen = true;
            options.fixedStep = true;
            options.width = 80;
            options.height = 128;
            return engine::SdlBackend::create(options).release();
        }();
        return backend;
    }
    engine::SdlBackend& backend() { return *m_backend; }
    // The next frame's pixels.
    engine::Image capturedFrame() {
        engine::Image frame;
        engine::Director::instance().requestCapture([&frame](const engine::Image& image) { frame = image; });
        engine::Director::instance().drawFrame(kFrame, m_backend->renderer());
        EXPECT_FALSE(frame.empty());
        return frame;
    }
    // The frame's pixel at design point (x, y).
    Color4B pixelAfterFrame(float x, float y) {
        const engine::Image frame = capturedFrame();
        if (frame.empty()) return {};
        const int px = static_cast<int>(x / 10), py = frame.height - 1 - static_cast<int>(y / 10);
        const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(py) * frame.width + px) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    RefPtr<Sprite> addSprite(const RefPtr<Texture>& picture, engine::Rect area) {
        RefPtr<Sprite> sprite = Sprite::createWithTexture(picture);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(area.origin);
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

// A lost drawing surface: SDL's render-device reset recreates the renderer; every texture keeps
// its identity and is made again, a file's from the file (its pixels were dropped on upload), a
// generated one from the pixels it kept.
TEST_F(SdlDrawingTest, TexturesAreMadeAgainWhenTheSurfaceIsLost) {
    RefPtr<Texture> file = engine::Director::instance().textureCache().addImage("button.png");
    ASSERT_TRUE(file);
    RefPtr<Texture> generated = solidPicture({0, 200, 0, 255});
    RefPtr<Sprite> left = addSprite(file, {0, 0, 400, 1280});
    RefPtr<Sprite> right = addSprite(generated, {400, 0, 400, 1280});
    const engine::Image before = capturedFrame();
    EXPECT_TRUE(file->image().empty()) << "a file's pixels are dropped once uploaded";

    engine::SdlEventInput(backend()).loseSurface();
    EngineHooks hooks;
    RecordingSink sink;
    ASSERT_TRUE(backend().pollEvents(sink, hooks));
    const engine::Image after = capturedFrame();
    EXPECT_EQ(after.rgba, before.rgba);
    EXPECT_EQ(left->texture(), file.get());
    EXPECT_EQ(right->texture(), generated.get());
}

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion = {};
        e.motion.type = type;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

struct EventCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> input;  // what the game hears
    std::vector<std::string> hooks;  // the application's life-cycle calls
    bool goesOn = true;              // pollEvents' answer
};

class SdlEventsTest : public SdlDrawingTest, public ::testing::WithParamInterface<EventCase> {};

// The window is 80 x 128 points: a point is 10 design units, y down.
TEST_P(SdlEventsTest, TheGameHearsWhatAPhoneWouldSend) {
    const EventCase& c = GetParam();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (SDL_Event event : c.events) ASSERT_EQ(SDL_PushEvent(&event), 1);
    RecordingSink sink;
    EngineHooks hooks;
    EXPECT_EQ(backend().pollEvents(sink, hooks), c.goesOn);
    EXPECT_EQ(sink.calls, c.input);
    EXPECT_EQ(hooks.calls, c.hooks);
}

INSTANTIATE_TEST_SUITE_P(
    Events, SdlEventsTest,
    ::testing::Values(
        EventCase{"TheMouseIsTheFinger",
                  {mouse(SDL_MOUSEBUTTONDOWN, 20, 28), mouse(SDL_MOUSEMOTION, 30, 28), mouse(SDL_MOUSEBUTTONUP, 30, 28)},
                  {"began 0 200,1000", "moved 0 300,1000", "ended 0 300,1000"}, {}},
        EventCase{"OneFingerAtATimeTheOthersWithAllTheirEventsIgnored",
                  {finger(SDL_FINGERDOWN, 5, 7, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 5, 8, 0.75f, 0.5f),
                   finger(SDL_FINGERMOTION, 5, 8, 0.8f, 0.5f), mouse(SDL_MOUSEBUTTONDOWN, 40, 10),
                   finger(SDL_FINGERUP, 5, 8, 0.8f, 0.5f), mouse(SDL_MOUSEBUTTONUP, 40, 10),
                   finger(SDL_FINGERMOTION, 5, 7, 0.5f, 0.25f), finger(SDL_FINGERUP, 5, 7, 0.5f, 0.25f),
                   finger(SDL_FINGERUP, 5, 8, 0.8f, 0.5f)},
                  {"began 0 200,640", "moved 0 400,960", "ended 0 400,960"}, {}},
        EventCase{"ACopyMadeFromTheOtherKindIsIgnored",
                  {mouse(SDL_MOUSEBUTTONDOWN, 20, 28, SDL_TOUCH_MOUSEID), mouse(SDL_MOUSEBUTTONUP, 20, 28, SDL_TOUCH_MOUSEID),
                   finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f), finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f)},
                  {},
                  {}},
        EventCase{"ThePhonesBackKeyAndEscapeAreTheBackKey",
                  {key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_ESCAPE),
                   key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_a)},
                  {"key down 6", "key up 6", "key down 6", "key up 6"}, {}},
        EventCase{"BackgroundCancelsTheHeldTouchAndForegroundComesBackOnce",
                  {finger(SDL_FINGERDOWN, 5, 7, 0.5f, 0.5f), plain(SDL_APP_WILLENTERBACKGROUND),
                   plain(SDL_APP_DIDENTERBACKGROUND), finger(SDL_FINGERUP, 5, 7, 0.5f, 0.5f),
                   plain(SDL_APP_WILLENTERFOREGROUND), plain(SDL_APP_DIDENTERFOREGROUND),
                   plain(SDL_APP_DIDENTERFOREGROUND)},
                  {"began 0 400,640", "cancelled 0"},
                  {"background", "foreground"}},
        EventCase{"TerminatingEndsTheLoop", {plain(SDL_APP_TERMINATING)}, {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlDrawingTest, LowMemoryDropsThePicturesNoNodeUses) {
    engine::TextureCache& cache = engine::Director::instance().textureCache();
    RefPtr<Texture> shown = cache.addImage("button.png");
    ASSERT_TRUE(cache.addImage("spark.png"));
    addSprite(shown, {0, 0, 100, 100});
    shown.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event low = plain(SDL_APP_LOWMEMORY);
    SDL_PushEvent(&low);
    RecordingSink sink;
    EngineHooks hooks;
    ASSERT_TRUE(backend().pollEvents(sink, hooks));
    EXPECT_NE(cache.textureForName("button.png"), nullptr);
    EXPECT_EQ(cache.textureForName("spark.png"), nullptr);
}

// Scripts' input goes on SDL's queue and comes back through the backend at the same design
// points: fingers exactly, the mouse to the window's points.
TEST_F(SdlDrawingTest, ScriptedInputComesBackThroughTheBackend) {
    for (auto pointer : {engine::SdlEventInput::Pointer::Fingers, engine::SdlEventInput::Pointer::Mouse}) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::SdlEventInput input(backend());
        input.setPointer(pointer);
        input.touchBegan(0, {200, 1000});
        input.touchBegan(1, {700, 100});  // a second finger: ignored, with its lift
        input.touchMoved(0, {300, 900});
        input.touchEnded(1, {700, 100});
        input.touchEnded(0, {300, 900});
        input.keyPressed(engine::kKeyBack);
        RecordingSink sink;
        EngineHooks hooks;
        ASSERT_TRUE(backend().pollEvents(sink, hooks));
        EXPECT_EQ(sink.calls, (std::vector<std::string>{"began 0 200,1000", "moved 0 300,900", "ended 0 300,900",
                                                        "key down 6"}));
    }
}

// A small scene of overlapping pictures (opaque, half clear, additive) on a colour, one of them
// under a clip rectangle, at positions that fall between pixels.
struct RedrawScene {
    RefPtr<engine::LayerColor> ground;
    RefPtr<Sprite> red, green, blue, clipped;
    RefPtr<engine::LayerColor> stencil;
};

struct RedrawCase {
    const char* name;
    std::function<void(RedrawScene&, engine::Node& scene)> change;
};

class SdlRedrawTest : public SdlDrawingTest, public ::testing::WithParamInterface<RedrawCase> {
protected:
    RedrawScene build() {
        RedrawScene s;
        s.ground = engine::LayerColor::create({40, 60, 80, 255}, 800, 1280);
        scene().addChild(s.ground);
        s.red = addSprite(solidPicture({255, 0, 0, 255}), {101.5f, 203.3f, 300, 400});
        s.green = addSprite(solidPicture({0, 255, 0, 128}), {253.7f, 355.1f, 300, 400});
        s.blue = addSprite(solidPicture({0, 0, 255, 200}), {405.2f, 507.9f, 300, 400});
        s.blue->setBlendMode(engine::BlendMode::Additive);
        auto clip = engine::ClippingNode::create();
        s.stencil = engine::LayerColor::create({255, 255, 255, 255}, 300, 300);
        s.stencil->setPosition(300, 800);
        clip->setStencil(s.stencil);
        s.clipped = Sprite::createWithTexture(solidPicture({250, 250, 0, 255}, 50));
        s.clipped->setPosition(430.4f, 930.6f);
        s.clipped->setScale(6);
        clip->addChild(s.clipped);
        scene().addChild(clip);
        return s;
    }
};

// After each change the frame drawn from its changes alone equals a full redraw: the redraw
// check compares each frame, and the same frame drawn after a lost surface (drawn in full, by
// another SDL renderer) has the same pixels.
TEST_P(SdlRedrawTest, AChangedFrameEqualsAFullRedraw) {
    RedrawScene s = build();
    capturedFrame();
    GetParam().change(s, scene());
    const engine::Image changed = capturedFrame();
    loseSurface();
    const engine::Image full = capturedFrame();
    EXPECT_EQ(changed.rgba, full.rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SdlRedrawTest,
    ::testing::Values(
        RedrawCase{"Nothing", [](RedrawScene&, engine::Node&) {}},
        RedrawCase{"MovedByAFractionOfAPixel", [](RedrawScene& s, engine::Node&) { s.green->setPositionX(254.1f); }},
        RedrawCase{"MovedFar", [](RedrawScene& s, engine::Node&) { s.red->setPosition(600, 40); }},
        RedrawCase{"Rotated", [](RedrawScene& s, engine::Node&) { s.blue->setRotation(17); }},
        RedrawCase{"Faded", [](RedrawScene& s, engine::Node&) { s.red->setOpacity(90); }},
        RedrawCase{"Tinted", [](RedrawScene& s, engine::Node&) { s.green->setColor({255, 128, 0}); }},
        RedrawCase{"Hidden", [](RedrawScene& s, engine::Node&) { s.green->setVisible(false); }},
        RedrawCase{"Removed", [](RedrawScene& s, engine::Node&) { s.blue->removeFromParent(); }},
        RedrawCase{"AddedUnderTheOthers",
                   [](RedrawScene&, engine::Node& scene) {
                       RefPtr<Sprite> under = Sprite::createWithTexture(solidPicture({255, 255, 255, 255}, 30));
                       under->setPosition(300, 500);
                       under->setScale(10);
                       scene.addChild(under, -1);
                   }},
        RedrawCase{"BroughtToTheFront", [](RedrawScene& s, engine::Node&) { s.red->setZOrder(5); }},
        RedrawCase{"PictureChanged",
                   [](RedrawScene& s, engine::Node&) { s.red->setTexture(solidPicture({0, 255, 255, 255})); }},
        RedrawCase{"ClipMoved", [](RedrawScene& s, engine::Node&) { s.stencil->setPosition(320.5f, 777.7f); }},
        RedrawCase{"GroundRecoloured", [](RedrawScene& s, engine::Node&) { s.ground->setColor({0, 0, 0}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRedrawTest, AFrameWithNothingNewIsNeitherDrawnNorPresented) {
    build();
    EXPECT_TRUE(presentFrame()) << "the first frame";
    EXPECT_FALSE(presentFrame());
    EXPECT_FALSE(presentFrame());
    EXPECT_TRUE(presentFrame({9, 9, 9, 255})) << "another clear colour";
    EXPECT_FALSE(presentFrame({9, 9, 9, 255}));
    scene().children().back()->setPositionY(10);
    EXPECT_TRUE(presentFrame({9, 9, 9, 255}));
    // An uncovered window shows the picture again though nothing changed.
    SDL_Event exposed = plain(SDL_WINDOWEVENT);
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    EngineHooks hooks;
    RecordingSink sink;
    ASSERT_TRUE(backend().pollEvents(sink, hooks));
    EXPECT_TRUE(presentFrame({9, 9, 9, 255}));
    EXPECT_FALSE(presentFrame({9, 9, 9, 255}));
    loseSurface();
    EXPECT_TRUE(presentFrame({9, 9, 9, 255})) << "a new surface shows nothing yet";
}

// The check itself: a picture whose pixels change behind the renderer's back (its upload made
// again from a source that now gives other pixels) is a change the comparison of draws cannot
// see, so the frame kept differs from a full redraw, and the check says so.
TEST_F(SdlRedrawTest, TheCheckReportsAFrameThatDiffersFromAFullRedraw) {
    build();
    int made = 0;
    RefPtr<Texture> changing = solidPicture({255, 255, 255, 255}, 16);
    changing->setSource([&made]() -> std::optional<engine::Image> {
        ++made;
        engine::Image image{16, 16, {}};
        for (int i = 0; i < 16 * 16; ++i) image.rgba.insert(image.rgba.end(), {0, 0, 0, 255});
        return image;
    });
    addSprite(changing, {0, 0, 200, 200});
    capturedFrame();
    ASSERT_EQ(redrawMismatches(), 0);
    changing->setHandle(nullptr);  // uploaded again, black, at the next draw
    capturedFrame();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(redrawMismatches(), 1);
    capturedFrame();
    EXPECT_EQ(redrawMismatches(), 1) << "the check puts the full redraw on the screen";
    logLines.clear();
}

}  // namespace
