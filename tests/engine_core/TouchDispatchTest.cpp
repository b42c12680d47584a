/*
 * Sends touches and keys straight into the director's dispatcher and compares who heard them, and
 * in what order, with an expected log. Listeners are tied either to a node, where draw order ranks
 * them from front to back, or to a fixed number. A touch opens with a began pass, and the values
 * the handlers return there decide who gets the moved and ended events that follow. The nodes hang
 * under the fixture's scene, and the listeners of one test share a log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListener.h"
#include "engine/Node.h"
#include "engine/TouchListener.h"

using namespace engine;

namespace {

// The handlers made here capture the probe's address, so it has to stay alive and unmoved for as
// long as events can reach them.
struct Probe {
    std::vector<std::string> log;

    // A listener on `node` that records its events under `name`.
    RefPtr<TouchListener> attach(Node* node, const std::string& name, bool claim, bool swallow) {
        auto listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        // The return value is the claim: true asks for the rest of this touch. The swallow flag
        // set above takes effect only together with a claim.
        listener->onTouchBegan = [this, name, claim](Touch&) {
            log.push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch&) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch&) { log.push_back(name + ":ended"); };
        Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
};

EventDispatcher& events() { return Director::instance().eventDispatcher(); }

}  // namespace

using TouchDispatchTest = CoreTest;

TEST_F(TouchDispatchTest, FrontMostNodeHearsFirstByZOrderThenTreeOrder) {
    Probe probe;
    auto back = Node::create(), front = Node::create(), frontChild = Node::create(), middle = Node::create();
    scene().addChild(back, 0);
    scene().addChild(front, 2);
    front->addChild(frontChild, -1);  // drawn before `front` itself
    scene().addChild(middle, 1);
    probe.attach(back.get(), "back", false, false);
    probe.attach(frontChild.get(), "frontChild", false, false);
    probe.attach(middle.get(), "middle", false, false);
    probe.attach(front.get(), "front", false, false);
    // Drawing runs back, middle, frontChild, front, and the touch visits them in reverse. The -1
    // ranks frontChild only against its own parent, so it still comes before middle. The attach
    // order matches neither direction, so the log cannot come from registration order.
    events().touchBegan(0, {1, 1});
    EXPECT_EQ(probe.log, (std::vector<std::string>{"front:began", "frontChild:began", "middle:began",
                                                   "back:began"}));
}

TEST_F(TouchDispatchTest, OnlyClaimersHearTheRestAndSwallowingStopsTheBeganPass) {
    Probe probe;
    auto a = Node::create(), b = Node::create(), c = Node::create();
    scene().addChild(a, 3);
    scene().addChild(b, 2);
    scene().addChild(c, 1);
    probe.attach(a.get(), "a", false, true);  // swallows, but does not claim: no effect
    probe.attach(b.get(), "b", true, false);  // claims, lets others see
    probe.attach(c.get(), "c", true, true);   // claims and swallows
    auto d = Node::create();
    scene().addChild(d, 0);
    probe.attach(d.get(), "d", true, false);
    // The pass ends at c, so d never appears although it would have claimed. Both b and c claimed,
    // so both hear the later events, still front to back; a returned false and is out after its
    // began.
    events().touchBegan(0, {});
    events().touchMoved(0, {5, 5});
    events().touchEnded(0, {5, 5});
    EXPECT_EQ(probe.log, (std::vector<std::string>{"a:began", "b:began", "c:began", "b:moved", "c:moved",
                                                   "b:ended", "c:ended"}));
}

TEST_F(TouchDispatchTest, FixedPrioritiesSurroundTheSceneGraph) {
    Probe probe;
    auto node = Node::create();
    scene().addChild(node);
    probe.attach(node.get(), "graph", false, false);
    // Registered out of order on purpose: negative numbers come before the scene graph and
    // positive ones after it, ascending within each group.
    for (int priority : {5, -5, 1, -1}) {
        auto listener = TouchListener::create();
        listener->onTouchBegan = [&probe, priority](Touch&) {
            probe.log.push_back(std::to_string(priority));
            return false;
        };
        events().addListenerWithFixedPriority(listener, priority);
    }
    events().touchBegan(0, {});
    EXPECT_EQ(probe.log, (std::vector<std::string>{"-5", "-1", "graph:began", "1", "5"}));
}

TEST_F(TouchDispatchTest, HandlerThatRemovesItsOwnNodeIsSafeAndTheNodeHearsNoMore) {
    Probe probe;
    auto doomed = Node::create(), below = Node::create();
    scene().addChild(doomed, 1);
    scene().addChild(below, 0);
    auto listener = probe.attach(doomed.get(), "doomed", true, false);
    // Replaces the logging handler that attach installed. `doomed` is captured by reference, so
    // the reset clears the test's own handle, while `listener` keeps the running lambda alive
    // after its node is gone.
    listener->onTouchBegan = [&](Touch&) {
        probe.log.push_back("doomed:began");
        doomed->removeFromParent();
        doomed.reset();  // the last handle: the node dies inside its own handler
        return true;
    };
    probe.attach(below.get(), "below", true, false);
    events().touchBegan(0, {});
    events().touchEnded(0, {});
    // The handler returned true, yet no "doomed:ended" follows, because the listener left with its
    // node. The pass still goes on to `below`, the one listener that stays registered.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"doomed:began", "below:began", "below:ended"}));
    EXPECT_EQ(events().listenerCount(), 1u);
}

TEST_F(TouchDispatchTest, NodesOutsideTheRunningSceneHearNothing) {
    Probe probe;
    auto loose = Node::create();
    probe.attach(loose.get(), "loose", true, false);
    // `loose` was never given a parent. Had the touch reached it, at least "loose:began" would be
    // logged, whatever the claim.
    events().touchBegan(0, {});
    EXPECT_TRUE(probe.log.empty());
}

TEST_F(TouchDispatchTest, KeysReachEveryLiveListener) {
    std::vector<int> keys;
    auto node = Node::create();
    scene().addChild(node);
    auto listener = KeyListener::create();
    listener->onKeyReleased = [&](int code) { keys.push_back(code); };
    events().addListenerWithSceneGraphPriority(listener, node.get());
    events().keyReleased(kKeyBack);
    // Leaving the scene is enough to silence the listener, even though the test still holds both
    // node and listener. The second release must add no code.
    node->removeFromParent();
    events().keyReleased(kKeyBack);
    EXPECT_EQ(keys, (std::vector<int>{kKeyBack}));
}
