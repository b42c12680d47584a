#pragma once

#include "engine/Layer.h"
#include "engine/TouchListener.h"

namespace engine {

class ScrollView;

// Told of every change of a scroll view's content offset: by a drag, inertia, a bounce back,
// an animation or a direct set (also one made from inside this call).
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

// A window of `viewSize` onto a larger container node. The content offset is the position
// of the container's lower-left corner in the view: (0, 0) shows the container's bottom, and
// dragging the content up raises the offset's y. Drawing is clipped to the view.
//
// A touch that begins inside the view drags the container along the enabled direction;
// released, the container keeps its speed and slows down. While bounceable, drags and
// inertia may pass the limits (beyond them a drag moves at half speed) and the view springs
// back afterwards; otherwise the offset stays within [minContainerOffset, maxContainerOffset].
// Offsets set by the program are taken as they are, not limited.
//
// The view does not swallow touches. Items inside it sit in front and hear a touch first: one
// that swallows keeps the drag from the view; one that should not fire after a drag asks
// isTouchMoved() when the touch ends.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };
    // Finger travel (design units) before a touch counts as a drag.
    static constexpr float kDragThreshold = 7.0f;
    static constexpr float kAnimatedDuration = 0.15f;  // for setContentOffset(…, true)
    static constexpr float kBounceDuration = 0.2f;

    static RefPtr<ScrollView> create(Size viewSize, RefPtr<Node> container = nullptr);

    [[nodiscard]] Size viewSize() const { return m_viewSize; }
    void setViewSize(Size size);
    // The container replaces the previous one, gets anchor (0, 0) and starts at offset (0, 0).
    void setContainer(RefPtr<Node> container);
    [[nodiscard]] Node* container() const { return m_container.get(); }
    [[nodiscard]] Direction direction() const { return m_direction; }
    void setDirection(Direction direction) { m_direction = direction; }

    [[nodiscard]] Vec2 contentOffset() const;
    // At once, or over kAnimatedDuration. Either stops inertia and any running animation.
    void setContentOffset(Vec2 offset, bool animated = false);
    // Over `duration` seconds (at once when duration <= 0).
    void setContentOffsetInDuration(Vec2 offset, float duration);
    [[nodiscard]] Vec2 minContainerOffset() const;
    [[nodiscard]] Vec2 maxContainerOffset() const;

    // Not owned: a delegate must clear itself (setDelegate(nullptr)) before it goes.
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] ScrollViewDelegate* delegate() const { return m_delegate; }
    [[nodiscard]] bool isBounceable() const { return m_bounceable; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isClippingToBounds() const { return m_clipping; }
    void setClippingToBounds(bool clipping) { m_clipping = clipping; }

    // A finger is on the view.
    [[nodiscard]] bool isDragging() const { return m_dragging; }
    // The current touch has moved past the drag threshold (a tap on an item should not fire).
    [[nodiscard]] bool isTouchMoved() const { return m_touchMoved; }
    // An animation, inertia or bounce back is running.
    [[nodiscard]] bool isScrolling() const { return m_animating || m_decelerating; }

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const VisitState& parent) override;

protected:
    explicit ScrollView(Size viewSize) : Layer(viewSize) {}

private:
    // Moves the container and tells the delegate when the offset changed.
    void applyOffset(Vec2 offset);
    [[nodiscard]] Vec2 clamped(Vec2 offset) const;
    [[nodiscard]] Vec2 alongDirection(Vec2 delta) const;
    void animateTo(Vec2 offset, float duration);
    void stopMotion();
    void settle();
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded();

    Size m_viewSize;
    RefPtr<Node> m_container;
    Direction m_direction = Direction::Vertical;
    ScrollViewDelegate* m_delegate = nullptr;
    bool m_bounceable = true;
    bool m_touchEnabled = true;
    bool m_clipping = true;
    RefPtr<TouchListener> m_listener;

    bool m_dragging = false;
    bool m_touchMoved = false;
    Vec2 m_touchStart;   // in this node's space
    Vec2 m_frameTravel;  // drag travel since the last update
    Vec2 m_velocity;     // units per second

    bool m_decelerating = false;
    bool m_animating = false;
    Vec2 m_animationFrom;
    Vec2 m_animationTo;
    float m_animationDuration = 0;
    float m_animationElapsed = 0;
};

}  // namespace engine
