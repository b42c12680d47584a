/*
 * Plays the timelines of interface files in a running scene and checks node values, end callbacks,
 * follow-ups and autoplay at chosen frames. Most tests go through load, which reads a file, adds
 * its root to the scene and returns the manager that belongs to that root; they then start a
 * timeline by name and step the scene, sixty frames to a second. The manager is reached by
 * reference, so it may be used only while the root lives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/InterfaceReader.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TimelineManager.h"

using engine::Node;
using engine::RefPtr;
using engine::TimelineManager;

namespace {

class TimelineTest : public InterfaceTest {
protected:
    // Reads `file` and puts its root into the running scene.
    TimelineManager& load(const char* file) {
        // The reader may go out of scope here: the tree it built is held by m_root and the scene.
        engine::InterfaceReader reader(loadContext());
        m_root = reader.readNodeGraphFromFile(file);
        // An ASSERT would not compile here, since it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(m_root);
        scene().addChild(m_root);
        return *TimelineManager::of(m_root.get());
    }
    Node& root() { return *m_root; }
    // Needs a file whose root has a sprite tagged 1, as timeline.ccbi does; piece.ccbi tags its
    // picture 88, so that test looks it up itself.
    engine::Sprite& sprite() { return *dynamic_cast<engine::Sprite*>(m_root->childByTag(1)); }

    RefPtr<Node> m_root;
};

TEST_F(TimelineTest, PlaysEveryKindOfTrackFrameByFrame) {
    TimelineManager& timelines = load("ccbi/timeline.ccbi");
    timelines.runTimeline("move");
    engine::Sprite& node = sprite();
    // Time 0 is applied at once.
    EXPECT_EQ(node.position(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(node.isVisible());
    EXPECT_EQ(node.opacity(), 0);
    // Kept to see the picture change at 0.5 s.
    const engine::Texture* unlit = node.texture();

    frames(15);  // 0.25 s
    // x reaches 60 after one second, so a quarter of the way is 60 * 0.25 = 15.
    EXPECT_NEAR(node.positionX(), 15.0f, 1e-3);
    EXPECT_NEAR(node.positionY(), 30.0f, 1e-3);
    EXPECT_NEAR(node.rotation(), 90.0f * 0.0625f, 1e-3);  // "in": 0.25 squared
    EXPECT_TRUE(node.isVisible());
    EXPECT_EQ(node.opacity(), 0);    // "instant" holds until the next key
    EXPECT_EQ(node.scaleX(), 1.0f);  // before its first key (0.5 s): the first value

    frames(15);  // 0.5 s
    EXPECT_EQ(node.opacity(), 255);
    EXPECT_NE(node.texture(), unlit);
    // The new picture brings its own size with it.
    EXPECT_EQ(node.contentSize(), (engine::Size{18, 18}));

    frames(15);  // 0.75 s: inOut with rate 3 half way is 0.5
    // 0.75 s lies midway between the keys at 0.5 s and 1 s. The easing is symmetric, so half the
    // time is also half the change.
    EXPECT_NEAR(node.scaleX(), 1.5f, 1e-3);
    EXPECT_NEAR(node.scaleY(), 2.0f, 1e-3);
    EXPECT_EQ(node.color(), (engine::Color3B{150, 75, 38}));
    EXPECT_EQ(timelines.runningTimeline(), "move");
}

TEST_F(TimelineTest, EndsExactlyLikeADelayOfItsDurationAndChainsItsFollowUp) {
    TimelineManager& timelines = load("ccbi/timeline.ccbi");
    std::vector<std::string> events;
    timelines.setTimelineEndedCallback([&](const std::string& name) {
        events.push_back("ended " + name + " at " + std::to_string(sprite().positionX()));
    });
    timelines.runTimeline("move");
    // The delay runs on the same root for the same duration and starts after the timeline, so both
    // must finish in the same frame, the timeline first.
    root().runAction(engine::Sequence::create(
        engine::DelayTime::create(timelines.durationOf("move")), engine::CallFunc::create([&] {
            events.push_back("delay done, running " + timelines.runningTimeline());
        })));
    // One frame short of the full second: nothing may have ended yet.
    frames(59);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(timelines.isRunning());
    frames(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "ended move at 60.000000");  // the end state is applied first
    // The follow-up starts in the very frame its predecessor ends, so the delay's callback already
    // finds it running.
    EXPECT_EQ(events[1], "delay done, running rest");
    // "rest" lasts 0.5 s, which is 30 full frames counted from that change.
    frames(30);
    EXPECT_EQ(events.back(), "ended rest at 0.000000");
    EXPECT_FALSE(timelines.isRunning());
    EXPECT_EQ(timelines.runningTimeline(), "");
}

TEST_F(TimelineTest, StartingAnotherTimelineStopsTheRunningOneWithoutItsCallback) {
    TimelineManager& timelines = load("ccbi/timeline.ccbi");
    int ended = 0;
    timelines.setTimelineEndedCallback([&](const std::string&) { ++ended; });
    timelines.runTimeline("move");
    frames(30);
    timelines.runTimeline("rest");
    // "move" was cut off half way, yet the node jumps to the first key of "rest" instead of going
    // on from where it stood.
    EXPECT_EQ(sprite().position(), (engine::Vec2{60, 120}));
    frames(29);
    EXPECT_EQ(ended, 0);
    frames(1);
    // The one end counted belongs to "rest"; the interrupted "move" adds none.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(sprite().position(), (engine::Vec2{0, 0}));
}

TEST_F(TimelineTest, UnknownNamesChangeNothing) {
    TimelineManager& timelines = load("ccbi/timeline.ccbi");
    timelines.runTimeline("move");
    timelines.runTimeline("fly");
    EXPECT_EQ(timelines.runningTimeline(), "move");
    EXPECT_EQ(timelines.durationOf("fly"), 0.0f);
    EXPECT_FALSE(timelines.hasTimeline("fly"));
    // Three calls use the unknown name but one line is logged: starting it complains, asking about
    // it does not.
    EXPECT_EQ(linesWith({"no timeline named \"fly\""}), 1);
    EXPECT_EQ(timelines.timelineNames(), (std::vector<std::string>{"move", "rest"}));
}

TEST_F(TimelineTest, StoppingTheRootsActionsStopsTheTimeline) {
    TimelineManager& timelines = load("ccbi/timeline.ccbi");
    int ended = 0;
    timelines.setTimelineEndedCallback([&](const std::string&) { ++ended; });
    timelines.runTimeline("move");
    root().stopAllActions();
    EXPECT_FALSE(timelines.isRunning());
    // 1.5 s would cover "move" and its follow-up "rest", so neither an end nor a chained start can
    // slip by unseen.
    frames(90);
    EXPECT_EQ(ended, 0);
}

TEST_F(TimelineTest, AutoplayWaitsForTheRootToEnterTheScene) {
    engine::InterfaceReader reader(loadContext());
    RefPtr<Node> root = reader.readNodeGraphFromFile("ccbi/dialog.ccbi");
    ASSERT_TRUE(root);
    TimelineManager& timelines = *TimelineManager::of(root.get());
    frames(60);  // not in the scene: paused at its first frame
    EXPECT_EQ(timelines.runningTimeline(), "appear");
    EXPECT_EQ(root->opacity(), 0);
    scene().addChild(root);
    // Half of the 0.5 s timeline. Had the 60 frames outside the scene counted, it would be long
    // over.
    frames(15);
    EXPECT_EQ(root->opacity(), 255);
    // "out" mirrors "in": 1 - 0.5 * 0.5 = 0.75, so the scale is 0.5 + 0.5 * 0.75 = 0.875.
    EXPECT_NEAR(root->scale(), 0.5f + 0.5f * 0.75f, 1e-3);  // "out" half way: 0.75
    frames(15);
    EXPECT_FALSE(timelines.isRunning());
    EXPECT_EQ(root->scale(), 1.0f);
}

TEST_F(TimelineTest, CallbackMayRemoveTheRootOrStartATimeline) {
    TimelineManager& timelines = load("ccbi/piece.ccbi");
    auto* picture = dynamic_cast<engine::Sprite*>(root().childByTag(88));
    ASSERT_NE(picture, nullptr);
    int waits = 0;
    // A raw pointer, so the callback does not keep the root alive; the test wants it destroyed
    // while the callback runs.
    Node* piece = m_root.get();
    timelines.setTimelineEndedCallback([&waits, &timelines, piece](const std::string& name) {
        if (name == "Default Timeline") timelines.runTimeline("wait");
        // The count rises on "wait" alone, because && stops at the name. The first end lets the
        // follow-up start, the second removes the root.
        if (name == "wait" && ++waits == 2) piece->removeFromParent();  // before its follow-up
    });
    timelines.runTimeline("Default Timeline");
    frames(6);  // 0.1 s: lit
    EXPECT_EQ(picture->contentSize(), (engine::Size{18, 18}));
    frames(6);
    EXPECT_EQ(picture->contentSize(), (engine::Size{16, 16}));
    // 18 frames in total, 0.3 s: the timeline ends and its callback starts "wait".
    frames(6);
    EXPECT_EQ(timelines.runningTimeline(), "wait");
    frames(60);  // "wait" names itself as its follow-up
    EXPECT_EQ(timelines.runningTimeline(), "wait");
    EXPECT_EQ(waits, 1);
    m_root.reset();  // the scene holds the root now
    // After this `timelines` and `piece` dangle, so the checks below use the counter and the
    // scene.
    frames(60);      // removed and destroyed from its own callback; no follow-up starts
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(scene().childrenCount(), 0u);
}

TEST_F(TimelineTest, FollowUpsShorterThanAFrameCannotHoldTheFrameForever) {
    // Both durations are below one frame and the two timelines name each other, so without a limit
    // a single frame would chain them endlessly.
    const auto result = engine::readInterfaceDocument(R"({"format": "fruit-interface", "version": 1,
        "timelines": [{"name": "spin", "duration": 0.001, "next": "blink"},
                      {"name": "blink", "duration": 0, "next": "spin"}],
        "root": {"class": "Node"}})");
    ASSERT_NE(result.document, nullptr);
    engine::InterfaceReader reader(loadContext());
    m_root = reader.readNodeGraph(*result.document, nullptr, "spin.ccbi");
    scene().addChild(m_root);
    TimelineManager& timelines = *TimelineManager::of(m_root.get());
    int ended = 0;
    timelines.setTimelineEndedCallback([&](const std::string&) { ++ended; });
    timelines.runTimeline("spin");
    frames(1);
    // The started timeline ends once and so does each follow-up the limit allows, hence the one
    // extra. Then playing stops with a log line.
    EXPECT_EQ(ended, TimelineManager::kMaxFollowUpsPerFrame + 1);
    EXPECT_FALSE(timelines.isRunning());
    EXPECT_EQ(linesWith({"follow-ups are shorter than a frame"}), 1);
}

}  // namespace
