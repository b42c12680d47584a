// What a frame's walk over the running actions keeps when actions change it from inside a
// step: stopping others, starting new ones, removing targets, reusing freed slots.
#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "ActionTestSupport.h"
#include "engine/Actions.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

using ActionStepOrderTest = ActionTest;

// A probe lasting three frames, logging each of its updates.
RefPtr<ProbeAction> probe(const std::string& name, EventLog& log) {
    return ProbeAction::create(name, 3.0f / 60.0f, log);
}

TEST_F(ActionStepOrderTest, ActionStoppingOthersMidStepSkipsThemAndKeepsTheRestInOrder) {
    Node* a = addNode();
    Node* b = addNode();
    auto sameTarget = probe("a2", m_log);
    auto laterTarget = probe("b1", m_log);
    a->runAction(probe("a0", m_log));
    a->runAction(call([&] {
        a->stopAction(sameTarget.get());
        b->stopAction(laterTarget.get());
        m_log.add("stopper");
    }));
    a->runAction(sameTarget);
    b->runAction(laterTarget);
    b->runAction(probe("b2", m_log));
    m_log.entries.clear();
    frames(1);
    EXPECT_THAT(m_log.entries, ElementsAre("a0:0.333@1", "a2:stop@1", "b1:stop@1", "stopper@1",
                                           "b2:0.333@1"));
    m_log.entries.clear();
    frames(1);
    EXPECT_THAT(m_log.entries, ElementsAre("a0:0.667@2", "b2:0.667@2"));
    EXPECT_EQ(totalActions(), 2u);
}

TEST_F(ActionStepOrderTest, ActionStartedOnItsOwnTargetMidStepRunsThatFrameAfterTheOthers) {
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(call([&] { a->runAction(probe("new", m_log)); }));
    a->runAction(probe("a1", m_log));
    b->runAction(probe("b1", m_log));
    m_log.entries.clear();
    frames(1);
    // The new action is last on its target's list and steps a whole frame at once.
    EXPECT_THAT(m_log.entries,
                ElementsAre("new:start@1", "a1:0.333@1", "new:0.333@1", "b1:0.333@1"));
    m_log.entries.clear();
    frames(2);
    EXPECT_THAT(m_log.entries,
                ElementsAre("a1:0.667@2", "new:0.667@2", "b1:0.667@2", "a1:1@3", "a1:stop@3",
                            "new:1@3", "new:stop@3", "b1:1@3", "b1:stop@3"));
}

TEST_F(ActionStepOrderTest, ActionStartedOnATargetAlreadyWalkedWaitsForTheNextFrame) {
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(probe("a1", m_log));
    b->runAction(call([&] { a->runAction(probe("late", m_log)); }));
    m_log.entries.clear();
    frames(1);
    EXPECT_THAT(m_log.entries, ElementsAre("a1:0.333@1", "late:start@1"));
    m_log.entries.clear();
    frames(1);
    EXPECT_THAT(m_log.entries, ElementsAre("a1:0.667@2", "late:0.333@2"));
}

// Stopping all of a target's actions from one of them ends the target's turn: an action that
// replaces itself that way runs once a frame, not endlessly within one.
TEST_F(ActionStepOrderTest, ActionReplacingItselfThroughStopAllRunsOncePerFrame) {
    Node* node = addNode();
    int runs = 0;
    std::function<RefPtr<Action>()> restarter = [&] {
        return Sequence::create(call([&] {
                                    if (++runs > 10) return;  // fails below, not hangs
                                    node->stopAllActions();
                                    node->runAction(restarter());
                                }),
                                DelayTime::create(1.0f));
    };
    node->runAction(probe("before", m_log));
    node->runAction(restarter());
    node->runAction(probe("after", m_log));
    m_log.entries.clear();
    frames(3);
    EXPECT_EQ(runs, 3);
    EXPECT_THAT(m_log.entries, ElementsAre("before:0.333@1", "before:stop@1", "after:stop@1"));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionStepOrderTest, TargetFreedMidStepByAnotherTargetsActionNeverStepsAgain) {
    Node* before = addNode();
    bool destroyed = false;
    {
        auto victim = TrackedNode::create(destroyed);
        scene().addChild(victim);
        before->runAction(call([victim = victim.get()] { victim->removeFromParent(); }));
        victim->runAction(probe("v1", m_log));
        victim->runAction(probe("v2", m_log));
    }
    Node* after = addNode();
    after->runAction(probe("after", m_log));
    m_log.entries.clear();
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_THAT(m_log.entries, ElementsAre("v1:stop@1", "v2:stop@1", "after:0.333@1"));
    frames(2);
    EXPECT_EQ(totalActions(), 0u);
}

