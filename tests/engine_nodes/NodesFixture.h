#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "support/SceneTest.h"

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
    // Holds removals too, as nullopt, so a test can check that a clip was lifted.
    std::vector<std::optional<engine::Rect>> clipChanges;

private:
    std::optional<engine::Rect> m_clip;
};

// A fresh director with a running scene, pictures from the fixture folder, the real SDL
// codecs, and log lines captured. Frames step exactly 1/60 s.
class NodesTest : public FolderSceneTest {
protected:
    NodesTest() : FolderSceneTest(FRUIT_FIXTURES_DIR "/engine_nodes") {}

    // One frame drawn into the recording renderer.
    RecordingRenderer& drawFrame() {
        engine::Director::instance().drawFrame(kFrame, &renderer);
        return renderer;
    }
    engine::EventDispatcher& events() { return engine::Director::instance().eventDispatcher(); }

    RecordingRenderer renderer;
};
