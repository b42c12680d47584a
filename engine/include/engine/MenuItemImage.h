#pragma once

#include <string_view>

#include "engine/MenuItem.h"

namespace engine {

class TextureCache;

// A menu item shown by pictures: the normal one, the selected one while pressed and the
// disabled one while disabled (each falls back to the normal picture when absent). The
// content size is the normal picture's.
class MenuItemImage : public MenuItem {
public:
    // Pictures from `textures`. Empty names mean no such picture; a missing file gives an
    // empty picture and a log line.
    static RefPtr<MenuItemImage> create(TextureCache& textures, std::string_view normal,
                                        std::string_view selected = {},
                                        std::string_view disabled = {}, Callback callback = {});
    static RefPtr<MenuItemImage> createWithNodes(RefPtr<Node> normal, RefPtr<Node> selected,
                                                 RefPtr<Node> disabled, Callback callback = {});

    void setNormalImage(RefPtr<Node> image);
    void setSelectedImage(RefPtr<Node> image);
    void setDisabledImage(RefPtr<Node> image);
    [[nodiscard]] Node* normalImage() const { return m_normal.get(); }
    [[nodiscard]] Node* selectedImage() const { return m_selected.get(); }
    [[nodiscard]] Node* disabledImage() const { return m_disabled.get(); }
    // The picture showing now.
    [[nodiscard]] Node* shownImage() const;

protected:
    MenuItemImage() = default;
    void updateLook() override;

private:
    void replaceImage(RefPtr<Node>& slot, RefPtr<Node> image);

    RefPtr<Node> m_normal;
    RefPtr<Node> m_selected;
    RefPtr<Node> m_disabled;
};

}  // namespace engine