TEST_F(ActionStepOrderTest, TargetFreedByItsFirstActionSkipsItsOthers) {
    bool destroyed = false;
    {
        auto node = TrackedNode::create(destroyed);
        scene().addChild(node);
        node->runAction(RemoveSelf::create());
        node->runAction(probe("second", m_log));
    }
    m_log.entries.clear();
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_THAT(m_log.entries, ElementsAre("second:stop@1"));
    EXPECT_EQ(totalActions(), 0u);
}

// The action stays alive to the end of its own step, even when stopping it dropped the last
// reference to it (an address sanitizer run shows a use after free otherwise).
TEST_F(ActionStepOrderTest, ActionStoppingItselfLivesUntilItsStepReturns) {
    Node* node = addNode();
    auto owned = std::make_shared<int>(7);
    int seen = 0;
    node->runAction(call([node, owned, &seen] {
        node->stopAllActions();
        seen = *owned;  // this lambda is part of the stopped action
    }));
    std::weak_ptr<int> watch = owned;
    owned.reset();
    frames(1);
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(watch.expired());  // freed once the frame's walk is over
}

// Freed places are reused for new actions; a target's actions still step in start order.
TEST_F(ActionStepOrderTest, ActionsStartedAfterOthersEndedStepInStartOrder) {
    Node* node = addNode();
    Node* other = addNode();
    auto first = probe("first", m_log);
    node->runAction(first);
    node->runAction(probe("second", m_log));
    other->runAction(probe("other", m_log));
    node->stopAction(first.get());
    node->runAction(probe("third", m_log));
    node->runAction(probe("fourth", m_log));
    m_log.entries.clear();
    frames(1);
    EXPECT_THAT(m_log.entries, ElementsAre("second:0.333@1", "third:0.333@1", "fourth:0.333@1",
                                           "other:0.333@1"));
}

// Moves step inline, but in their place in the walk: a callback sees the positions of the
// moves started before it, a move stopped earlier in the frame does not step, and a paused
// target's move waits.
TEST_F(ActionStepOrderTest, MovesStepInTheirPlaceInTheWalk) {
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    Node* paused = addNode();
    auto logX = [&](const std::string& who, Node* node) {
        m_log.add(who + "=" + std::to_string(static_cast<int>(node->positionX())));
    };
    auto stopped = MoveTo::create(3.0f / 60.0f, {300.0f, 0.0f});
    a->runAction(MoveBy::create(3.0f / 60.0f, {30.0f, 0.0f}));
    a->runAction(call([&] { logX("a", a); }));
    b->runAction(call([&] {
        logX("a", a);
        logX("c", c);
        c->stopAction(stopped.get());
    }));
    c->runAction(MoveBy::create(3.0f / 60.0f, {30.0f, 0.0f}));
    c->runAction(stopped);
    paused->runAction(MoveBy::create(3.0f / 60.0f, {30.0f, 0.0f}));
    paused->pause();
    m_log.entries.clear();
    frames(1);
    EXPECT_THAT(m_log.entries, ElementsAre("a=20@1", "a=20@1", "c=10@1"));
    EXPECT_EQ(c->position(), Vec2(20.0f, 20.0f));
    EXPECT_EQ(paused->position(), Vec2(10.0f, 20.0f));
    frames(2);
    EXPECT_EQ(a->position(), Vec2(40.0f, 20.0f));
    EXPECT_EQ(c->position(), Vec2(40.0f, 20.0f));
    EXPECT_EQ(totalActions(), 1u);  // the paused one
}

}  // namespace
