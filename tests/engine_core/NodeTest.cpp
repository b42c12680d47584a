/*
 * Checks how a node tree orders, finds, places and shows its children, and how work given to a
 * node depends on its being in the scene. The first tests read the tree directly, without running
 * a frame. The later ones add nodes to the fixture's scene and call frames() to let timers and
 * actions run. Where a node gets work before it joins, the tests pin down what is held back and
 * what is already fixed at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/CallFunc.h"
#include "engine/EventDispatcher.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/TouchListener.h"

using namespace engine;

namespace {

// Compares with a tolerance because rotation and scaling in float do not give exact coordinates.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

using NodeTest = CoreTest;

TEST_F(NodeTest, ChildrenDrawInZOrderThenOrderOfArrival) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    // The arguments after the child are its z order and its tag. The z values 1, 0, 1, -1 sort to
    // tags 4, 2, then 1 and 3, which share z = 1 and keep the order they were added in.
    parent->addChild(a, 1, 1);
    parent->addChild(b, 0, 2);
    parent->addChild(c, 1, 3);
    parent->addChild(d, -1, 4);
    std::vector<int> tags;
    for (auto& child : parent->children()) tags.push_back(child->tag());
    EXPECT_EQ(tags, (std::vector<int>{4, 2, 1, 3}));

    // Reordering to the z order a node already has is not a no-op: it moves the node behind its
    // equals.
    parent->reorderChild(a.get(), 1);  // re-arrives after c among z = 1
    tags.clear();
    for (auto& child : parent->children()) tags.push_back(child->tag());
    EXPECT_EQ(tags, (std::vector<int>{4, 2, 3, 1}));
}

TEST_F(NodeTest, LookupByTagAndNameAndRemoval) {
    auto parent = Node::create();
    auto child = Node::create();
    // With a string as third argument the child gets a name instead of a tag, so the tag is set
    // separately.
    parent->addChild(child, 0, "piece");
    child->setTag(88);
    EXPECT_EQ(parent->childByTag(88), child.get());
    EXPECT_EQ(parent->childByName("piece"), child.get());
    EXPECT_EQ(child->parent(), parent.get());
    parent->removeChildByTag(88);
    EXPECT_EQ(parent->childrenCount(), 0u);
    EXPECT_EQ(child->parent(), nullptr);
    // The parent's reference must go with the removal; a count of 2 here would mean that the node
    // leaks.
    EXPECT_EQ(child->referenceCount(), 1u);  // only the test's handle is left
}

TEST_F(NodeTest, DescendantLookupIsDepthFirstInDrawOrderSelfFirst) {
    // root(1) -> [b(z 0) -> b1(5, "x")], [a(z 1, added first; 5, "x") -> a1(7)]
    auto root = Node::create();
    root->setTag(1);
    root->setName("root");
    auto a = Node::create(), a1 = Node::create(), b = Node::create(), b1 = Node::create();
    root->addChild(a, 1, 5);
    a->setName("x");
    a->addChild(a1, 0, 7);
    root->addChild(b, 0);
    b->addChild(b1, 0, 5);
    b1->setName("x");

    EXPECT_EQ(root->descendantByTag(1), root.get());
    // b draws before a, and its subtree comes before a although b1 lies deeper.
    EXPECT_EQ(root->descendantByTag(5), b1.get());
    EXPECT_EQ(root->descendantByTag(7), a1.get());
    EXPECT_EQ(root->descendantByTag(9), nullptr);
    EXPECT_EQ(a->descendantByTag(5), a.get());
    EXPECT_EQ(root->descendantByName("root"), root.get());
    EXPECT_EQ(root->descendantByName("x"), b1.get());
    EXPECT_EQ(root->descendantByName("y"), nullptr);

    // Raising b above a's z = 1 must change the lookup order as well as the draw order, with no
    // frame run in between.
    b->setZOrder(2);  // now a's subtree comes first
    EXPECT_EQ(root->descendantByTag(5), a.get());
    EXPECT_EQ(root->descendantByName("x"), a.get());
}

// One node under a parent at (100, 50). The local point is measured from the lower-left corner of
// the node's content, not from its anchor, and rotation is in degrees.
struct ConversionRow {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local, world;
};

class NodeConversionTest : public CoreTest, public ::testing::WithParamInterface<ConversionRow> {};

TEST_P(NodeConversionTest, ConvertsBetweenNodeAndWorldSpace) {
    const ConversionRow& row = GetParam();
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setAnchorPoint({0, 0});
    auto node = Node::create();
    node->setContentSize(row.size);
    node->setAnchorPoint(row.anchor);
    node->setPosition(row.position);
    node->setScale(row.scaleX, row.scaleY);
    node->setRotation(row.rotation);
    parent->addChild(node);
    expectNear(node->convertToWorldSpace(row.local), row.world);
    // The same pair of points is used backwards, so the two conversions must be inverses of each
    // other.
    expectNear(node->convertToNodeSpace(row.world), row.local);
}

// The steps are anchor, scale, rotation, position, parent. For "all", (30, 20) less the anchor
// point (20, 20) is (10, 0), which scales to (20, 0) and turns clockwise to (0, -20). Adding the
// position (20, 20) gives (20, 0), and the parent's (100, 50) makes it (120, 50).
INSTANTIATE_TEST_SUITE_P(
    Rows, NodeConversionTest,
    ::testing::Values(
        ConversionRow{"plain", {10, 20}, {0, 0}, {40, 30}, 1, 1, 0, {5, 5}, {115, 75}},
        ConversionRow{"centredAnchor", {10, 20}, {0.5f, 0.5f}, {40, 30}, 1, 1, 0, {20, 15}, {110, 70}},
        ConversionRow{"scaledXY", {0, 0}, {0, 0}, {40, 30}, 2, 3, 0, {10, 10}, {120, 80}},
        // Clockwise: the node's +x axis points down the world's -y.
        ConversionRow{"rotated90", {0, 0}, {0, 0}, {40, 30}, 1, 1, 90, {10, 0}, {100, 40}},
        ConversionRow{"all", {20, 20}, {0.5f, 0.5f}, {40, 40}, 2, 2, 90, {30, 20}, {120, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    auto node = Node::create();
    node->setContentSize({40, 20});
    node->setPosition(100, 100);
    node->setScale(2);
    // The scaled size is 80 x 40, and the default anchor is the centre, so the box reaches 40 and
    // 20 to each side of (100, 100).
    EXPECT_EQ(node->boundingBox(), Rect(60, 80, 80, 40));
    // A quarter turn about the centre swaps the sides: 40 wide and 80 high, from (80, 60).
    node->setRotation(90);
    Rect box = node->boundingBox();
    EXPECT_NEAR(box.minX(), 80, 1e-3);
    EXPECT_NEAR(box.minY(), 60, 1e-3);
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 80, 1e-3);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereSwitchedOn) {
    auto grandparent = Node::create();
    auto parent = Node::create();
    auto child = Node::create();
    grandparent->addChild(parent);
    parent->addChild(child);
    grandparent->setOpacity(0);  // a transparent holder of visible children
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    // The parent's 128 and the grandparent's 0 do not reach the child, because neither has
    // cascading switched on.
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(child->displayedColor(), Color3B::white());
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64. The child's white takes
    // on the parent's colour unchanged.
    EXPECT_EQ(child->displayedOpacity(), 64);
    EXPECT_EQ(child->displayedColor(), (Color3B{255, 0, 128}));
    // The grandparent's 0 reaches the child through the parent, whose own cascading is still on.
    grandparent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->displayedOpacity(), 0);
}

TEST_F(NodeTest, RemovedNodeStopsItsTimersAndUpdates) {
    auto node = Node::create();
    int fired = 0;
    scene().addChild(node);
    // An interval of 0 fires once a frame, so the count equals the frames run.
    node->schedule([&](float) { ++fired; }, "tick", 0);
    frames(2);
    EXPECT_EQ(fired, 2);
    // The test still holds the node, so it is the removal that ends the timer and not the node's
    // destruction.
    node->removeFromParent();
    frames(2);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(NodeTest, NodeOutsideTheSceneWaitsUntilItEnters) {
    auto node = Node::create();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "tick", 0);
    frames(2);
    EXPECT_EQ(fired, 0);
    scene().addChild(node);
    // The two frames spent outside the scene are not made up for: one frame gives one call.
    frames(1);
    EXPECT_EQ(fired, 1);
}

// Work given to nodes outside any scene reaches the managers, when they join the scene, in the
// order it was given: targets in order of their first action, whatever the tree's shape.
TEST_F(NodeTest, WorkGivenBeforeJoiningKeepsItsOrder) {
    std::vector<std::string> log;
    // The text is captured by value because the callback runs long after note has returned.
    auto note = [&log](std::string what) { return CallFunc::create([&log, what] { log.push_back(what); }); };
    auto parent = Node::create();
    auto child = Node::create();
    auto dropped = Node::create();
    parent->addChild(child);
    parent->addChild(dropped);
    // The child gets its action before its parent, so an order taken from walking the tree would
    // fail the test.
    child->runAction(note("child"));
    parent->runAction(note("parent"));
    dropped->runAction(note("dropped"));
    child->schedule([&](float) { log.push_back("child timer"); }, "tick", 0);
    parent->schedule([&](float) { log.push_back("parent timer"); }, "tick", 0);
    dropped->stopAllActions();
    EXPECT_EQ(child->numberOfRunningActions(), 1u);
    EXPECT_EQ(dropped->numberOfRunningActions(), 0u);
    EXPECT_TRUE(parent->isScheduled("tick"));
    scene().addChild(parent);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent", "child timer", "parent timer"}));
}

// A move run on a node outside any scene starts then, from where the node is: it ends at that
// point plus its distance, whatever is set meanwhile.
TEST_F(NodeTest, ActionsOfANodeOutsideTheSceneStartWhenRun) {
    auto node = Node::create();
    // The move takes (0, 0) as its start here. Starting only on joining, it would begin at the
    // (50, 0) set below and end at (150, 0).
    node->runAction(MoveBy::create(1.0f, {100, 0}))->setTag(7);
    node->setPosition(50, 0);
    EXPECT_EQ(node->numberOfRunningActionsByTag(7), 1u);
    scene().addChild(node);
    frames(60);
    expectNear(node->position(), {100, 0});
}

// A node that never joined a scene has no engine services, yet its listeners still leave the
// dispatcher with it.
TEST_F(NodeTest, NodeNeverInASceneTakesItsListenersAlong) {
    EventDispatcher& events = Director::instance().eventDispatcher();
    // The dispatcher is shared, so counts are compared with this starting value and not with zero.
    const std::size_t before = events.listenerCount();
    {
        // The handle is local to this block, so the node is destroyed at its end, and the listener
        // must go with it.
        auto node = Node::create();
        events.addListenerWithSceneGraphPriority(TouchListener::create(), node.get());
        EXPECT_EQ(node->services(), nullptr);
        EXPECT_EQ(events.listenerCount(), before + 1);
    }
    EXPECT_EQ(events.listenerCount(), before);
}
