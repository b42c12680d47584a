#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class EngineServices;
class EventDispatcher;
class Renderer;
class Scene;

// Everything a node passes down to its children while drawing.
struct VisitState {
    AffineTransform transform;   // parent's node-to-world
    std::uint8_t opacity = 255;  // parent's displayed opacity when it cascades, else 255
    Color3B color;               // parent's displayed colour when it cascades, else white
};

// A node of the scene tree. A parent owns its children through RefPtr; a child knows its
// parent by a plain pointer, valid while it is attached. Positions are in the parent's space
// (y up); rotation is in degrees, clockwise. Children draw in order of z-order, then of
// arrival (a child added or reordered later draws later among equal z).
//
// A node runs its actions and timers on the engine services of the tree it joins: a scene
// gets them from the director that runs it, a child from its parent when added (with its
// whole subtree), and a node keeps them once it has them. What a node is given before that
// (actions, updates, timers) waits on the node, in the order given, and goes to the services'
// managers when it joins; until then it cannot run anyway, as only the running scene runs.
//
// Removing a node with cleanup (the default) stops its actions, timers and event listeners
// and those of its whole subtree. Changing the tree from an update, an action callback or an
// event handler is safe: the scheduler, the action manager and the event dispatcher walk
// snapshots and skip what was removed.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static RefPtr<Node> create();
    ~Node() override;
    // Nodes alive in the process (for leak checks in tests and benchmarks).
    [[nodiscard]] static std::size_t liveCount();

    // ---- tree
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int zOrder);
    void addChild(RefPtr<Node> child, int zOrder, int tag);
    void addChild(RefPtr<Node> child, int zOrder, std::string_view name);
    // Virtual, so a node that keeps companion nodes elsewhere in the tree can take them along
    // whoever removes it this way (RemoveSelf included).
    virtual void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);

    [[nodiscard]] Node* parent() const { return m_parent; }
    // Sorted by draw order.
    [[nodiscard]] const std::vector<RefPtr<Node>>& children() const;
    [[nodiscard]] std::size_t childrenCount() const { return m_children.size(); }
    [[nodiscard]] Node* childByTag(int tag) const;
    [[nodiscard]] Node* childByName(std::string_view name) const;
    template <typename T>
    [[nodiscard]] T* childByTagAs(int tag) const {
        return dynamic_cast<T*>(childByTag(tag));
    }
    // The first node of this subtree with the tag (or name): this node first, then depth first
    // through the children in draw order (a child's subtree before its next sibling); null when
    // there is none.
    [[nodiscard]] Node* descendantByTag(int tag) const;
    [[nodiscard]] Node* descendantByName(std::string_view name) const;
    // The scene this node is attached to, or null.
    [[nodiscard]] Scene* scene() const;

    // ---- engine services
    // Those of the tree this node joined (see above); null before it joined one.
    [[nodiscard]] EngineServices* services() const { return m_services; }
    // Hands `services` to this node and to every node of its subtree that has none yet, and
    // gives their managers the work that waited, in the order it was given. The director does
    // it for the scenes it runs; addChild does it for a child of a node that has services.
    void joinServices(EngineServices& services);
    // Called by the event dispatcher that takes a listener for this node, so that cleanup
    // removes it there.
    void noteListenerDispatcher(EventDispatcher& dispatcher) { m_dispatcher = &dispatcher; }

    // ---- properties
    [[nodiscard]] Vec2 position() const { return m_position; }
    // Inline: a frame of moves sets thousands of positions.
    void setPosition(Vec2 position) {
        m_position = position;
        m_transformDirty = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    [[nodiscard]] float positionX() const { return m_position.x; }
    [[nodiscard]] float positionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition({x, m_position.y}); }
    void setPositionY(float y) { setPosition({m_position.x, y}); }

    // In 0..1 of the content size; (0.5, 0.5) by default.
    [[nodiscard]] Vec2 anchorPoint() const { return m_anchor; }
    void setAnchorPoint(Vec2 anchor);
    [[nodiscard]] Size contentSize() const { return m_contentSize; }
    virtual void setContentSize(Size size);

    [[nodiscard]] float scaleX() const { return m_scaleX; }
    [[nodiscard]] float scaleY() const { return m_scaleY; }
    // Same as scaleX(); meaningful when both are equal.
    [[nodiscard]] float scale() const { return m_scaleX; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
    void setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }
    [[nodiscard]] float rotation() const { return m_rotation; }
    void setRotation(float degrees);

    [[nodiscard]] bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] int zOrder() const { return m_zOrder; }
    // Same as the parent's reorderChild(this, z).
    void setZOrder(int zOrder);
    [[nodiscard]] int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] const std::string& name() const { return m_name; }
    void setName(std::string_view name) { m_name = name; }

    // Own opacity (0..255) and colour. A parent with cascading on passes its displayed
    // values down: its children draw multiplied by them. Off by default, so a transparent
    // node can hold visible children; nodes made of parts (menus, menu items, buttons,
    // widgets) switch it on, and interface files may switch it for any node.
    [[nodiscard]] std::uint8_t opacity() const { return m_opacity; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    [[nodiscard]] Color3B color() const { return m_color; }
    virtual void setColor(Color3B color) { m_color = color; }
    [[nodiscard]] std::uint8_t displayedOpacity() const;
    [[nodiscard]] Color3B displayedColor() const;
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    [[nodiscard]] bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }

    // The member and handler names an interface file gave this node (empty when none), so that
    // tools can find a screen's buttons by the names the game binds them by.
    [[nodiscard]] const std::string& memberName() const;
    [[nodiscard]] const std::string& handlerName() const;
    void setBindingNames(std::string_view member, std::string_view handler);

    // Anything the game wants to hang on a node; kept alive by the node.
    [[nodiscard]] Ref* userObject() const { return m_userObject.get(); }
    void setUserObject(RefPtr<Ref> object) { m_userObject = std::move(object); }

    // ---- geometry
    // The content rectangle in the parent's space (axis-aligned bounds).
    [[nodiscard]] Rect boundingBox() const;
    [[nodiscard]] AffineTransform nodeToParentTransform() const;
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Like the above, but relative to the anchor point instead of the lower-left corner.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;

    // ---- life cycle
    // True between onEnter and onExit: the node is in the running scene's tree.
    [[nodiscard]] bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onExit();
    // Stops this node's actions, timers and listeners (not its children's).
    virtual void cleanup();

    // ---- per-frame work (the director's scheduler)
    // update(dt) is called every frame once scheduleUpdate() ran, while the node is running
    // and not paused.
    virtual void update(float dt) {}
    void scheduleUpdate();
    void unscheduleUpdate();
    using TimerCallback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    // Calls `callback` first after `delay` (or `interval` when delay is 0), then every
    // `interval` seconds, `repeat` more times. Rescheduling a key replaces its timer.
    void schedule(TimerCallback callback, std::string_view key, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(TimerCallback callback, std::string_view key, float delay);
    void unschedule(std::string_view key);
    [[nodiscard]] bool isScheduled(std::string_view key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's update, timers and actions (not its children's).
    void pause();
    void resume();

    // ---- actions (the director's action manager)
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    [[nodiscard]] Action* actionByTag(int tag) const;
    [[nodiscard]] std::size_t numberOfRunningActions() const;
    [[nodiscard]] std::size_t numberOfRunningActionsByTag(int tag) const;

    // ---- drawing
    // Draws this node and its subtree (the director calls it on the scene).
    virtual void visit(Renderer& renderer, const VisitState& parent);
    // Draws this node's own content; `world` is its node-to-world transform and `opacity`,
    // `color` its displayed values.
    virtual void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                      Color3B color) {}

