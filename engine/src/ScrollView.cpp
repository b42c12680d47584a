/*
 * Scrolls a container node inside a view by drag, inertia and timed animation. The scroll offset
 * is simply the container's position, and scrolling changes it through applyOffset(), which
 * informs the delegate. A touch stops running motion; its release starts inertia or settles the
 * content back within the limits. The per-frame update serves a drag first, then an animation,
 * then inertia.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "NodeHit.h"
#include "engine/EngineServices.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// Inertia loses this fraction of its speed every 1/60 s; below kStopSpeed it ends.
constexpr float kDecelerationPerFrame = 0.95f;
constexpr float kStopSpeed = 5.0f;  // units per second
constexpr float kOverscrollDragFactor = 0.5f;
constexpr float kFramesPerSecond = 60.0f;

// Fast at first, slow at the end: half the time covers 0.75 of the way.
float easeOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

bool outside(float value, float low, float high) {
    return value < low || value > high;
}

}  // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize, RefPtr<Node> container) {
    RefPtr<ScrollView> view(new ScrollView(viewSize));
    view->setViewSize(viewSize);
    view->setContainer(container ? std::move(container) : Node::create());
    return view;
}

void ScrollView::setViewSize(Size size) {
    m_viewSize = size;
    setContentSize(size);
}

void ScrollView::setContainer(RefPtr<Node> container) {
    // Motion under way was aimed at the old container's offsets, so it ends before the swap.
    stopMotion();
    if (m_container) removeChild(m_container.get());
    m_container = std::move(container);
    if (!m_container) return;
    // With the anchor at zero, the position is the content's origin corner, as the offset limits
    // assume.
    m_container->setAnchorPoint({0, 0});
    m_container->setPosition(0, 0);
    addChild(m_container);
}

Vec2 ScrollView::contentOffset() const {
    return m_container ? m_container->position() : Vec2{};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

// Offsets run from negative to zero: a view 300 wide over content 800 wide allows -500..0. Content
// smaller than the view gets 0, which also keeps low <= high for std::clamp.
Vec2 ScrollView::minContainerOffset() const {
    if (!m_container) return {};
    const Size content = m_container->contentSize();
    return {std::min(0.0f, m_viewSize.width - content.width * m_container->scaleX()),
            std::min(0.0f, m_viewSize.height - content.height * m_container->scaleY())};
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

Vec2 ScrollView::alongDirection(Vec2 delta) const {
    switch (m_direction) {
        case Direction::Horizontal:
            return {delta.x, 0};
        case Direction::Vertical:
            return {0, delta.y};
        case Direction::Both:
            return delta;
    }
    return delta;
}

void ScrollView::applyOffset(Vec2 offset) {
    // An unchanged offset does not notify the delegate.
    if (!m_container || m_container->position() == offset) return;
    m_container->setPosition(offset);
    RefPtr<ScrollView> keepAlive(this);  // the delegate may remove the view
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

// Leaves m_dragging alone; a drag ends only through touchEnded() or setTouchEnabled().
void ScrollView::stopMotion() {
    m_animating = false;
    m_decelerating = false;
    m_velocity = {};
}

// The target is not clamped, so an animation may end outside the limits.
void ScrollView::animateTo(Vec2 offset, float duration) {
    m_decelerating = false;
    m_animating = true;
    m_animationFrom = contentOffset();
    m_animationTo = offset;
    m_animationDuration = duration;
    m_animationElapsed = 0;
    // A view that is not running yet still moves once it is.
    scheduleUpdate();
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedDuration);
        return;
    }
    stopMotion();
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    // update() divides by the duration, so only positive ones may reach animateTo().
    if (duration <= 0) {
        setContentOffset(offset, false);
        return;
    }
    stopMotion();
    animateTo(offset, duration);
}

// After a drag or inertia: spring back into the limits when outside them.
void ScrollView::settle() {
    const Vec2 inside = clamped(contentOffset());
    if (inside == contentOffset()) return;
    if (m_bounceable) {
        animateTo(inside, kBounceDuration);
    } else {
        applyOffset(inside);
    }
}

void ScrollView::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    if (!enabled && m_dragging) {
        // With the flag cleared, later events of this touch are ignored and no inertia follows.
        m_dragging = false;
        settle();
    }
}

void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
    // Entering again with a listener still registered must not add a second one, or each touch
    // would arrive twice.
    if (m_listener && m_listener->isRegistered()) return;
    m_listener = TouchListener::create();
    m_listener->onTouchBegan = [this](Touch& t) { return touchBegan(t); };
    m_listener->onTouchMoved = [this](Touch& t) { touchMoved(t); };
    m_listener->onTouchEnded = [this](Touch&) { touchEnded(); };
    m_listener->onTouchCancelled = [this](Touch&) { touchEnded(); };
    services()->eventDispatcher().addListenerWithSceneGraphPriority(m_listener, this);
}

bool ScrollView::touchBegan(const Touch& touch) {
    // One drag at a time: further touches are refused while one is held.
    if (m_dragging || !m_touchEnabled || !m_container || !isShownInTree(*this) ||
        !hitsContent(*this, touch.location))
        return false;
    stopMotion();
    m_dragging = true;
    m_touchMoved = false;
    m_touchStart = convertToNodeSpace(touch.location);
    m_frameTravel = {};
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (!m_dragging) return;
    const Vec2 now = convertToNodeSpace(touch.location);
    if (!m_touchMoved) {
        // Only travel along the scroll direction counts towards the threshold, so a slightly shaky
        // tap does not scroll.
        if (alongDirection(now - m_touchStart).length() < kDragThreshold) return;
        m_touchMoved = true;
    }
    // Uses the step since the previous event, not since the start, so the content does not jump by
    // the whole threshold when the drag begins.
    Vec2 delta = alongDirection(now - convertToNodeSpace(touch.previousLocation));
    const Vec2 offset = contentOffset();
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    Vec2 next = offset + delta;
    if (m_bounceable) {
        // The whole step is damped if it would end outside: from -2 with a limit of 0, a step of
        // 10 would reach 8, so the content moves by 5 to 3.
        if (outside(next.x, low.x, high.x)) next.x = offset.x + delta.x * kOverscrollDragFactor;
        if (outside(next.y, low.y, high.y)) next.y = offset.y + delta.y * kOverscrollDragFactor;
    } else {
        next = clamped(next);
    }
    // Records how far the content moves rather than the finger, so a damped drag also releases
    // more slowly.
    m_frameTravel += next - offset;
    applyOffset(next);
}

void ScrollView::touchEnded() {
    if (!m_dragging) return;
    m_dragging = false;
    // Travel since the last frame counts towards the release speed.
    const float frame = static_cast<float>(services()->animationInterval());
    // Averages the old speed with the newest: 100 units per second and 4 units in a frame of 1/60
    // s give (100 + 240) / 2 = 170.
    if (m_frameTravel.x != 0 || m_frameTravel.y != 0)
        m_velocity = (m_velocity + m_frameTravel / frame) * 0.5f;
    m_frameTravel = {};
    if (m_touchMoved && m_velocity.length() >= kStopSpeed) {
        m_decelerating = true;
        return;
    }
    // A tap or slow release still settles, because the touch may have caught the content beyond
    // its limits.
    m_velocity = {};
    settle();
}

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    // A finger at rest adds no travel, so the speed halves each frame and a pause before release
    // weakens the inertia.
    if (m_dragging) {
        // The finger's speed, smoothed over the last few frames.
        m_velocity = (m_velocity + m_frameTravel / dt) * 0.5f;
        m_frameTravel = {};
        return;
    }
    if (m_animating) {
        m_animationElapsed += dt;
        const float t = std::min(1.0f, m_animationElapsed / m_animationDuration);
        const Vec2 to = m_animationTo;
        if (t >= 1) {
            // Cleared before the delegate is called, so an animation the delegate starts there is
            // not cancelled.
            m_animating = false;
            applyOffset(to);  // exactly, whatever the rounding on the way
            return;
        }
        applyOffset(m_animationFrom + (to - m_animationFrom) * easeOut(t));
        return;
    }
    if (m_decelerating) {
        applyOffset(contentOffset() + alongDirection(m_velocity) * dt);
        // The power makes the slowdown independent of frame rate: a frame of 1/30 s keeps 0.95
        // squared, about 0.90, of the speed.
        m_velocity = m_velocity * std::pow(kDecelerationPerFrame, dt * kFramesPerSecond);
        const Vec2 low = minContainerOffset(), high = maxContainerOffset();
        const Vec2 offset = contentOffset();
        // Tested before the clamp below, which would hide that the limit was passed.
        const bool beyond = outside(offset.x, low.x, high.x) || outside(offset.y, low.y, high.y);
        if (!m_bounceable) applyOffset(clamped(offset));
        if (beyond || m_velocity.length() < kStopSpeed) {
            m_decelerating = false;
            // Inertia must be off before settle(), which may start the spring back.
            m_velocity = {};
            settle();
        }
    }
}

void ScrollView::visit(Renderer& renderer, const VisitState& parent) {
    if (!isVisible()) return;
    if (!m_clipping) {
        visitChildren(renderer, parent, true);
        return;
    }
    const std::optional<Rect> previous = renderer.clipRect();
    const VisitState own = displayedState(parent);
    Rect clip = own.transform.applyToRect({0, 0, m_viewSize.width, m_viewSize.height});
    // A nested view may only narrow the clip of the view around it.
    if (previous) clip = clip.intersection(*previous);
    // Returns before the clip is changed, so there is nothing to restore.
    if (clip.empty()) return;
    renderer.setClipRect(clip);
    visitChildren(renderer, parent, true);
    // Puts back the outer clip, or none, for whatever is drawn next.
    renderer.setClipRect(previous);
}

}  // namespace engine
