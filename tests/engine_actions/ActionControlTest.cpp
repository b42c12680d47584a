/*
 * Checks control over running actions from outside and from within: finding and stopping them by
 * tag, pausing their target, and removing the target in the middle of its own action's step. Tests
 * start actions on nodes, step whole frames of 1/60 s through the ActionTest fixture, then compare
 * positions, counts and the log with values worked out from durations. Frame counts therefore
 * matter: 0.1 s is 6 frames, and an instant action in a sequence runs in the frame in which the
 * action before it ends.
 */
#include <gmock/gmock.h>

#include <functional>

#include "ActionTestSupport.h"
#include "engine/Actions.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

using ActionTagTest = ActionTest;

TEST_F(ActionTagTest, FindsCountsAndStopsByTag) {
    Node* node = addNode();
    auto move = MoveBy::create(1.0f, {10, 0});
    auto turn = RotateBy::create(1.0f, 90);
    auto wait = DelayTime::create(0.5f);
    move->setTag(7);
    turn->setTag(7);
    wait->setTag(8);
    node->runAction(move);
    node->runAction(turn);
    node->runAction(wait);

    EXPECT_EQ(node->numberOfRunningActions(), 3u);
    EXPECT_EQ(node->numberOfRunningActionsByTag(7), 2u);
    EXPECT_EQ(node->numberOfRunningActionsByTag(8), 1u);
    EXPECT_EQ(node->numberOfRunningActionsByTag(9), 0u);
    EXPECT_EQ(node->actionByTag(7), move.get());  // the first started
    EXPECT_EQ(node->actionByTag(9), nullptr);

    node->stopActionByTag(7);  // one only
    EXPECT_EQ(node->numberOfRunningActionsByTag(7), 1u);
    EXPECT_EQ(node->actionByTag(7), turn.get());
    node->stopActionByTag(9);  // no such tag: nothing happens
    EXPECT_EQ(node->numberOfRunningActions(), 2u);

    // 30 frames are 0.5 s: the whole delay, but half of the one-second turn, hence the 45 of 90
    // degrees checked below.
    frames(30);  // the delay ends and is dropped; the turn goes on
    EXPECT_EQ(node->actionByTag(8), nullptr);
    EXPECT_EQ(node->numberOfRunningActionsByTag(7), 1u);
    EXPECT_EQ(node->positionX(), 10.0f);  // the stopped move never ran
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_NEAR(node->rotation(), 45.0f, 1e-3f);
}

// The guard a press animation relies on: a tagged action is found until the frame it ends.
TEST_F(ActionTagTest, TaggedSequenceIsReportedUntilItEnds) {
    constexpr int kShakeTag = 1002;
    Node* node = addNode();
    // Two scalings of 0.1 s make 12 frames, so the tag is still found after 11 and gone after one
    // more.
    auto shake = Sequence::create(ScaleTo::create(0.1f, 0.6f, 1.4f), ScaleTo::create(0.1f, 1.0f));
    shake->setTag(kShakeTag);
    node->runAction(shake);
    frames(11);
    EXPECT_NE(node->actionByTag(kShakeTag), nullptr);
    frames(1);
    EXPECT_EQ(node->actionByTag(kShakeTag), nullptr);
    EXPECT_EQ(node->numberOfRunningActionsByTag(kShakeTag), 0u);
}

using ActionPauseTest = ActionTest;

TEST_F(ActionPauseTest, PausedTargetHoldsStillAndResumesWhereItWas) {
    Node* paused = addNode();
    Node* other = addNode();
    paused->runAction(MoveBy::create(0.5f, {30, 0}));
    other->runAction(MoveBy::create(0.5f, {30, 0}));
    // The move covers 30 units in 30 frames, one a frame, so the node is paused at x = 20 with 20
    // frames left to run.
    frames(10);
    const float before = paused->positionX();
    paused->pause();
    frames(20);
    EXPECT_EQ(paused->positionX(), before);
    EXPECT_EQ(other->positionX(), 40.0f);  // others run on
    paused->resume();
    EXPECT_EQ(framesUntilIdle(*paused), 20);
    EXPECT_EQ(paused->positionX(), 40.0f);
}

TEST_F(ActionPauseTest, ActionOfANodeOutsideTheSceneWaitsUntilItEnters) {
    auto node = Node::create();
    // Needs 6 frames at 10 units each. The 10 frames stepped before the node enters the scene must
    // not count, so 3 frames after entering it is halfway. It starts at x = 0, as it isn't made by
    // addNode.
    node->runAction(MoveBy::create(0.1f, {60, 0}));
    frames(10);
    EXPECT_EQ(node->positionX(), 0.0f);
    scene().addChild(node);
    frames(3);
    EXPECT_NEAR(node->positionX(), 30.0f, 1e-3f);
    EXPECT_EQ(framesUntilIdle(*node), 3);
    EXPECT_EQ(node->positionX(), 60.0f);
}

