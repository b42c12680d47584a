#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/backend/SdlCodecs.h"

// Runs each test on a fresh director with a running scene, stepping at exactly 1/60 s.
class SceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Director::reset();
        beforeScene();
        m_scene = engine::Scene::create(engine::Director::instance().designSize());
        engine::Director::instance().runWithScene(m_scene);
    }
    void TearDown() override {
        m_scene.reset();
        engine::Director::reset();
    }
    // Runs on the fresh director before the scene is made.
    virtual void beforeScene() {}

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::instance().drawFrame(kFrame, nullptr);
    }
    engine::Scene& scene() { return *m_scene; }
    // What the nodes a test makes are made with: the pictures and design size of this test's
    // director.
    engine::TextureCache& textures() { return engine::Director::instance().textureCache(); }
    [[nodiscard]] engine::Size designSize() const {
        return engine::Director::instance().designSize();
    }
    engine::LoadContext loadContext() {
        return engine::Director::instance().services().loadContext();
    }

private:
    engine::RefPtr<engine::Scene> m_scene;
};

// A SceneTest whose files come from one folder (and nowhere else), pictures through the real
// SDL codecs, with every log line captured in `logLines`.
class FolderSceneTest : public SceneTest {
protected:
    explicit FolderSceneTest(std::string folder) : m_folder(std::move(folder)) {}

    void beforeScene() override {
        engine::installSdlCodecs();
        engine::FileUtils::instance().setResourceRoot(m_folder);
        engine::FileUtils::instance().setSearchPaths({});
        m_previousSink = engine::log::setSink(
            [this](engine::log::Level, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        SceneTest::TearDown();
        engine::log::setSink(m_previousSink);
    }

    std::vector<std::string> logLines;

private:
    std::string m_folder;
    engine::log::Sink m_previousSink;
};
