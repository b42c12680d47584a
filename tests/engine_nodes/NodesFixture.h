#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/backend/SdlCodecs.h"

// Stands in for the GPU: keeps every triangle batch with the clip rectangle it was drawn under.
class RecordingRenderer final : public engine::Renderer {
public:
    struct Batch {
        engine::Texture* texture = nullptr;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        engine::BlendMode blend = engine::BlendMode::Alpha;
        std::optional<engine::Rect> clip;
    };

    void startFrame(const engine::FrameInfo&) override {
        batches.clear();
        clipChanges.clear();
        m_clip.reset();
    }
    void submitTriangles(engine::Texture* texture, std::span<const engine::Vertex> vertices,
                       std::span<const int> indices, engine::BlendMode blend) override {
        batches.push_back({texture,
                           {vertices.begin(), vertices.end()},
                           {indices.begin(), indices.end()},
                           blend,
                           m_clip});
    }
    void setClipRect(const std::optional<engine::Rect>& rect) override {
        m_clip = rect;
        clipChanges.push_back(rect);
    }
    [[nodiscard]] std::optional<engine::Rect> clipRect() const override { return m_clip; }
    bool endFrame() override { return true; }

    std::vector<Batch> batches;
    std::vector<std::optional<engine::Rect>> clipChanges;

private:
    std::optional<engine::Rect> m_clip;
};

// A fresh director with a running scene, pictures from the fixture folder, the real SDL
// codecs, and log lines captured. Frames step exactly 1/60 s.
class NodesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Director::reset();
        engine::installSdlCodecs();
        engine::FileUtils::instance().setResourceRoot(FRUIT_FIXTURES_DIR "/engine_nodes");
        engine::FileUtils::instance().setSearchPaths({});
        m_previousSink = engine::log::setSink(
            [this](engine::log::Level, std::string_view line) { logLines.emplace_back(line); });
        m_scene = engine::Scene::create(engine::Director::instance().designSize());
        engine::Director::instance().runWithScene(m_scene);
    }
    void TearDown() override {
        m_scene.reset();
        engine::Director::reset();
        engine::log::setSink(m_previousSink);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::instance().drawFrame(kFrame, nullptr);
    }
    // One frame drawn into the recording renderer.
    RecordingRenderer& drawFrame() {
        engine::Director::instance().drawFrame(kFrame, &renderer);
        return renderer;
    }
    engine::Scene& scene() { return *m_scene; }
    // What the nodes a test makes are made with: the pictures and design size of this test's
    // director.
    engine::TextureCache& textures() { return engine::Director::instance().textureCache(); }
    [[nodiscard]] engine::Size designSize() const {
        return engine::Director::instance().designSize();
    }
    engine::EventDispatcher& events() { return engine::Director::instance().eventDispatcher(); }

    RecordingRenderer renderer;
    std::vector<std::string> logLines;

private:
    engine::RefPtr<engine::Scene> m_scene;
    engine::log::Sink m_previousSink;
};
