/*
 * Keeps the box and the tick, each with an optional disabled form, as child sprites and shows them
 * by the selected and enabled states. A touch released inside flips the state through setSelected,
 * which refreshes the look, and then the listener is told.
 */
#include "engine/ui/CheckBox.h"

namespace engine::ui {

RefPtr<CheckBox> CheckBox::create(TextureCache& textures, std::string_view box,
                                  std::string_view tick, std::string_view boxDisabled,
                                  std::string_view tickDisabled) {
    RefPtr<CheckBox> check(new CheckBox());
    // Both box forms lie at -2 and both ticks at -1, so a tick is drawn over either box.
    check->m_box = check->picture(textures, box, -2);
    check->m_boxDisabled = check->picture(textures, boxDisabled, -2);
    check->m_tick = check->picture(textures, tick, -1);
    check->m_tickDisabled = check->picture(textures, tickDisabled, -1);
    check->setContentSize(check->m_box ? check->m_box->contentSize() : Size{});
    check->updateLook();
    check->setTouchEnabled(true);
    return check;
}

RefPtr<Sprite> CheckBox::picture(TextureCache& textures, std::string_view name, int z) {
    if (name.empty()) return nullptr;
    RefPtr<Sprite> sprite = Sprite::create(textures, name);
    sprite->setAnchorPoint({0, 0});
    addChild(sprite, z);
    return sprite;
}

void CheckBox::setSelected(bool selected) {
    m_selected = selected;
    updateLook();
}

void CheckBox::onReleasedInside() {
    setSelected(!m_selected);
    if (!m_selectionCallback) return;
    // The call goes through a copy, so the listener can be replaced from inside its own callback.
    SelectionCallback callback = m_selectionCallback;
    callback(this, m_selected ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected);
}

void CheckBox::updateLook() {
    const bool enabled = isEnabled();
    Sprite* box = !enabled && m_boxDisabled ? m_boxDisabled.get() : m_box.get();
    // Box and tick fall back separately: with only a disabled box given, the normal tick is drawn
    // over it.
    Sprite* tick = !enabled && m_tickDisabled ? m_tickDisabled.get() : m_tick.get();
    for (Sprite* s : {m_box.get(), m_boxDisabled.get()})
        if (s) s->setVisible(s == box);
    for (Sprite* s : {m_tick.get(), m_tickDisabled.get()})
        if (s) s->setVisible(m_selected && s == tick);
}

}  // namespace engine::ui
