#pragma once

#include <string_view>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A push button: the normal picture, the pressed one while the finger is on it and the
// disabled one while disabled (each falls back to the normal picture when absent); an
// optional title centred on it. Touch-enabled from the start. The content size is the normal
// picture's.
class Button : public Widget {
public:
    // Pictures from `textures`. Empty names mean no such picture.
    static RefPtr<Button> create(TextureCache& textures, std::string_view normal,
                                 std::string_view pressed = {}, std::string_view disabled = {});

    void loadTextures(TextureCache& textures, std::string_view normal,
                      std::string_view pressed = {}, std::string_view disabled = {});
    void setTitleText(std::string_view text, std::string_view fontName, float fontSize);
    [[nodiscard]] Label* titleLabel() const { return m_title.get(); }
    // The picture showing now.
    [[nodiscard]] Sprite* shownPicture() const;

protected:
    Button() = default;
    void onPressStateChanged() override { updateLook(); }
    void onEnabledChanged() override { updateLook(); }

private:
    void updateLook();
    void replace(RefPtr<Sprite>& slot, TextureCache& textures, std::string_view picture);

    RefPtr<Sprite> m_normal;
    RefPtr<Sprite> m_pressed;
    RefPtr<Sprite> m_disabled;
    RefPtr<Label> m_title;
};

}  // namespace engine::ui
