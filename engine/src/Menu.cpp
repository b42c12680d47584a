/*
 * Turns touches into item selection and activation, following one touch at a time. A touch that
 * begins on an item is claimed; moving it changes the highlighted item, and lifting it activates
 * the item then under it. Leaving the scene cancels the touch.
 */
#include "engine/Menu.h"

#include "NodeHit.h"
#include "engine/EngineServices.h"

namespace engine {

RefPtr<Menu> Menu::create(Size size, std::vector<RefPtr<MenuItem>> items) {
    RefPtr<Menu> menu(new Menu(size));
    for (auto& item : items)
        if (item) menu->addChild(std::move(item));
    return menu;
}

void Menu::onEnter() {
    Layer::onEnter();
    // A listener still registered from an earlier enter is kept, so the menu never adds a second.
    if (m_listener && m_listener->isRegistered()) return;
    m_listener = TouchListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch& t) { return touchBegan(t); };
    m_listener->onTouchMoved = [this](Touch& t) { touchMoved(t); };
    m_listener->onTouchEnded = [this](Touch& t) { touchEnded(t); };
    m_listener->onTouchCancelled = [this](Touch&) { touchCancelled(); };
    services()->eventDispatcher().addListenerWithSceneGraphPriority(m_listener, this);
}

void Menu::onExit() {
    // Otherwise an item would stay highlighted and m_tracking would refuse every touch after the
    // menu enters again.
    touchCancelled();
    Layer::onExit();
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const auto& items = children();
    // Front-most first: later children draw on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (m_selected.get() == item) return;
    if (m_selected) m_selected->unselected();
    m_selected = RefPtr<MenuItem>(item);
    if (m_selected) m_selected->selected();
}

bool Menu::touchBegan(const Touch& touch) {
    if (m_tracking || !m_enabled || !isShownInTree(*this)) return false;
    MenuItem* item = itemAt(touch.location);
    // Refusing a touch that hits no item leaves it to other listeners.
    if (!item) return false;
    m_tracking = true;
    select(item);
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (!m_tracking) return;
    // Sliding off the items selects nothing, but tracking goes on, so sliding back selects again.
    select(itemAt(touch.location));
}

void Menu::touchEnded(const Touch& touch) {
    if (!m_tracking) return;
    RefPtr<Menu> keepAlive(this);  // the item's callback may remove the menu
    m_tracking = false;
    select(itemAt(touch.location));
    // Held here because select(nullptr) drops the menu's handle. The selection is cleared before
    // the callback runs, so the callback finds the menu ready for a new touch.
    RefPtr<MenuItem> item = m_selected;
    select(nullptr);
    if (item && m_enabled) item->activate();
}

void Menu::touchCancelled() {
    m_tracking = false;
    select(nullptr);
}

}  // namespace engine
