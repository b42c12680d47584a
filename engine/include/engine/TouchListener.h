#pragma once

#include <functional>

#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace engine {

// Hears one touch at a time. A touch belongs to the listeners whose onTouchBegan returned
// true (claimed it): only they hear its moved/ended/cancelled. When a claiming listener
// swallows touches, listeners after it do not hear that touch at all.
// A listener without onTouchBegan never claims.
class TouchListener : public EventListener {
public:
    static RefPtr<TouchListener> create() { return RefPtr<TouchListener>(new TouchListener()); }

    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;

    [[nodiscard]] bool swallowsTouches() const { return m_swallow; }
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }

private:
    TouchListener() = default;
    bool m_swallow = false;
};

}  // namespace engine
