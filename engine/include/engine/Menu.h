#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/TouchListener.h"

namespace engine {

// Holds menu items (its children) and presses them by touch. A touch that begins on an
// enabled, visible item is claimed and swallowed; the item under the finger is highlighted
// while it stays pressed (sliding onto another item moves the highlight), and the highlighted
// item fires when the finger is lifted. A touch that misses every enabled item is not claimed
// and goes on to the nodes behind. Listens at scene-graph priority while running.
class Menu : public Layer {
public:
    // Of content size `size` (the design size, as a layer), holding `items`.
    static RefPtr<Menu> create(Size size, std::vector<RefPtr<MenuItem>> items = {});

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // The item being pressed, or null.
    [[nodiscard]] MenuItem* selectedItem() const { return m_selected.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    explicit Menu(Size size) : Layer(size) { cascadeToParts(); }

private:
    [[nodiscard]] MenuItem* itemAt(Vec2 world) const;
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled();
    void select(MenuItem* item);

    bool m_enabled = true;
    RefPtr<MenuItem> m_selected;
    bool m_tracking = false;
    RefPtr<TouchListener> m_listener;
};

}  // namespace engine
