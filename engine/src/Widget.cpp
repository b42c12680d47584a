/*
 * Turns touches on a scene node into a press state and callbacks. A listener, registered while the
 * node is running, forwards touch events to the four touch handlers. m_tracking is set by an
 * accepted touch and cleared when it ends, is cancelled, or the widget is disabled or leaves the
 * scene; without it the later handlers do nothing. Handlers update this state before reporting,
 * because a callback may change the widget.
 */
#include "engine/ui/Widget.h"

#include "NodeHit.h"
#include "engine/EngineServices.h"

namespace engine::ui {

RefPtr<Widget> Widget::create() {
    return RefPtr<Widget>(new Widget());
}

void Widget::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    // Before the node is running just the flag is set, and onEnter registers the listener later.
    if (enabled && isRunning()) registerListener();
    if (!enabled && m_listener) {
        services()->eventDispatcher().removeListener(m_listener.get());
        m_listener.reset();
        // A press in progress is reported as Canceled.
        touchCancelled();
    }
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        // The press is dropped without a Canceled report, unlike in setTouchEnabled; onExit does
        // the same.
        m_tracking = false;
        setHighlighted(false);
    }
    onEnabledChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallow = swallow;
    if (m_listener) m_listener->setSwallowTouches(swallow);
}

void Widget::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

bool Widget::hitTest(Vec2 world) const {
    return hitsContent(*this, world);
}

void Widget::onEnter() {
    Node::onEnter();
    if (m_touchEnabled) registerListener();
}

void Widget::onExit() {
    m_tracking = false;
    setHighlighted(false);
    Node::onExit();
}

void Widget::registerListener() {
    // Both setTouchEnabled and onEnter come here, so a live listener is kept, and one that is no
    // longer registered is replaced.
    if (m_listener && m_listener->isRegistered()) return;
    m_listener = TouchListener::create();
    m_listener->setSwallowTouches(m_swallow);
    m_listener->onTouchBegan = [this](Touch& t) { return touchBegan(t); };
    m_listener->onTouchMoved = [this](Touch& t) { touchMoved(t); };
    m_listener->onTouchEnded = [this](Touch& t) { touchEnded(t); };
    m_listener->onTouchCancelled = [this](Touch&) { touchCancelled(); };
    services()->eventDispatcher().addListenerWithSceneGraphPriority(m_listener, this);
}

void Widget::report(TouchEventType type) {
    if (!m_touchCallback) return;
    TouchCallback callback = m_touchCallback;  // the callback may replace itself
    callback(this, type);
}

bool Widget::touchBegan(const Touch& touch) {
    // A second finger is refused while the first is tracked.
    if (m_tracking || !m_enabled || !m_touchEnabled || !isShownInTree(*this) ||
        !hitTest(touch.location))
        return false;
    m_tracking = true;
    setHighlighted(true);
    RefPtr<Widget> keepAlive(this);
    report(TouchEventType::Began);
    return true;
}

void Widget::touchMoved(const Touch& touch) {
    if (!m_tracking) return;
    // Sliding off the widget clears the highlight and sliding back restores it, while tracking
    // goes on.
    setHighlighted(hitTest(touch.location));
    RefPtr<Widget> keepAlive(this);
    report(TouchEventType::Moved);
}

void Widget::touchEnded(const Touch& touch) {
    if (!m_tracking) return;
    m_tracking = false;
    setHighlighted(false);
    RefPtr<Widget> keepAlive(this);  // handlers may remove the widget
    if (hitTest(touch.location)) {
        // Runs before the callback hears Ended.
        onReleasedInside();
        report(TouchEventType::Ended);
    } else {
        report(TouchEventType::Canceled);
    }
}

void Widget::touchCancelled() {
    if (!m_tracking) return;
    m_tracking = false;
    setHighlighted(false);
    RefPtr<Widget> keepAlive(this);
    report(TouchEventType::Canceled);
}

}  // namespace engine::ui
