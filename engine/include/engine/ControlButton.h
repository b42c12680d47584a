#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

namespace engine {

enum class ControlEvent {
    TouchDown,       // a touch began on the enabled button
    DragInside,      // it moved, still inside
    DragOutside,     // it moved, outside
    DragEnter,       // it came back inside
    DragExit,        // it left the button
    TouchUpInside,   // it ended inside
    TouchUpOutside,  // it ended outside
    TouchCancel,     // the system took it away
};

// A button drawn by a background sprite (per state, falling back to the normal one) with an
// optional title node centred on it. It claims and swallows touches that begin inside it
// while it is enabled and shown, highlights while the finger is inside, and reports each step
// to the handlers of that event, in the order they were added, with itself as sender.
// The content size is the normal background's.
class ControlButton : public Node {
public:
    using Handler = std::function<void(Ref* sender, ControlEvent event)>;

    static RefPtr<ControlButton> create(RefPtr<Sprite> background);
    // The background picture from `textures`.
    static RefPtr<ControlButton> create(TextureCache& textures, std::string_view backgroundPicture);

    void addHandler(ControlEvent event, Handler handler);
    void removeHandlers(ControlEvent event);

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }

    void setBackground(RefPtr<Sprite> background);
    void setHighlightedBackground(RefPtr<Sprite> background);
    void setDisabledBackground(RefPtr<Sprite> background);
    [[nodiscard]] Sprite* background() const { return m_background.get(); }
    // The background showing now.
    [[nodiscard]] Sprite* shownBackground() const;
    void setTitle(RefPtr<Node> title);
    [[nodiscard]] Node* title() const { return m_title.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    ControlButton() { cascadeToParts(); }

private:
    void send(ControlEvent event);
    void setHighlighted(bool highlighted);
    void updateLook();
    void place(RefPtr<Sprite>& slot, RefPtr<Sprite> background);
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled();

    std::vector<std::pair<ControlEvent, Handler>> m_handlers;
    RefPtr<Sprite> m_background;
    RefPtr<Sprite> m_highlightedBackground;
    RefPtr<Sprite> m_disabledBackground;
    RefPtr<Node> m_title;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_tracking = false;
    bool m_inside = false;
    RefPtr<TouchListener> m_listener;
};

}  // namespace engine
