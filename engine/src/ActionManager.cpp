#include "engine/ActionManager.h"

#include <algorithm>

namespace engine {

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    assert(action && target);
    Element* element = find(target);
    if (!element) {
        m_elements.push_back(std::make_unique<Element>());
        element = m_elements.back().get();
        element->target = target;
        element->paused = paused;
        m_index.emplace(target, element);
    }
    Action* raw = action.get();
    element->actions.push_back(std::move(action));
    ++element->live;
    ++m_totalLive;
    raw->startWithTarget(target);
}

void ActionManager::markHole(Element& element) {
    if (element.hasHoles) return;
    element.hasHoles = true;
    m_holed.push_back(&element);
}

void ActionManager::stopAndClear(Element& element, std::size_t slot) {
    if (slot >= element.actions.size() || !element.actions[slot]) return;
    RefPtr<Action> action = std::move(element.actions[slot]);  // the slot is null before stop() runs
    --element.live;
    --m_totalLive;
    markHole(element);
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = find(action->target());
    if (!element) return;
    WalkGuard guard(*this);
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i].get() == action) {
            stopAndClear(*element, i);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    WalkGuard guard(*this);
    // stop() may start or stop other actions: take the list first.
    std::vector<RefPtr<Action>> running = std::move(element->actions);
    element->actions.clear();
    m_totalLive -= element->live;
    element->live = 0;
    markHole(*element);
    for (RefPtr<Action>& slot : running) {
        if (!slot) continue;
        RefPtr<Action> action = std::move(slot);
        action->stop();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    WalkGuard guard(*this);
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] && element->actions[i]->tag() == tag) {
            stopAndClear(*element, i);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    WalkGuard guard(*this);  // the element stays put while stop() runs
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] && element->actions[i]->tag() == tag) stopAndClear(*element, i);
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
    if (const Element* element = find(target))
        for (const RefPtr<Action>& slot : element->actions)
            if (slot && slot->tag() == tag) return slot.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    const Element* element = find(target);
    return element ? element->live : 0;
}

std::size_t ActionManager::numberOfRunningActionsByTag(const Node* target, int tag) const {
    const Element* element = find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(),
                      [tag](const RefPtr<Action>& a) { return a && a->tag() == tag; }));
}

std::size_t ActionManager::totalRunningActions() const { return m_totalLive; }

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::compact() {
    if (m_updating > 0) return;  // slots are only erased outside walks and stops
    for (Element* element : m_holed) {
        element->hasHoles = false;
        std::erase_if(element->actions, [](const RefPtr<Action>& a) { return !a; });
        if (!element->actions.empty()) continue;
        m_index.erase(element->target);
        element->removed = true;
        ++m_removedElements;
    }
    m_holed.clear();
    // Bulk erasing keeps teardown linear: each erase pays for the entries it drops.
    if (m_removedElements * 2 < m_elements.size() + 1) return;
    std::erase_if(m_elements, [](const std::unique_ptr<Element>& e) { return e->removed; });
    m_removedElements = 0;
}

void ActionManager::update(float dt) {
    WalkGuard guard(*this);
    // By index: actions may start actions on new targets (appended) or stop any action
    // (its slot becomes null). Elements never move while the guard holds.
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        Element& element = *m_elements[e];
        if (element.paused || element.removed) continue;
        for (std::size_t a = 0; a < element.actions.size(); ++a) {
            RefPtr<Action> action = element.actions[a];  // alive while it steps
            if (!action) continue;
            action->step(dt);
            if (!action->isDone()) continue;
            // Stop it unless a callback already did (its slot is then null or reused).
            if (a < element.actions.size() && element.actions[a] == action) stopAndClear(element, a);
            if (element.paused) break;
        }
    }
}

}  // namespace engine
