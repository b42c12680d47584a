/*
 * Shows a menu item as one of up to three child pictures: normal, selected and disabled. The
 * pictures all stay in the tree, and updateLook() makes visible the one that fits the current
 * state. The setters go through replaceImage(), which keeps slot and child list in step.
 */
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {
namespace {

RefPtr<Node> pictureOrNone(TextureCache& textures, std::string_view name) {
    // An empty name means the item has no such picture, and shownImage() then falls back.
    if (name.empty()) return nullptr;
    return Sprite::create(textures, name);
}

}  // namespace

RefPtr<MenuItemImage> MenuItemImage::create(TextureCache& textures, std::string_view normal,
                                            std::string_view selected, std::string_view disabled,
                                            Callback callback) {
    return createWithNodes(pictureOrNone(textures, normal), pictureOrNone(textures, selected),
                           pictureOrNone(textures, disabled), std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::createWithNodes(RefPtr<Node> normal, RefPtr<Node> selected,
                                                     RefPtr<Node> disabled, Callback callback) {
    RefPtr<MenuItemImage> item(new MenuItemImage());
    item->setCallback(std::move(callback));
    item->setNormalImage(std::move(normal));
    item->setSelectedImage(std::move(selected));
    item->setDisabledImage(std::move(disabled));
    return item;
}

void MenuItemImage::replaceImage(RefPtr<Node>& slot, RefPtr<Node> image) {
    // The old picture leaves first, so handing in the one already in the slot works: it has no
    // parent when it is added again.
    if (slot) removeChild(slot.get());
    slot = std::move(image);
    if (slot) {
        // Anchor and position at zero lay the picture's corner on the item's corner, whatever the
        // node had before.
        slot->setAnchorPoint({0, 0});
        slot->setPosition(0, 0);
        addChild(slot);
    }
    updateLook();
}

void MenuItemImage::setNormalImage(RefPtr<Node> image) {
    replaceImage(m_normal, std::move(image));
    // Only the normal picture sets the item's size, so larger pictures for other states don't
    // enlarge it. Without one the size is zero.
    setContentSize(m_normal ? m_normal->contentSize() : Size{});
}

void MenuItemImage::setSelectedImage(RefPtr<Node> image) {
    replaceImage(m_selected, std::move(image));
}
void MenuItemImage::setDisabledImage(RefPtr<Node> image) {
    replaceImage(m_disabled, std::move(image));
}

Node* MenuItemImage::shownImage() const {
    // A disabled item without a disabled picture shows the normal one, even while selected. The
    // result is null when the normal picture is needed but missing.
    if (!isEnabled() && m_disabled) return m_disabled.get();
    if (isEnabled() && isSelected() && m_selected) return m_selected.get();
    return m_normal.get();
}

void MenuItemImage::updateLook() {
    Node* shown = shownImage();
    for (Node* image : {m_normal.get(), m_selected.get(), m_disabled.get()})
        if (image) image->setVisible(image == shown);
}

}  // namespace engine