struct RemovalCase {
    // Also the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // The action for `node`; `never` must not run.
    std::function<RefPtr<Action>(Node* node, std::function<void()> never)> make;
    // Counted from 1: the node must survive frame - 1 frames and be gone after the next.
    int frame;  // the frame in which the node is removed
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure, not
// its raw bytes.
void PrintTo(const RemovalCase& row, std::ostream* os) {
    *os << row.name;
}

// The TEST_F cases below share this fixture but have no parameter, so they must not call GetParam.
class ActionRemovalTest : public ActionTest, public ::testing::WithParamInterface<RemovalCase> {};

// The node is held by its parent only, so removing it frees it inside the action's step.
TEST_P(ActionRemovalTest, NodeRemovedByItsOwnActionIsFreedSafely) {
    const RemovalCase& row = GetParam();
    Node* bystander = addNode();
    bystander->runAction(MoveBy::create(0.5f, {30, 0}));
    bool destroyed = false;
    bool neverRan = false;
    {
        // The scope drops this reference before the first frame, leaving the scene as the only
        // owner. The action gets a raw pointer for the same reason: a counted one held by its
        // callback would keep the node alive.
        auto node = TrackedNode::create(destroyed);
        node->runAction(row.make(node.get(), [&] { neverRan = true; }));
        scene().addChild(node);
    }
    frames(row.frame - 1);
    EXPECT_FALSE(destroyed);
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene().childrenCount(), 1u);
    // Long enough for the bystander's 30 frames and for the 0.5 s delay of the spawn row, so a
    // callback that outlived its node would have run by now.
    frames(40);
    EXPECT_FALSE(neverRan);
    EXPECT_EQ(bystander->positionX(), 40.0f);  // the walk over the other actions went on
    EXPECT_EQ(totalActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ActionRemovalTest,
    ::testing::Values(
        RemovalCase{"RemoveSelfLastInSequence",
                    [](Node*, auto) {
                        return Sequence::create(MoveBy::create(0.1f, {5, 5}), RemoveSelf::create());
                    },
                    6},
        RemovalCase{"CallFuncRemovingItsNode",
                    [](Node* node, auto never) {
                        // The delay takes 3 frames. The next callback is instant and would follow
                        // in the same step, so the sequence has to stop right after the removal.
                        return Sequence::create(DelayTime::create(0.05f),
                                                call([node] { node->removeFromParent(); }),
                                                call(never), MoveBy::create(1, {}));
                    },
                    3},
        RemovalCase{"RemoveSelfInSpawn",
                    [](Node*, auto never) {
                        // The removal is due in frame 1 while its siblings are still running; the
                        // one with the callback must be dropped well before its 0.5 s are over.
                        return Spawn::create(
                            MoveBy::create(1, {}), RemoveSelf::create(),
                            Sequence::create(DelayTime::create(0.5f), call(never)));
                    },
                    1},
        RemovalCase{"RemoveSelfInRepeat",
                    [](Node*, auto never) {
                        // The first of three rounds removes the node in frame 3; neither the other
                        // rounds nor the callback after them may start.
                        return Sequence::create(
                            Repeat::create(
                                Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()),
                                3),
                            call(never));
                    },
                    3},
        RemovalCase{"RemoveSelfInRepeatForever",
                    [](Node*, auto) {
                        // Nothing can follow an endless repeat, so this row leaves `never` unused;
                        // the check is that no second round touches the freed node.
                        return RepeatForever::create(
                            Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
                    },
                    6},
        RemovalCase{"RemoveSelfInEasedNestedSequence",
                    [](Node*, auto never) {
                        // Easing bends the progress but still ends at 1, so the inner removal
                        // stays in frame 6. The stop has to pass out through the ease to the outer
                        // sequence.
                        return Sequence::create(
                            EaseInOut::create(Sequence::create(MoveBy::create(0.1f, {5, 0}),
                                                               RemoveSelf::create()),
                                              2),
                            call(never));
                    },
                    6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionRemovalTest, CallFuncStoppingItsOwnSequenceEndsIt) {
    Node* node = addNode();
    // "a" runs in frame 1 and the stop comes in frame 3. Unstopped, the move would be over by
    // frame 9, so 20 frames would show it.
    node->runAction(Sequence::create(mark("a"), DelayTime::create(0.05f),
                                     CallFunc::create([node] { node->stopAllActions(); }),
                                     mark("never"), MoveBy::create(0.1f, {10, 0})));
    frames(20);
    EXPECT_THAT(m_log.entries, ElementsAre("a@1"));
    EXPECT_EQ(node->positionX(), 10.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Keeps a companion node elsewhere in the tree and takes it along when it is removed.
class NodeWithCompanion : public Node {
public:
    static RefPtr<NodeWithCompanion> create(RefPtr<Node> companion) {
        RefPtr<NodeWithCompanion> node(new NodeWithCompanion());
        node->m_companion = std::move(companion);
        return node;
    }
    // The companion goes first: the base call may drop the last reference to this node, after
    // which m_companion can't be touched.
    void removeFromParent(bool cleanup = true) override {
        m_companion->removeFromParent(cleanup);
        Node::removeFromParent(cleanup);
    }

private:
    NodeWithCompanion() = default;
    RefPtr<Node> m_companion;
};

TEST_F(ActionRemovalTest, RemoveSelfGoesThroughTheNodesOwnRemoval) {
    auto companion = Node::create();
    scene().addChild(companion);
    {
        auto node = NodeWithCompanion::create(companion);
        scene().addChild(node);
        // RemoveSelf has to call the virtual removeFromParent. A removal that went round it would
        // leave the companion in the scene, and the child count below would be 1.
        node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
    }
    frames(5);
    EXPECT_EQ(companion->parent(), nullptr);
    EXPECT_EQ(scene().childrenCount(), 0u);
    EXPECT_EQ(totalActions(), 0u);
}

TEST_F(ActionRemovalTest, RemoveSelfWithoutCleanupKeepsAHeldNodeAlive) {
    auto node = Node::create();
    scene().addChild(node);
    // Without cleanup the node's actions are not stopped, so the sequence goes on to "after" in
    // the same frame. The local reference keeps the node alive once it has left the scene.
    node->runAction(Sequence::create(RemoveSelf::create(false), mark("after")));
    frames(1);
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_THAT(m_log.entries, ElementsAre("after@1"));
}

}  // namespace
