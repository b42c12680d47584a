#pragma once

#include <functional>
#include <string_view>

#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

enum class CheckBoxEventType { Selected, Unselected };

// A box that a touch ending on it ticks or unticks. The selection listener hears each change
// made by touch (before the widget's Ended touch event); setSelected changes the state
// silently. Pictures: the box (and its disabled form), and the tick drawn over it while
// selected (and its disabled form). Touch-enabled from the start; the content size is the
// box picture's.
class CheckBox : public Widget {
public:
    using SelectionCallback = std::function<void(Ref* sender, CheckBoxEventType type)>;

    // Pictures from `textures`; empty names mean no such picture.
    static RefPtr<CheckBox> create(TextureCache& textures, std::string_view box,
                                   std::string_view tick, std::string_view boxDisabled = {},
                                   std::string_view tickDisabled = {});

    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void addEventListener(SelectionCallback callback) { m_selectionCallback = std::move(callback); }

protected:
    CheckBox() = default;
    void onReleasedInside() override;
    void onEnabledChanged() override { updateLook(); }

private:
    void updateLook();
    RefPtr<Sprite> picture(TextureCache& textures, std::string_view name, int z);

    bool m_selected = false;
    SelectionCallback m_selectionCallback;
    RefPtr<Sprite> m_box;
    RefPtr<Sprite> m_tick;
    RefPtr<Sprite> m_boxDisabled;
    RefPtr<Sprite> m_tickDisabled;
};

}  // namespace engine::ui
