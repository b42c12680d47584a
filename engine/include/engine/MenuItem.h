#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

// Something a Menu can press. The callback gets the item as sender; it runs only while the
// item is enabled.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static RefPtr<MenuItem> create(Callback callback = {});

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    // Highlight while a finger is on the item.
    virtual void selected();
    virtual void unselected();
    // Runs the callback when enabled.
    virtual void activate();
    // The item's area in its parent's (the menu's) space.
    [[nodiscard]] Rect rect() const { return boundingBox(); }

protected:
    MenuItem() { cascadeToParts(); }
    // Called whenever enabled or selected changes.
    virtual void updateLook() {}

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace engine
