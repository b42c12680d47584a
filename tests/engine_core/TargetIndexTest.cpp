// The action manager, scheduler and event dispatcher find a target's entries through an index
// and erase removed entries in bulk: order and removal-during-walk must hold across both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"
#include "engine/TouchListener.h"

using engine::Node;
using engine::RefPtr;

namespace {

// Enough nodes that removing most of them crosses the bulk-erase threshold.
constexpr int kNodes = 12;

std::vector<RefPtr<Node>> addNodes(engine::Scene& scene) {
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < kNodes; ++i) {
        nodes.push_back(Node::create());
        scene.addChild(nodes.back());
    }
    return nodes;
}

TEST_F(CoreTest, ActionsStoppedDuringAFrameLeaveTheOthersInOrder) {
    auto nodes = addNodes(scene());
    std::vector<int> ran;
    bool stopped = false;
    for (int i = 0; i < kNodes; ++i) {
        nodes[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::CallFunc::create([&ran, &nodes, &stopped, i] {
                ran.push_back(i);
                // Once, the second-last node stops every even one in the middle of the walk.
                if (i == kNodes - 2 && !stopped) {
                    stopped = true;
                    for (int j = 0; j < kNodes; j += 2) nodes[j]->stopAllActions();
                }
            }),
            engine::DelayTime::create(10.0f / 60.0f))));  // fires on frame 1, then once in every 9 or 10 frames
    }
    frames(1);
    EXPECT_EQ(ran.size(), static_cast<std::size_t>(kNodes));
    ran.clear();
    frames(9);
    std::vector<int> odd;
    for (int i = 1; i < kNodes; i += 2) odd.push_back(i);
    EXPECT_EQ(ran, odd);
    // A node that lost all its actions gets a new entry, after the others.
    nodes[0]->runAction(engine::CallFunc::create([&ran] { ran.push_back(100); }));
    ran.clear();
    frames(1);
    EXPECT_EQ(ran, std::vector<int>{100});
    ran.clear();
    frames(9);  // the next round of the others
    EXPECT_EQ(ran, odd);
    EXPECT_EQ(nodes[0]->numberOfRunningActions(), 0u);
    EXPECT_EQ(nodes[1]->numberOfRunningActions(), 1u);
}

TEST_F(CoreTest, ActionStartedOnAStoppedTargetDuringTheWalkRunsThatFrame) {
    RefPtr<Node> a = Node::create(), b = Node::create();
    scene().addChild(a);
    scene().addChild(b);
    std::vector<std::string> ran;
    // a's entry comes first, so b's is walked after a has emptied and refilled it.
    a->runAction(engine::CallFunc::create([&] {
        b->stopAllActions();
        b->runAction(engine::CallFunc::create([&] { ran.push_back("b"); }));
        ran.push_back("a");
    }));
    b->runAction(engine::RepeatForever::create(engine::DelayTime::create(1.0f)));
    frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(engine::Director::instance().actionManager().totalRunningActions(), 0u);
}

TEST_F(CoreTest, UpdatesUnscheduledInBulkDuringAFrameKeepTheRestInOrder) {
    engine::Scheduler& scheduler = engine::Director::instance().scheduler();
    std::vector<int> targets(kNodes);
    std::vector<int> ran;
    bool removed = false;
    for (int i = 0; i < kNodes; ++i)
        scheduler.scheduleUpdate(&targets[i], [&, i](float) {
            ran.push_back(i);
            if (i == 0 && !removed) {
                removed = true;
                for (int j = 1; j < kNodes - 1; ++j) scheduler.unscheduleAll(&targets[j]);
            }
        });
    scheduler.update(1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<int>{0, kNodes - 1}));
    scheduler.scheduleUpdate(&targets[1], [&](float) { ran.push_back(1); });
    ran.clear();
    scheduler.update(1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<int>{0, kNodes - 1, 1}));
    for (int& t : targets) scheduler.unscheduleAll(&t);
}

TEST_F(CoreTest, AnUpdateReplacingItsOwnCallbackFinishesTheOldOne) {
    engine::Scheduler& scheduler = engine::Director::instance().scheduler();
    int target = 0;
    std::vector<std::string> ran;
    std::string label = "first";  // captured by value: freed with the callback
    scheduler.scheduleUpdate(&target, [&, label](float) {
        scheduler.scheduleUpdate(&target, [&](float) { ran.push_back("second"); });
        ran.push_back(label);  // still this callback's own capture
    });
    scheduler.update(1.0f / 60.0f);
    scheduler.update(1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    scheduler.unscheduleAll(&target);
}

TEST_F(CoreTest, TimersOfATargetAreFoundByKeyAfterOthersAreRemoved) {
    engine::Scheduler& scheduler = engine::Director::instance().scheduler();
    std::vector<int> targets(kNodes);
    for (int& t : targets) {
        scheduler.schedule(&t, "a", [](float) {}, 1.0f);
        scheduler.schedule(&t, "b", [](float) {}, 1.0f);
    }
    for (int i = 0; i < kNodes - 1; ++i) scheduler.unscheduleAll(&targets[i]);
    scheduler.unschedule(&targets.back(), "a");
    EXPECT_FALSE(scheduler.isScheduled(&targets[0], "b"));
    EXPECT_FALSE(scheduler.isScheduled(&targets.back(), "a"));
    EXPECT_TRUE(scheduler.isScheduled(&targets.back(), "b"));
    scheduler.unscheduleAll(&targets.back());
}

TEST_F(CoreTest, AListenerRemovedAndAddedAgainHearsATouchOnce) {
    engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
    auto nodes = addNodes(scene());
    std::vector<RefPtr<engine::TouchListener>> listeners;
    int began = 0;
    for (auto& node : nodes) {
        listeners.push_back(engine::TouchListener::create());
        listeners.back()->onTouchBegan = [&began](engine::Touch&) {
            ++began;
            return false;
        };
        events.addListenerWithSceneGraphPriority(listeners.back(), node.get());
    }
    events.removeListener(listeners[0].get());  // too few removed for a bulk erase
    events.addListenerWithSceneGraphPriority(listeners[0], nodes[0].get());
    EXPECT_EQ(events.listenerCount(), static_cast<std::size_t>(kNodes));
    for (int i = 1; i < kNodes; ++i) nodes[i]->removeFromParent();  // cleanup drops their listeners
    EXPECT_EQ(events.listenerCount(), 1u);
    events.touchBegan(0, {0, 0});
    events.touchEnded(0, {0, 0});
    EXPECT_EQ(began, 1);
}

}  // namespace
