/*
 * Turns touches on a sprite-backed node into control events for registered handlers. A touch that
 * begins on the enabled, shown button is tracked until it ends or is cancelled, or until the
 * button is disabled or leaves the scene. The enabled and highlighted flags choose which
 * background shows, and each change to them or to a background goes through updateLook().
 */
#include "engine/ControlButton.h"

#include "NodeHit.h"
#include "engine/EngineServices.h"

namespace engine {

RefPtr<ControlButton> ControlButton::create(RefPtr<Sprite> background) {
    RefPtr<ControlButton> button(new ControlButton());
    button->setBackground(std::move(background));
    return button;
}

RefPtr<ControlButton> ControlButton::create(TextureCache& textures,
                                            std::string_view backgroundPicture) {
    return create(Sprite::create(textures, backgroundPicture));
}

void ControlButton::addHandler(ControlEvent event, Handler handler) {
    // Empty handlers are dropped here, so send() can call each stored one without a test.
    if (handler) m_handlers.emplace_back(event, std::move(handler));
}

void ControlButton::removeHandlers(ControlEvent event) {
    std::erase_if(m_handlers, [event](const auto& entry) { return entry.first == event; });
}

void ControlButton::send(ControlEvent event) {
    RefPtr<ControlButton> keepAlive(this);  // a handler may remove the button
    auto handlers = m_handlers;             // and may add or remove handlers
    // Handlers run in the order they were added. One removed during this loop still runs, as the
    // loop goes over the copy.
    for (auto& [on, handler] : handlers)
        if (on == event) handler(this, event);
}

// Swaps one background child. The old sprite leaves the tree before the slot lets go of it, and
// the new one goes to z order -1, behind the title at 1.
void ControlButton::place(RefPtr<Sprite>& slot, RefPtr<Sprite> background) {
    if (slot) removeChild(slot.get());
    slot = std::move(background);
    if (slot) {
        slot->setAnchorPoint({0, 0});
        slot->setPosition(0, 0);
        addChild(slot, -1);
    }
    updateLook();
}

void ControlButton::setBackground(RefPtr<Sprite> background) {
    place(m_background, std::move(background));
    // The normal background alone sets the button's size; the highlighted and disabled ones leave
    // it unchanged. The title is centred afterwards because it reads the new size.
    setContentSize(m_background ? m_background->contentSize() : Size{});
    if (m_title) m_title->setPosition(contentSize().width / 2, contentSize().height / 2);
}

void ControlButton::setHighlightedBackground(RefPtr<Sprite> background) {
    place(m_highlightedBackground, std::move(background));
}

void ControlButton::setDisabledBackground(RefPtr<Sprite> background) {
    place(m_disabledBackground, std::move(background));
}

void ControlButton::setTitle(RefPtr<Node> title) {
    if (m_title) removeChild(m_title.get());
    m_title = std::move(title);
    if (!m_title) return;
    m_title->setAnchorPoint({0.5f, 0.5f});
    m_title->setPosition(contentSize().width / 2, contentSize().height / 2);
    addChild(m_title, 1);
}

// Missing pictures fall back to the normal background. A disabled button without a disabled
// picture shows the normal one, even if it is flagged as highlighted.
Sprite* ControlButton::shownBackground() const {
    if (!m_enabled && m_disabledBackground) return m_disabledBackground.get();
    if (m_enabled && m_highlighted && m_highlightedBackground) return m_highlightedBackground.get();
    return m_background.get();
}

void ControlButton::updateLook() {
    Sprite* shown = shownBackground();
    for (Sprite* s :
         {m_background.get(), m_highlightedBackground.get(), m_disabledBackground.get()})
        if (s) s->setVisible(s == shown);
}

void ControlButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        // Disabling drops the touch in progress without an event: its later moves and end find
        // m_tracking false.
        m_tracking = false;
        m_highlighted = false;
    }
    updateLook();
}

void ControlButton::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    updateLook();
}

void ControlButton::onEnter() {
    Node::onEnter();
    // A listener still registered from an earlier entry is kept; a second one would offer each
    // touch to the button twice.
    if (m_listener && m_listener->isRegistered()) return;
    m_listener = TouchListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch& t) { return touchBegan(t); };
    m_listener->onTouchMoved = [this](Touch& t) { touchMoved(t); };
    m_listener->onTouchEnded = [this](Touch& t) { touchEnded(t); };
    m_listener->onTouchCancelled = [this](Touch&) { touchCancelled(); };
    services()->eventDispatcher().addListenerWithSceneGraphPriority(m_listener, this);
}

void ControlButton::onExit() {
    // A touch held while leaving the scene is forgotten, so its end can't fire an event after the
    // button enters again.
    m_tracking = false;
    setHighlighted(false);
    Node::onExit();
}

bool ControlButton::touchBegan(const Touch& touch) {
    // A second finger is refused while one is tracked. Returning false leaves the touch to the
    // listeners behind.
    if (m_tracking || !m_enabled || !isShownInTree(*this) || !hitsContent(*this, touch.location))
        return false;
    m_tracking = true;
    m_inside = true;
    setHighlighted(true);
    send(ControlEvent::TouchDown);
    return true;
}

void ControlButton::touchMoved(const Touch& touch) {
    if (!m_tracking || !m_enabled) return;
    const bool inside = hitsContent(*this, touch.location);
    const bool changed = inside != m_inside;
    m_inside = inside;
    setHighlighted(inside);
    // Crossing the edge sends two events: moving out gives DragExit, then DragOutside. Further
    // moves outside give DragOutside alone.
    if (changed) send(inside ? ControlEvent::DragEnter : ControlEvent::DragExit);
    send(inside ? ControlEvent::DragInside : ControlEvent::DragOutside);
}

void ControlButton::touchEnded(const Touch& touch) {
    if (!m_tracking) return;
    // Tracking and highlight are cleared before the event goes out, so handlers see the button at
    // rest and may disable or remove it.
    m_tracking = false;
    setHighlighted(false);
    if (!m_enabled) return;
    send(hitsContent(*this, touch.location) ? ControlEvent::TouchUpInside
                                            : ControlEvent::TouchUpOutside);
}

void ControlButton::touchCancelled() {
    if (!m_tracking) return;
    m_tracking = false;
    setHighlighted(false);
    send(ControlEvent::TouchCancel);
}

}  // namespace engine
