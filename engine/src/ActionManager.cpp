#include "engine/ActionManager.h"

#include <algorithm>

namespace engine {

ActionManager::Element* ActionManager::find(const Node* target) {
    for (Element& element : m_elements)
        if (element.target == target) return &element;
    return nullptr;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    assert(action && target);
    Element* element = find(target);
    if (!element) {
        m_elements.push_back(Element{target, {}, paused});
        element = &m_elements.back();
    }
    Action* raw = action.get();
    element->actions.push_back(std::move(action));
    raw->startWithTarget(target);
}

void ActionManager::stopAndClear(RefPtr<Action>& slot) {
    if (!slot) return;
    RefPtr<Action> action = std::move(slot);  // slot is null before stop() runs
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Element& element : m_elements)
        for (RefPtr<Action>& slot : element.actions)
            if (slot.get() == action) {
                stopAndClear(slot);
                compact();
                return;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    // stop() may start or stop other actions: take the list first.
    std::vector<RefPtr<Action>> running = std::move(element->actions);
    element->actions.clear();
    for (RefPtr<Action>& slot : running) stopAndClear(slot);
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (RefPtr<Action>& slot : element->actions)
        if (slot && slot->tag() == tag) {
            stopAndClear(slot);
            break;
        }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        RefPtr<Action>& slot = element->actions[i];
        if (slot && slot->tag() == tag) stopAndClear(slot);
        element = find(target);  // stop() may have changed the list
        if (!element) break;
    }
    compact();
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
    if (const Element* element = find(target))
        for (const RefPtr<Action>& slot : element->actions)
            if (slot && slot->tag() == tag) return slot.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    const Element* element = find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                   [](const RefPtr<Action>& a) { return bool(a); }));
}

std::size_t ActionManager::numberOfRunningActionsByTag(const Node* target, int tag) const {
    const Element* element = find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(),
                      [tag](const RefPtr<Action>& a) { return a && a->tag() == tag; }));
}

std::size_t ActionManager::totalRunningActions() const {
    std::size_t total = 0;
    for (const Element& element : m_elements) total += numberOfRunningActions(element.target);
    return total;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::compact() {
    if (m_updating > 0) return;  // slots are only erased outside the frame's walk
    for (Element& element : m_elements)
        std::erase_if(element.actions, [](const RefPtr<Action>& a) { return !a; });
    std::erase_if(m_elements, [](const Element& e) { return e.actions.empty(); });
}

void ActionManager::update(float dt) {
    ++m_updating;
    // By index: actions may start actions on new targets (appended) or stop any action
    // (its slot becomes null).
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        if (m_elements[e].paused) continue;
        for (std::size_t a = 0; a < m_elements[e].actions.size(); ++a) {
            RefPtr<Action> action = m_elements[e].actions[a];  // alive while it steps
            if (!action) continue;
            action->step(dt);
            if (!action->isDone()) continue;
            // Stop it unless a callback already did (its slot is then null or reused).
            if (e < m_elements.size() && a < m_elements[e].actions.size() &&
                m_elements[e].actions[a] == action) {
                stopAndClear(m_elements[e].actions[a]);
            }
            if (e >= m_elements.size() || m_elements[e].paused) break;
        }
    }
    --m_updating;
    compact();
}

}  // namespace engine
