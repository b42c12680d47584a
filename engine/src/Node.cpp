/*
 * Implements the scene tree's node. A node owns its children through handles and points back at
 * its parent without owning it. Scheduler and action manager come from the services, which a node
 * gets when it is put under one that has them; until then its actions and timers wait in
 * PendingWork, and joinServices() hands them over. Insertion links, then joins, then enters;
 * removal exits, then cleans up if asked, then unlinks. visit() goes down the tree, passing on
 * transform, opacity and colour.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/EngineServices.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

// One rising counter for all parents, so no two insertions share a number and children of equal
// z-order have a definite order.
std::uint64_t g_arrivalCounter = 0;
// Orders the work given to nodes without services across all of them, so that joining gives
// it to the managers in the order it was given (targets in order of their first action).
std::uint64_t g_pendingOrder = 0;

}  // namespace

// Actions and timers given to a node that has no services yet. Created on first need, and gone
// once the node joins or is cleaned up.
struct Node::PendingWork {
    struct StartedAction {
        // Taken from g_pendingOrder, so it compares across nodes and across kinds of work.
        std::uint64_t order;
        RefPtr<Action> action;  // started on the node already
    };
    struct Timer {
        std::uint64_t order;
        std::string key;
        TimerCallback callback;
        float interval;
        unsigned repeat;
        float delay;
    };
    std::vector<StartedAction> actions;  // in start order
    // Holds the place in the order; empty means that update() is not scheduled.
    std::optional<std::uint64_t> update;  // scheduleUpdate() ran
    std::vector<Timer> timers;            // in scheduling order
    bool resumed = false;                 // resume() after the last pause or scheduling

    // The pointer is good only until the list of timers changes.
    Timer* timer(std::string_view key) {
        for (Timer& t : timers)
            if (t.key == key) return &t;
        return nullptr;
    }
};

Node::PendingWork& Node::pending() {
    if (!m_pending) m_pending = std::make_unique<PendingWork>();
    return *m_pending;
}

namespace {
// Engine thread only, like every node operation.
std::size_t g_liveNodes = 0;
}  // namespace

Node::Node() { ++g_liveNodes; }

std::size_t Node::liveCount() { return g_liveNodes; }

RefPtr<Node> Node::create() { return RefPtr<Node>(new Node()); }

Node::~Node() {
    --g_liveNodes;
    // Children outlive a parent's handle only through their own handles; drop the back link.
    for (auto& child : m_children) child->m_parent = nullptr;
    // The update callback holds the node as a plain pointer, so it must leave the scheduler before
    // the node is gone.
    cleanup();
}

// ---- tree

void Node::addChild(RefPtr<Node> child) {
    // Read in a statement of its own, because the next one moves the handle away. A null child
    // passes through to the assert in insertChild().
    int zOrder = child ? child->m_zOrder : 0;
    insertChild(std::move(child), zOrder);
}

void Node::addChild(RefPtr<Node> child, int zOrder) { insertChild(std::move(child), zOrder); }

void Node::addChild(RefPtr<Node> child, int zOrder, int tag) {
    // Set before the insertion, so the child's onEnter() already sees its tag.
    if (child) child->setTag(tag);
    insertChild(std::move(child), zOrder);
}

void Node::addChild(RefPtr<Node> child, int zOrder, std::string_view name) {
    if (child) child->setName(name);
    insertChild(std::move(child), zOrder);
}

// The one way into the child list. The child must not be null, have a parent or be this node; a
// node that moves has to be removed from its old parent first.
void Node::insertChild(RefPtr<Node> child, int zOrder) {
    assert(child && "addChild with a null node");
    assert(child->m_parent == nullptr && "the node already has a parent");
    assert(child.get() != this);
    Node* raw = child.get();
    raw->m_parent = this;
    raw->m_zOrder = zOrder;
    // A node that is removed and added again gets a new number and so comes last among its equals.
    raw->m_orderOfArrival = ++g_arrivalCounter;
    m_children.push_back(std::move(child));
    m_childrenNeedSort = true;
    // Must come before onEnter(), which needs the services. A child that kept its services from an
    // earlier parent is not joined again.
    if (m_services && !raw->m_services) raw->joinServices(*m_services);
    // Under a node that isn't running the child waits; this node's own onEnter() will enter it.
    if (m_running) raw->onEnter();
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // The pointer is only compared, so one that is no direct child is ignored.
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != m_children.end()) detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

// Removes from the back, so the erasures don't shift the remaining children.
void Node::removeAllChildren(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    RefPtr<Node> child = m_children[index];  // keeps it alive through onExit
    // A child that never entered must not exit, as onExit() relies on the services.
    if (child->m_running) child->onExit();
    // Without cleanup the child's actions and timers stay with the managers, paused by onExit(),
    // and go on when it enters a tree again.
    if (cleanup) child->cleanupSubtree();
    // onExit may have changed the list: look where the child was first (so that emptying a
    // node from its back stays linear), then anywhere.
    auto it = index < m_children.size() && m_children[index] == child
                  ? m_children.begin() + static_cast<std::ptrdiff_t>(index)
                  : std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) m_children.erase(it);
    child->m_parent = nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    assert(child && child->m_parent == this);
    child->m_zOrder = zOrder;
    // A new number even for an unchanged z-order: the child moves behind its equals in the list
    // and is drawn after them.
    child->m_orderOfArrival = ++g_arrivalCounter;
    m_childrenNeedSort = true;
}

void Node::setZOrder(int zOrder) {
    if (m_parent) {
        // Goes through the parent so that its list is marked for sorting; a root has no list to
        // keep in order.
        m_parent->reorderChild(this, zOrder);
    } else {
        m_zOrder = zOrder;
    }
}

// Sorting waits until the order is needed, so adding many children costs one sort. Pairs of
// z-order and arrival (0, 5), (-1, 7), (0, 3) become (-1, 7), (0, 3), (0, 5). As arrivals differ,
// an unstable sort still has only one result.
void Node::sortChildrenIfNeeded() const {
    if (!m_childrenNeedSort) return;
    std::sort(m_children.begin(), m_children.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenNeedSort = false;
}

// Returns the live list, not a copy. A loop whose body may add or remove children has to copy it
// first, as onEnter() and onExit() do.
const std::vector<RefPtr<Node>>& Node::children() const {
    sortChildrenIfNeeded();
    return m_children;
}

// Looks at direct children only; of several with the same tag, the first in drawing order wins.
Node* Node::childByTag(int tag) const {
    for (const auto& child : children())
        if (child->m_tag == tag) return child.get();
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    for (const auto& child : children())
        if (child->m_name == name) return child.get();
    return nullptr;
}

Node* Node::descendantByTag(int tag) const {
    // The search is depth first and starts with the node itself, so a node that carries the tag
    // finds itself.
    if (m_tag == tag) return const_cast<Node*>(this);
    for (const auto& child : children())
        if (Node* found = child->descendantByTag(tag)) return found;
    return nullptr;
}

Node* Node::descendantByName(std::string_view name) const {
    if (m_name == name) return const_cast<Node*>(this);
    for (const auto& child : children())
        if (Node* found = child->descendantByName(name)) return found;
    return nullptr;
}

Scene* Node::scene() const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    // Null when the topmost node is not a scene, as in a subtree not yet attached.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// ---- properties

void Node::setAnchorPoint(Vec2 anchor) {
    m_anchor = anchor;
    m_transformDirty = true;
}

void Node::setContentSize(Size size) {
    m_contentSize = size;
    // The anchor is a fraction of the size, so a new size moves the anchor in points and with it
    // the transform.
    m_transformDirty = true;
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_transformDirty = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorForPosition = ignore;
    m_transformDirty = true;
}

std::uint8_t Node::displayedOpacity() const {
    std::uint8_t value = m_opacity;
    for (const Node* p = m_parent; p; p = p->m_parent) {
        // An ancestor that doesn't cascade ends the walk, cutting off those above it too: with a
        // cascading parent under a grandparent that doesn't cascade, only the parent's opacity
        // counts.
        if (!p->m_cascadeOpacity) break;
        value = multiplyChannel(value, p->m_opacity);
    }
    return value;
}

Color3B Node::displayedColor() const {
    Color3B value = m_color;
    for (const Node* p = m_parent; p; p = p->m_parent) {
        if (!p->m_cascadeColor) break;
        value = {multiplyChannel(value.r, p->m_color.r), multiplyChannel(value.g, p->m_color.g),
                 multiplyChannel(value.b, p->m_color.b)};
    }
    return value;
}

// ---- geometry

AffineTransform Node::nodeToParentTransform() const {
    // The cached transform holds until a setter marks it stale, so a change to any value used
    // below must set m_transformDirty.
    if (!m_transformDirty) return m_localTransform;
    // position * rotate(clockwise) * scale * translate(-anchorInPoints)
    float radians = -m_rotation * std::numbers::pi_v<float> / 180.0f;
    // The angle was negated to turn clockwise with y pointing up: at 90 degrees and scale 1, b is
    // -1, so the node's x axis points down.
    float cosR = std::cos(radians), sinR = std::sin(radians);
    // An anchor of (0.5, 0.5) on a size of 100 by 40 is the point (50, 20).
    Vec2 anchorPoints{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    AffineTransform t;
    t.a = cosR * m_scaleX;
    t.b = sinR * m_scaleX;
    t.c = -sinR * m_scaleY;
    t.d = cosR * m_scaleY;
    Vec2 origin = m_position;
    // Position then places the corner while rotation and scale still turn about the anchor.
    // Unrotated at (10, 10) with anchor point (50, 20), the origin becomes (60, 30) and the
    // translation comes back to (10, 10).
    if (m_ignoreAnchorForPosition) origin += anchorPoints;
    // Chosen so that the anchor point lands exactly on origin, whatever the rotation and scale.
    t.tx = origin.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = origin.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    m_localTransform = t;
    m_transformDirty = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Works from the node outwards; after() applies the transform gathered so far first, then the
    // ancestor's.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Rect Node::boundingBox() const {
    // The result is in the parent's coordinates and covers the node's own content, not that of its
    // children.
    return nodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    // Measured from the anchor point: for a size of 100 by 40 anchored at its middle, the node
    // point (60, 25) becomes (10, 5).
    return convertToNodeSpace(worldPoint) -
           Vec2{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(
        nodePoint + Vec2{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height});
}

// ---- engine services

void Node::joinServices(EngineServices& services) {
    // Joining the same services twice does nothing; services never change once set here.
    if (m_services) {
        assert(m_services == &services && "a node runs on one engine");
        return;
    }
    // Every node of the subtree without services gets them; a node that has them has a subtree
    // that has them too.
    std::vector<Node*> joined;
    // A stack of its own instead of recursion. The order of the walk doesn't matter, because the
    // work found is sorted afterwards.
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        node->m_services = &services;
        if (node->m_pending) joined.push_back(node);
        for (const RefPtr<Node>& child : node->m_children)
            if (!child->m_services) stack.push_back(child.get());
    }
    if (joined.empty()) return;
    // The waiting work, in the order it was given across the subtree. None of these nodes runs
    // yet (only the running scene does, and it has services), so all of it starts paused.
    struct Item {
        std::uint64_t order;
        Node* node;
        // Points into the node's PendingWork, which therefore has to live until the hand-over loop
        // is done.
        PendingWork* work;
        enum class Kind { Action, Update, Timer } kind;
        // Position in the list of actions or timers; an update has just one entry and uses 0.
        std::size_t index;
    };
    std::vector<Item> items;
    for (Node* node : joined) {
        PendingWork& work = *node->m_pending;
        for (std::size_t i = 0; i < work.actions.size(); ++i)
            items.push_back({work.actions[i].order, node, &work, Item::Kind::Action, i});
        if (work.update) items.push_back({*work.update, node, &work, Item::Kind::Update, 0});
        for (std::size_t i = 0; i < work.timers.size(); ++i)
            items.push_back({work.timers[i].order, node, &work, Item::Kind::Timer, i});
    }
    // A timer given second to a child comes before an action given third to its parent, although
    // the walk met the parent first.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    Scheduler& scheduler = services.scheduler();
    ActionManager& actions = services.actionManager();
    for (Item& item : items) {
        Node* node = item.node;
        assert(!node->m_running);
        switch (item.kind) {
            case Item::Kind::Action:
                // The action has run startWithTarget() already, in runAction(), so it is handed
                // over as started and paused.
                actions.addStartedAction(std::move(item.work->actions[item.index].action), node, true);
                break;
            case Item::Kind::Update:
                scheduler.scheduleUpdate(node, [node](float dt) { node->update(dt); });
                // Scheduling takes no paused flag, so the pause follows it directly.
                scheduler.pauseTarget(node);
                break;
            case Item::Kind::Timer: {
                PendingWork::Timer& timer = item.work->timers[item.index];
                scheduler.schedule(node, timer.key, std::move(timer.callback), timer.interval, timer.repeat,
                                   timer.delay);
                scheduler.pauseTarget(node);
                break;
            }
        }
    }
    // Resuming waits for a second pass: each item handed over above pauses its node, which would
    // undo an earlier resume.
    for (Node* node : joined) {
        if (node->m_pending->resumed) {
            scheduler.resumeTarget(node);
            actions.resumeTarget(node);
        }
        node->m_pending.reset();
    }
}

void Node::dropPendingWork() {
    if (!m_pending) return;
    // As the action manager stops a target's actions: all off the node first, then stop() in
    // start order (a stop() may start or stop others).
    std::vector<PendingWork::StartedAction> stopped = std::move(m_pending->actions);
    // Released before the first stop(), so an action that a stop() starts goes into a new
    // PendingWork and isn't lost.
    m_pending.reset();
    for (auto& started : stopped) started.action->stop();
}

// ---- life cycle

void Node::onEnter() {
    // Set before the children enter, so that a child added here meanwhile is entered by
    // insertChild().
    m_running = true;
    // Only a node of the running scene enters, and that scene has services.
    assert(m_services && "a node enters only in a tree that has engine services");
    m_services->scheduler().resumeTarget(this);
    m_services->actionManager().resumeTarget(this);
    // A child added or removed by a child's onEnter is handled by insertChild/detachChild.
    auto snapshot = children();
    // The copy's handles keep a removed child alive through the loop. The test skips children that
    // have left and those that insertChild() has entered already.
    for (auto& child : snapshot)
        if (child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added while this node exits is not entered.
    m_running = false;
    m_services->scheduler().pauseTarget(this);
    m_services->actionManager().pauseTarget(this);
    auto snapshot = children();
    // A child removed by a sibling's onExit() has exited in detachChild() and must not do so
    // twice.
    for (auto& child : snapshot)
        if (child->m_parent == this && child->m_running) child->onExit();
}

// Drops the node's actions, timers and listeners, wherever they are kept. The node stays usable
// and can be given new ones.
void Node::cleanup() {
    if (m_services) {
        m_services->actionManager().removeAllActionsFromTarget(this);
        m_services->scheduler().unscheduleAll(this);
    } else {
        dropPendingWork();
    }
    if (m_dispatcher) m_dispatcher->removeListenersForNode(this);
}

void Node::cleanupSubtree() {
    cleanup();
    // Works on a copy, since stopping an action can change the list of children.
    auto snapshot = m_children;
    for (auto& child : snapshot) child->cleanupSubtree();
}

// ---- scheduling

void Node::scheduleUpdate() {
    if (!m_services) {
        PendingWork& work = pending();
        if (!work.update) work.update = ++g_pendingOrder;  // a repeated call keeps its place
        // Scheduling on a node that isn't running pauses it, as below, so an earlier resume() no
        // longer counts.
        work.resumed = false;
        return;
    }
    Scheduler& scheduler = m_services->scheduler();
    scheduler.scheduleUpdate(this, [this](float dt) { update(dt); });
    // A node outside the running scene gets no callbacks. The pause covers the node's whole
    // schedule, not just this entry; onEnter() lifts it.
    if (!m_running) scheduler.pauseTarget(this);
}

void Node::unscheduleUpdate() {
    if (m_services) {
        m_services->scheduler().unscheduleUpdate(this);
    } else if (m_pending) {
        m_pending->update.reset();
    }
}

void Node::schedule(TimerCallback callback, std::string_view key, float interval, unsigned repeat,
                    float delay) {
    if (!m_services) {
        PendingWork& work = pending();
        // Rescheduling a key replaces its timer, which then comes last, as in the scheduler.
        std::erase_if(work.timers, [key](const PendingWork::Timer& t) { return t.key == key; });
        // The key is copied, as the caller's view need not outlive the call.
        work.timers.push_back({++g_pendingOrder, std::string(key), std::move(callback), interval, repeat, delay});
        work.resumed = false;
        return;
    }
    Scheduler& scheduler = m_services->scheduler();
    scheduler.schedule(this, key, std::move(callback), interval, repeat, delay);
    if (!m_running) scheduler.pauseTarget(this);
}

void Node::scheduleOnce(TimerCallback callback, std::string_view key, float delay) {
    // Shares its keys with schedule(), so a one-time timer replaces a repeating one under the same
    // key.
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(std::string_view key) {
    if (m_services) {
        m_services->scheduler().unschedule(this, key);
    } else if (m_pending) {
        std::erase_if(m_pending->timers, [key](const PendingWork::Timer& t) { return t.key == key; });
    }
}

bool Node::isScheduled(std::string_view key) const {
    if (m_services) return m_services->scheduler().isScheduled(this, key);
    if (!m_pending) return false;
    // An empty key asks about update(), which is kept apart from the keyed timers.
    return key.empty() ? m_pending->update.has_value() : m_pending->timer(key) != nullptr;
}

// Stops update() and the timers; actions go on.
void Node::unscheduleAllCallbacks() {
    if (m_services) {
        m_services->scheduler().unscheduleAll(this);
    } else if (m_pending) {
        m_pending->update.reset();
        m_pending->timers.clear();
    }
}

void Node::pause() {
    if (!m_services) {
        // Waiting work doesn't run anyway, so pausing only takes back a noted resume().
        if (m_pending) m_pending->resumed = false;
        return;
    }
    m_services->scheduler().pauseTarget(this);
    m_services->actionManager().pauseTarget(this);
}

void Node::resume() {
    if (!m_services) {
        // Makes a PendingWork even if nothing waits yet, so that actions given later still start
        // unpaused after joining.
        pending().resumed = true;
        return;
    }
    m_services->scheduler().resumeTarget(this);
    m_services->actionManager().resumeTarget(this);
}

// ---- actions

Action* Node::runAction(RefPtr<Action> action) {
    assert(action && "runAction with a null action");
    Action* raw = action.get();
    if (m_services) {
        // The action is paused if the node isn't running. The returned pointer doesn't own it and
        // is good only as long as something else holds the action.
        m_services->actionManager().addAction(std::move(action), this, !m_running);
        return raw;
    }
    // Started now, as the manager would: a move starts from where the node is now.
    pending().actions.push_back({++g_pendingOrder, std::move(action)});
    // Entered in the list before it starts, so that an action which looks itself up or stops
    // itself while starting is found.
    raw->startWithTarget(this);
    return raw;
}

void Node::stopAllActions() {
    if (m_services) {
        m_services->actionManager().removeAllActionsFromTarget(this);
    } else if (m_pending && !m_pending->actions.empty()) {
        // Taken off the node before the first stop(), which may start new actions. Unlike
        // dropPendingWork(), this keeps update() and the timers.
        std::vector<PendingWork::StartedAction> stopped = std::move(m_pending->actions);
        m_pending->actions.clear();
        for (auto& started : stopped) started.action->stop();
    }
}

void Node::stopAction(Action* action) {
    if (!action) return;
    // The action stops on the node it runs on, as in the manager.
    Node* target = action->target();
    // An action without a target isn't running on a node, so there is nothing to stop.
    if (!target) return;
    if (target->m_services) {
        target->m_services->actionManager().removeAction(action);
        return;
    }
    if (!target->m_pending) return;
    auto& list = target->m_pending->actions;
    auto it = std::find_if(list.begin(), list.end(), [action](const auto& s) { return s.action.get() == action; });
    if (it == list.end()) return;
    // This handle keeps the action alive once its entry is erased. stop() comes last because it
    // may change the list and make the iterator invalid.
    RefPtr<Action> stopped = std::move(it->action);
    list.erase(it);
    stopped->stop();
}

void Node::stopActionByTag(int tag) {
    if (m_services) {
        m_services->actionManager().removeActionByTag(tag, this);
        return;
    }
    // Stops just the first match in start order; stopAllActionsByTag() takes them all.
    if (Action* action = actionByTag(tag)) stopAction(action);
}

void Node::stopAllActionsByTag(int tag) {
    if (m_services) {
        m_services->actionManager().removeAllActionsByTag(tag, this);
        return;
    }
    if (!m_pending) return;
    std::vector<RefPtr<Action>> stopped;
    std::erase_if(m_pending->actions, [&](PendingWork::StartedAction& s) {
        if (s.action->tag() != tag) return false;
        // The matches are gathered first and stopped after the erasure, as a stop() that changes
        // the list would upset erase_if. The emptied entry is erased at once, so no null action
        // stays behind.
        stopped.push_back(std::move(s.action));
        return true;
    });
    for (auto& action : stopped) action->stop();
}

Action* Node::actionByTag(int tag) const {
    if (m_services) return m_services->actionManager().actionByTag(tag, this);
    if (!m_pending) return nullptr;
    for (const auto& s : m_pending->actions)
        if (s.action->tag() == tag) return s.action.get();
    return nullptr;
}

std::size_t Node::numberOfRunningActions() const {
    if (m_services) return m_services->actionManager().numberOfRunningActions(this);
    // Waiting actions count as running, since they have been started on the node.
    return m_pending ? m_pending->actions.size() : 0;
}

std::size_t Node::numberOfRunningActionsByTag(int tag) const {
    if (m_services) return m_services->actionManager().numberOfRunningActionsByTag(this, tag);
    if (!m_pending) return 0;
    return static_cast<std::size_t>(std::count_if(m_pending->actions.begin(), m_pending->actions.end(),
                                                  [tag](const auto& s) { return s.action->tag() == tag; }));
}

// ---- drawing

VisitState Node::childState(const VisitState& parent) const {
    VisitState own = displayedState(parent);
    // Full opacity for the children also shuts out the fading of this node's ancestors, which
    // matches the walk in displayedOpacity(). The transform is passed on in any case.
    if (!m_cascadeOpacity) own.opacity = 255;
    if (!m_cascadeColor) own.color = Color3B::white();
    return own;
}

// Finds going down the tree what displayedOpacity() and displayedColor() find going up, so a visit
// needs no walk to the root at each node.
VisitState Node::displayedState(const VisitState& parent) const {
    VisitState own;
    own.transform = parent.transform.after(nodeToParentTransform());
    own.opacity = multiplyChannel(m_opacity, parent.opacity);
    own.color = {multiplyChannel(m_color.r, parent.color.r), multiplyChannel(m_color.g, parent.color.g),
                 multiplyChannel(m_color.b, parent.color.b)};
    return own;
}

void Node::visit(Renderer& renderer, const VisitState& parent) {
    // An invisible node hides its whole subtree, whatever the children's own flags say.
    if (!m_visible) return;
    visitChildren(renderer, parent, true);
}

void Node::visitChildren(Renderer& renderer, const VisitState& parent, bool drawSelf) {
    VisitState own = displayedState(parent);
    VisitState forChildren = childState(parent);
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // The sort has put negative z-orders first. With children at -1, 0 and 2 the order is the
    // child at -1, the node itself, then those at 0 and 2.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i)
        m_children[i]->visit(renderer, forChildren);
    if (drawSelf) draw(renderer, own.transform, own.opacity, own.color);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, forChildren);
}

const std::string& Node::memberName() const {
    // Gives nodes without names an empty string that outlives the call, so a reference can be
    // returned.
    static const std::string kNone;
    return m_bindingNames ? m_bindingNames->member : kNone;
}

const std::string& Node::handlerName() const {
    static const std::string kNone;
    return m_bindingNames ? m_bindingNames->handler : kNone;
}

void Node::setBindingNames(std::string_view member, std::string_view handler) {
    // Two empty names free the storage, so nodes that aren't bound carry just a null pointer.
    if (member.empty() && handler.empty()) {
        m_bindingNames.reset();
        return;
    }
    m_bindingNames = std::make_unique<BindingNames>(BindingNames{std::string(member), std::string(handler)});
}

}  // namespace engine
