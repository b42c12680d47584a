#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"

// Runs each test on a fresh director with a running scene, stepping at exactly 1/60 s.
class CoreTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Director::reset();
        m_scene = engine::Scene::create(engine::Director::instance().designSize());
        engine::Director::instance().runWithScene(m_scene);
    }
    void TearDown() override {
        m_scene.reset();
        engine::Director::reset();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::instance().drawFrame(kFrame, nullptr);
    }
    engine::Scene& scene() { return *m_scene; }

private:
    engine::RefPtr<engine::Scene> m_scene;
};
