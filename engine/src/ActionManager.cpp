#include "engine/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "ActionSupport.h"
#include "engine/ActionInterval.h"
#include "engine/MoveTo.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    // Freeing actions may free nodes, which stop their actions here: empty the manager first.
    std::vector<Slot> slots = std::move(m_slots);
    m_elements.clear();
    m_index.clear();
    m_holed.clear();
    m_freeSlots.clear();
    m_totalLive = 0;
    ++m_updating;  // never compact again
}

ActionManager::Index ActionManager::find(const Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? kNone : it->second;
}

ActionManager::Index ActionManager::newSlot(RefPtr<Action> action) {
    Index index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<Index>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.stepping = action->stepping();
    slot.action = std::move(action);
    slot.next = kNone;
    slot.running = true;
    return index;
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    Action* raw = action.get();
    addStartedAction(std::move(action), target, paused);
    raw->startWithTarget(target);
}

void ActionManager::addStartedAction(RefPtr<Action> action, Node* target, bool paused) {
    assert(action && target);
    Index e = find(target);
    if (e == kNone) {
        e = static_cast<Index>(m_elements.size());
        m_elements.push_back(Element{.target = target, .paused = paused});
        m_index.emplace(target, e);
    }
    const Index slot = newSlot(std::move(action));
    Element& element = m_elements[e];
    if (element.last == kNone)
        element.first = slot;
    else
        m_slots[element.last].next = slot;
    element.last = slot;
    ++element.live;
    ++m_totalLive;
}

bool ActionManager::retireSlot(Element& element, Slot& slot) {
    if (!slot.running) return false;
    slot.running = false;
    --element.live;
    --m_totalLive;
    if (!element.holed) {
        element.holed = true;
        m_holed.push_back(static_cast<Index>(&element - m_elements.data()));
    }
    return true;
}

