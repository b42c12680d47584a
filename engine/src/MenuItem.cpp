#include "engine/MenuItem.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    RefPtr<MenuItem> item(new MenuItem());
    item->m_callback = std::move(callback);
    return item;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    updateLook();
}

void MenuItem::selected() {
    m_selected = true;
    updateLook();
}

void MenuItem::unselected() {
    m_selected = false;
    updateLook();
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    RefPtr<MenuItem> keepAlive(this);  // the callback may remove the item
    Callback callback = m_callback;    // and may replace its own callback
    callback(this);
}

}  // namespace engine
