/*
 * Holds up to three pictures as child sprites and shows at most one, chosen from the enabled and
 * highlighted states. Loading pictures, a press change and an enabled change all end in
 * updateLook, which sets the visibility. The title is a separate child, made by the first
 * setTitleText and changed in place later.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

RefPtr<Button> Button::create(TextureCache& textures, std::string_view normal,
                              std::string_view pressed, std::string_view disabled) {
    RefPtr<Button> button(new Button());
    button->loadTextures(textures, normal, pressed, disabled);
    button->setTouchEnabled(true);
    return button;
}

void Button::replace(RefPtr<Sprite>& slot, TextureCache& textures, std::string_view picture) {
    // The old sprite must leave the children before its slot is reset, as the slot is what finds
    // it.
    if (slot) removeChild(slot.get());
    slot.reset();
    if (picture.empty()) return;
    slot = Sprite::create(textures, picture);
    slot->setAnchorPoint({0, 0});
    addChild(slot, -1);
}

void Button::loadTextures(TextureCache& textures, std::string_view normal, std::string_view pressed,
                          std::string_view disabled) {
    replace(m_normal, textures, normal);
    replace(m_pressed, textures, pressed);
    replace(m_disabled, textures, disabled);
    setContentSize(m_normal ? m_normal->contentSize() : Size{});
    // The centre moves with the new picture: a size of 100 by 40 puts the title at (50, 20).
    if (m_title) m_title->setPosition(contentSize().width / 2, contentSize().height / 2);
    updateLook();
}

void Button::setTitleText(std::string_view text, std::string_view fontName, float fontSize) {
    if (!m_title) {
        m_title = Label::create(text, fontName, fontSize);
        m_title->setPosition(contentSize().width / 2, contentSize().height / 2);
        addChild(m_title, 1);
        return;
    }
    m_title->setFontName(fontName);
    m_title->setFontSize(fontSize);
    m_title->setString(text);
}

Sprite* Button::shownPicture() const {
    // Without a disabled picture a disabled button shows the normal one, even while highlighted.
    if (!isEnabled() && m_disabled) return m_disabled.get();
    if (isEnabled() && isHighlighted() && m_pressed) return m_pressed.get();
    return m_normal.get();
}

void Button::updateLook() {
    Sprite* shown = shownPicture();
    for (Sprite* s : {m_normal.get(), m_pressed.get(), m_disabled.get()})
        if (s) s->setVisible(s == shown);
}

}  // namespace engine::ui