void ActionManager::stopSlot(Index e, Index slot) {
    if (!retireSlot(m_elements[e], m_slots[slot])) return;
    // The slot keeps its reference until compaction, which the caller's guard holds off.
    m_slots[slot].action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    const Index e = find(action->target());
    if (e == kNone) return;
    WalkGuard guard(*this);
    for (Index s = m_elements[e].first; s != kNone; s = m_slots[s].next)
        if (m_slots[s].running && m_slots[s].action.get() == action) {
            stopSlot(e, s);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    const Index e = find(target);
    if (e == kNone) return;
    WalkGuard guard(*this);
    // Every action is off the target before any stop() runs, as those may start or stop others.
    Element& element = m_elements[e];
    ++element.clears;
    const Index last = element.last;
    Index first = kNone;
    for (Index s = element.first; s != kNone; s = m_slots[s].next) {
        if (retireSlot(element, m_slots[s])) {
            m_slots[s].stopPending = true;
            if (first == kNone) first = s;
        }
        if (s == last) break;
    }
    if (first == kNone) return;
    // In start order. A stop() that starts an action on this target appends it after `last`;
    // slots stay put while the guard holds.
    for (Index s = first;; s = m_slots[s].next) {
        if (m_slots[s].stopPending) {
            m_slots[s].stopPending = false;
            m_slots[s].action->stop();
        }
        if (s == last) break;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    const Index e = find(target);
    if (e == kNone) return;
    WalkGuard guard(*this);
    for (Index s = m_elements[e].first; s != kNone; s = m_slots[s].next)
        if (m_slots[s].running && m_slots[s].action->tag() == tag) {
            stopSlot(e, s);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    const Index e = find(target);
    if (e == kNone) return;
    WalkGuard guard(*this);  // slots stay put while stop() runs
    for (Index s = m_elements[e].first; s != kNone; s = m_slots[s].next)
        if (m_slots[s].running && m_slots[s].action->tag() == tag) stopSlot(e, s);
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
    const Index e = find(target);
    if (e == kNone) return nullptr;
    for (Index s = m_elements[e].first; s != kNone; s = m_slots[s].next)
        if (m_slots[s].running && m_slots[s].action->tag() == tag) return m_slots[s].action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    const Index e = find(target);
    return e == kNone ? 0 : m_elements[e].live;
}

std::size_t ActionManager::numberOfRunningActionsByTag(const Node* target, int tag) const {
    const Index e = find(target);
    if (e == kNone) return 0;
    std::size_t count = 0;
    for (Index s = m_elements[e].first; s != kNone; s = m_slots[s].next)
        if (m_slots[s].running && m_slots[s].action->tag() == tag) ++count;
    return count;
}

std::size_t ActionManager::totalRunningActions() const {
    return m_totalLive;
}

void ActionManager::pauseTarget(Node* target) {
    if (const Index e = find(target); e != kNone) m_elements[e].paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (const Index e = find(target); e != kNone) m_elements[e].paused = false;
}

void ActionManager::compactChain(Element& element) {
    Index kept = kNone;
    for (Index s = element.first; s != kNone;) {
        Slot& slot = m_slots[s];
        const Index next = slot.next;
        if (slot.running) {
            if (kept == kNone)
                element.first = s;
            else
                m_slots[kept].next = s;
            kept = s;
        } else {
            m_retired.push_back(std::move(slot.action));
            slot.next = kNone;
            m_freeSlots.push_back(s);
        }
        s = next;
    }
    if (kept == kNone)
        element.first = kNone;
    else
        m_slots[kept].next = kNone;
    element.last = kept;
}

void ActionManager::eraseRemovedElements() {
    std::erase_if(m_elements, [](const Element& e) { return e.removed; });
    for (Index e = 0; e < m_elements.size(); ++e) m_index[m_elements[e].target] = e;
    m_removedElements = 0;
}

void ActionManager::releaseRetired() {
    // One by one from the back: a destructor calling back in may add to the list meanwhile.
    while (!m_retired.empty()) {
        RefPtr<Action> action = std::move(m_retired.back());
        m_retired.pop_back();
    }
}

void ActionManager::compact() {
    if (m_updating > 0) return;  // slots are only unlinked outside walks and stops
    ++m_updating;                // releasing below may call back in; this pass finishes first
    for (Index e : m_holed) {
        Element& element = m_elements[e];
        element.holed = false;
        compactChain(element);
        if (element.first != kNone) continue;
        m_index.erase(element.target);
        element.removed = true;
        ++m_removedElements;
    }
    m_holed.clear();
    // Bulk erasing keeps teardown linear: each erase pays for the entries it drops.
    if (m_removedElements * 2 >= m_elements.size() + 1) eraseRemovedElements();
    --m_updating;
    releaseRetired();
}

void ActionManager::update(float dt) {
    WalkGuard guard(*this);
    // By index: a step may start actions (appended to a chain, or as new elements; either may
    // move the arrays) or stop any action (its slot stays, marked not running).
    // A removed element's chain is empty, so it needs no test of its own.
    for (Index e = 0; e < m_elements.size(); ++e) {
        if (m_elements[e].paused) continue;
        const std::uint32_t clears = m_elements[e].clears;
        for (Index s = m_elements[e].first; s != kNone; s = m_slots[s].next) {
            const Slot& slot = m_slots[s];
            if (!slot.running) continue;
            Action* action = slot.action.get();
            bool done = true;
            if (slot.stepping == Action::Stepping::Move) {
                // A move runs no callback, so nothing else changed meanwhile.
                if (!static_cast<MoveTo*>(action)->stepInline(dt)) continue;
            } else if (slot.stepping == Action::Stepping::Interval) {
                done = static_cast<ActionInterval*>(action)->stepAndCheck(dt);
            } else {
                action->step(dt);
                done = action->isDone();
            }
            if (m_elements[e].clears != clears) break;  // all its actions were stopped meanwhile
            if (!done) continue;
            stopSlot(e, s);  // unless a callback already did
            if (m_elements[e].paused || m_elements[e].clears != clears) break;
        }
    }
}

}  // namespace engine
