#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InterfaceDocumentCache.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/backend/SdlCodecs.h"

// A fresh director with a running scene, files from tests/fixtures/interface, the real
// picture codec and the log captured. Frames step exactly 1/60 s.
class InterfaceTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Director::reset();
        engine::InterfaceDocumentCache::instance().clear();
        engine::installSdlCodecs();
        engine::FileUtils::instance().setResourceRoot(FRUIT_FIXTURES_DIR "/interface");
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
    // How many captured lines contain all of `parts`.
    [[nodiscard]] int linesWith(std::initializer_list<std::string_view> parts) const {
        return static_cast<int>(
            std::count_if(logLines.begin(), logLines.end(), [&](const std::string& line) {
                return std::all_of(parts.begin(), parts.end(), [&](std::string_view part) {
                    return line.find(part) != std::string::npos;
                });
            }));
    }

    std::vector<std::string> logLines;

private:
    engine::RefPtr<engine::Scene> m_scene;
    engine::log::Sink m_previousSink;
};
