/*
 * Checks the director's frame cycle and its coordinate mapping. Scheduled callbacks on nodes of
 * the running scene act as probes: they show what is current during a frame and whether updates
 * run at all.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/Node.h"

using namespace engine;

using DirectorTest = CoreTest;

TEST_F(DirectorTest, SceneIsReplacedAtTheEndOfTheFrame) {
    Director& director = Director::instance();
    Scene* first = director.runningScene();
    auto second = Scene::create(director.designSize());
    auto node = Node::create();
    scene().addChild(node);
    bool sawFirstDuringFrame = false;
    node->scheduleOnce(
        [&](float) {
            // Only asks for the change: the rest of this frame still belongs to the first scene,
            // and the swap is done by the time frames(1) returns.
            director.replaceScene(second);
            sawFirstDuringFrame = director.runningScene() == first;
        },
        "switch", 0);
    frames(1);
    EXPECT_TRUE(sawFirstDuringFrame);
    EXPECT_EQ(director.runningScene(), second.get());
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(node->isRunning());
}

TEST_F(DirectorTest, StoppedFrameLoopRunsNoUpdatesUntilRestarted) {
    Director& director = Director::instance();
    auto node = Node::create();
    scene().addChild(node);
    int fired = 0;
    // An interval of 0 fires once in each updated frame, so the counter equals the number of
    // frames that ran updates.
    node->schedule([&](float) { ++fired; }, "t", 0);
    director.stopAnimation();
    frames(3);
    EXPECT_EQ(fired, 0);
    director.startAnimation();
    frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, FramePixelsMapOntoTheWholeDesignArea) {
    Director& director = Director::instance();
    // Headless: the frame is the design area itself.
    EXPECT_EQ(director.frameToDesign({0, 0}), Vec2(0, 1280));
    // The y axis flips: frame pixels count down from the top, design units up from the bottom, so
    // y = 1280 maps to 0.
    EXPECT_EQ(director.frameToDesign({800, 1280}), Vec2(800, 0));
}
