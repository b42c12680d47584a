// Frame cost of drawing: 300 textured, rotated sprites rendered offscreen through SDL's OpenGL
// renderer (SDL_VIDEODRIVER=offscreen), update included. The pixels are read back once at
// the end so the GPU work of the timed frames cannot be skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/backend/SdlBackend.h"

namespace {

constexpr int kSprites = 300;
constexpr int kPictureSide = 64;
constexpr float kFrame = 1.0f / 60.0f;

engine::RefPtr<engine::Texture> makePicture() {
    engine::Image image{kPictureSide, kPictureSide, {}};
    // Four bytes a pixel, rows one after another: pixel (1, 2) starts at byte (2 * 64 + 1) * 4 =
    // 516.
    image.rgba.resize(static_cast<std::size_t>(kPictureSide) * kPictureSide * 4);
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kPictureSide + x) * 4];
            // At most 63 * 4 = 252, so the ramp fits a byte; a side above 64 would make it wrap.
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 4);
            p[2] = 160;
            // Squares of 8 pixels alternate between opaque and half-transparent: (0, 0) gets 128,
            // (8, 0) gets 255.
            p[3] = ((x / 8 + y / 8) % 2) ? 255 : 128;  // some blending work
        }
    }
    return engine::Texture::create(std::move(image));
}

// Spins every sprite a little each frame, so transforms are recomputed as in a busy scene.
class SpinningScene : public engine::Scene {
public:
    static engine::RefPtr<SpinningScene> create(engine::Size designSize) {
        return engine::RefPtr<SpinningScene>(new SpinningScene(designSize));
    }
    explicit SpinningScene(engine::Size designSize) : engine::Scene(designSize) {}
    void update(float dt) override {
        // At the fixed 1/60 s step this adds 1.5 degrees a frame, whatever the real frame time.
        for (const auto& child : children()) child->setRotation(child->rotation() + 90.0f * dt);
    }
};

void BM_OffscreenFrame300Sprites(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Director::reset();
    engine::SdlBackend::Options options;
    options.offscreen = true;
    options.fixedStep = true;
    auto backend = engine::SdlBackend::create(options);
    if (!backend) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::Director& director = engine::Director::instance();
    director.setBackend(backend.get());
    auto scene = SpinningScene::create(director.designSize());
    director.runWithScene(scene);
    auto picture = makePicture();
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = engine::Sprite::createWithTexture(picture);
        // Twenty to a row, 38 apart, in 15 rows 80 apart: the last sprite, 299, is at column 19,
        // row 14, so at (762, 1160).
        sprite->setPosition(40.0f + static_cast<float>(i % 20) * 38.0f,
                            40.0f + static_cast<float>(i / 20) * 80.0f);
        // 7 shares no factor with 360, so all 300 starting angles differ: sprite 52 starts at 364
        // % 360 = 4 degrees.
        sprite->setRotation(static_cast<float>(i * 7 % 360));
        scene->addChild(sprite);
    }
    scene->scheduleUpdate();
    engine::Renderer* renderer = backend->renderer();
    director.drawFrame(kFrame, renderer);  // uploads the texture
    for (auto _ : state) director.drawFrame(kFrame, renderer);
    bool read = false;
    // The callback writes to a local by reference, so the frame that serves the capture has to be
    // drawn before this function returns. That frame is outside the timed loop; a missing or empty
    // image leaves `read` false and fails the benchmark.
    director.requestCapture([&read](const engine::Image& image) { read = !image.empty(); });
    director.drawFrame(kFrame, renderer);
    if (!read) state.SkipWithError("frame not read back");
    state.counters["sprites"] = kSprites;

    // The local handles go first, so that they keep no texture alive past the renderer; the
    // backend, which owns the renderer, goes last.
    scene.reset();
    picture.reset();
    engine::Director::reset();
    director.setBackend(nullptr);
    backend.reset();
}
BENCHMARK(BM_OffscreenFrame300Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