protected:
    Node();
    // Draws this node (when drawSelf) and its children in order, those with negative z
    // before this node's own content. `parent` is what the parent passed to visit().
    void visitChildren(Renderer& renderer, const VisitState& parent, bool drawSelf);
    // This node's world transform and displayed opacity and colour under `parent`.
    [[nodiscard]] VisitState displayedState(const VisitState& parent) const;
    // What this node passes to its children (displayed values where they cascade).
    [[nodiscard]] VisitState childState(const VisitState& parent) const;
    // For nodes drawn through child parts: their opacity and colour reach the parts.
    void cascadeToParts() {
        m_cascadeOpacity = true;
        m_cascadeColor = true;
    }
    // Layers and scenes keep their lower-left corner at the position whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);

private:
    struct PendingWork;
    PendingWork& pending();
    void dropPendingWork();
    void insertChild(RefPtr<Node> child, int zOrder);
    void detachChild(std::size_t index, bool cleanup);
    void sortChildrenIfNeeded() const;
    void cleanupSubtree();

    Node* m_parent = nullptr;
    mutable std::vector<RefPtr<Node>> m_children;
    mutable bool m_childrenNeedSort = false;
    std::uint64_t m_orderOfArrival = 0;

    Vec2 m_position;
    Vec2 m_anchor{0.5f, 0.5f};
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_ignoreAnchorForPosition = false;
    // On the position's cache line: a frame of moves writes both.
    mutable bool m_transformDirty = true;
    mutable AffineTransform m_localTransform;

    bool m_visible = true;
    int m_zOrder = 0;
    int m_tag = kInvalidTag;
    std::string m_name;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    RefPtr<Ref> m_userObject;
    struct BindingNames {
        std::string member;
        std::string handler;
    };
    // Allocated only for nodes that an interface file named.
    std::unique_ptr<BindingNames> m_bindingNames;

    bool m_running = false;

    EngineServices* m_services = nullptr;
    EventDispatcher* m_dispatcher = nullptr;  // holds listeners for this node
    // What was given before the node had services; null when nothing waits.
    std::unique_ptr<PendingWork> m_pending;
};

}  // namespace engine
