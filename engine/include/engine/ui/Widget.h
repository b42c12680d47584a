#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/TouchListener.h"

namespace engine::ui {

enum class TouchEventType { Began, Moved, Ended, Canceled };

// Base of the layout widgets. While touch-enabled, enabled, running and shown, a widget
// claims a touch that begins inside its content rectangle (swallowing it unless told not
// to), is highlighted while the finger is inside, and reports Began, Moved, then Ended when
// the touch ends inside or Canceled when it ends outside or is taken away.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static RefPtr<Widget> create();

    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isSwallowTouches() const { return m_swallow; }
    void setSwallowTouches(bool swallow);
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }

    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    // Whether a design-space point lies in the content rectangle.
    [[nodiscard]] bool hitTest(Vec2 world) const;

    void onEnter() override;
    void onExit() override;

protected:
    Widget() { cascadeToParts(); }
    // The look follows these; the default does nothing.
    virtual void onPressStateChanged() {}
    virtual void onEnabledChanged() {}
    // A touch ended inside, before the Ended event is reported.
    virtual void onReleasedInside() {}
    void setHighlighted(bool highlighted);

private:
    void registerListener();
    void report(TouchEventType type);
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled();

    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_swallow = true;
    bool m_highlighted = false;
    bool m_tracking = false;
    TouchCallback m_touchCallback;
    RefPtr<TouchListener> m_listener;
};

}  // namespace engine::ui
