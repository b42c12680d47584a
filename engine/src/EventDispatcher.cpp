/*
 * Delivers touches and keys to listeners in priority order: negative fixed priorities, then scene
 * listeners from front to back, then positive ones. A touch is offered when it begins, and those
 * who claim it get its later phases. m_listeners holds the references, while m_byNode is an index
 * by node. Removal marks a listener at once and erases it from the list later, so the registered
 * flag, not presence in the list, tells whether it counts.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/KeyListener.h"
#include "engine/Node.h"
#include "engine/TouchListener.h"

namespace engine {
namespace {

// Numbers the nodes of the running scene in drawing order (later = nearer the front).
void numberInDrawOrder(const Node& node, std::unordered_map<const Node*, int>& order, int& next) {
    // Children with negative z order come before the node itself, the others after it. The loop
    // relies on children being sorted by z order. Just the nodes already in the map, those with
    // listeners, use up a number.
    const auto& children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i)
        numberInDrawOrder(*children[i], order, next);
    auto it = order.find(&node);
    if (it != order.end()) it->second = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(*children[i], order, next);
}

}  // namespace

void EventDispatcher::add(RefPtr<EventListener> listener) {
    // A listener added again before its old place was erased must not be listed twice.
    if (listener->m_inList) eraseUnregistered(true);
    listener->m_registered = true;
    listener->m_inList = true;
    // The index holds raw pointers; the reference in m_listeners keeps the listener alive. Removal
    // must therefore clear the index before the list may drop it.
    if (listener->m_node) m_byNode[listener->m_node].push_back(listener.get());
    m_listeners.push_back(std::move(listener));
}

void EventDispatcher::addListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node) {
    assert(listener && node && !listener->m_registered && "a listener is added once");
    listener->m_node = node;
    // Priority 0 belongs to scene listeners, which is why the fixed variant refuses it.
    listener->m_fixedPriority = 0;
    // The node is told which dispatcher holds a listener of its own.
    node->noteListenerDispatcher(*this);
    add(std::move(listener));
}

void EventDispatcher::addListenerWithFixedPriority(RefPtr<EventListener> listener, int priority) {
    assert(listener && priority != 0 && !listener->m_registered);
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    add(std::move(listener));
}

void EventDispatcher::unregister(EventListener& listener) {
    listener.m_registered = false;
    ++m_unregistered;
}

// Without `always`, erasing waits until more than half of the list is unregistered, which spreads
// the cost of the sweep over many removals. With 10 listeners, 5 removed gives 10 < 11 and nothing
// happens; the sixth gives 12 and triggers the sweep.
void EventDispatcher::eraseUnregistered(bool always) {
    if (m_unregistered == 0 || (!always && m_unregistered * 2 < m_listeners.size() + 1)) return;
    std::erase_if(m_listeners, [](const RefPtr<EventListener>& l) {
        if (l->m_registered) return false;
        // Clearing the flag lets add() list this listener again without another sweep.
        l->m_inList = false;
        return true;
    });
    m_unregistered = 0;
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->m_registered) return;
    if (listener->m_node) {
        auto it = m_byNode.find(listener->m_node);
        if (it != m_byNode.end()) {
            std::erase(it->second, listener);
            if (it->second.empty()) m_byNode.erase(it);
        }
    }
    unregister(*listener);
    eraseUnregistered(false);
}

void EventDispatcher::removeListenersForNode(Node* node) {
    auto it = m_byNode.find(node);
    if (it == m_byNode.end()) return;
    // The listeners are marked while the index entry still exists; the sweep comes last because it
    // may release them.
    for (EventListener* listener : it->second) unregister(*listener);
    m_byNode.erase(it);
    eraseUnregistered(false);
}

void EventDispatcher::removeAllListeners() {
    for (auto& l : m_listeners) {
        // Listeners may be held elsewhere, so both flags are reset to let them be added again.
        l->m_registered = false;
        l->m_inList = false;
    }
    m_listeners.clear();
    m_byNode.clear();
    m_unregistered = 0;
    // Touches in progress end without a callback.
    m_touches.clear();
}

bool EventDispatcher::hasTouchListener(const Node* node) const {
    auto found = m_byNode.find(node);
    if (found == m_byNode.end()) return false;
    for (const EventListener* listener : found->second) {
        const auto* touch = dynamic_cast<const TouchListener*>(listener);
        if (touch && isLive(*touch) && touch->onTouchBegan) return true;
    }
    return false;
}

bool EventDispatcher::isLive(const EventListener& listener) {
    if (!listener.m_registered || !listener.m_enabled) return false;
    // A listener with a fixed priority has no node to wait for; one on a node is live while that
    // node runs.
    return listener.m_node == nullptr || listener.m_node->isRunning();
}

// Returns a snapshot that holds references, so callbacks may add or remove listeners during the
// delivery. Callers test isLive() again, since an earlier callback may have changed it.
template <typename T>
std::vector<RefPtr<T>> EventDispatcher::ordered() const {
    std::vector<RefPtr<T>> negative, graph, positive;
    std::unordered_map<const Node*, int> drawOrder;
    for (const auto& l : m_listeners) {
        auto typed = refCast<T>(l);
        if (!typed || !isLive(*typed)) continue;
        if (l->m_node) {
            // Nodes that the walk from the running scene doesn't reach keep -1 and sort behind the
            // numbered ones.
            drawOrder.emplace(l->m_node, -1);
            graph.push_back(typed);
        } else {
            (l->m_fixedPriority < 0 ? negative : positive).push_back(typed);
        }
    }
    if (!graph.empty()) {
        if (m_runningScene) {
            int next = 0;
            numberInDrawOrder(*m_runningScene, drawOrder, next);
        }
        // Front-most first; listeners of one node in the order they were added.
        std::stable_sort(graph.begin(), graph.end(), [&](const RefPtr<T>& a, const RefPtr<T>& b) {
            return drawOrder[a->m_node] > drawOrder[b->m_node];
        });
    }
    auto byPriority = [](const RefPtr<T>& a, const RefPtr<T>& b) {
        return a->m_fixedPriority < b->m_fixedPriority;
    };
    // The stable sort keeps listeners of equal priority in the order they were added.
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    negative.insert(negative.end(), graph.begin(), graph.end());
    negative.insert(negative.end(), positive.begin(), positive.end());
    return negative;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    ActiveTouch& active = m_touches[id];
    // A touch that begins with an id still in use replaces the old record, claimers included.
    active = ActiveTouch{Touch{id, location, location, location}, {}};
    for (auto& listener : ordered<TouchListener>()) {
        if (!isLive(*listener) || !listener->onTouchBegan) continue;
        Touch touch = m_touches[id].touch;
        if (!listener->onTouchBegan(touch)) continue;
        m_touches[id].claimers.push_back(listener);
        // Listeners after a swallowing one aren't offered the touch, but earlier claimers keep
        // their claim.
        if (listener->swallowsTouches()) break;
    }
    // An unclaimed touch is forgotten, so its later phases find no record and end there.
    if (m_touches[id].claimers.empty()) m_touches.erase(id);
}

void EventDispatcher::touchMoved(int id, Vec2 location) { dispatchClaimed(id, location, Phase::Moved); }
void EventDispatcher::touchEnded(int id, Vec2 location) { dispatchClaimed(id, location, Phase::Ended); }
void EventDispatcher::touchCancelled(int id, Vec2 location) {
    dispatchClaimed(id, location, Phase::Cancelled);
}

void EventDispatcher::dispatchClaimed(int id, Vec2 location, Phase phase) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    // The old location moves over before the new one is written. A touch begun at x 10 and moved
    // to 14 reports previous 10 and location 14.
    it->second.touch.previousLocation = it->second.touch.location;
    it->second.touch.location = location;
    Touch touch = it->second.touch;
    std::vector<RefPtr<TouchListener>> claimers = it->second.claimers;
    // The record goes before the callbacks, so a handler can begin a touch with the same id
    // without losing it here. The copied claimers still hear this phase.
    if (phase != Phase::Moved) m_touches.erase(it);
    for (auto& listener : claimers) {
        // A listener removed or whose node left the scene hears nothing more of the touch.
        if (!listener->m_registered || (listener->m_node && !listener->m_node->isRunning())) continue;
        // Each listener gets its own copy, so a change it makes doesn't reach the next.
        Touch copy = touch;
        switch (phase) {
            case Phase::Moved:
                if (listener->onTouchMoved) listener->onTouchMoved(copy);
                break;
            case Phase::Ended:
                if (listener->onTouchEnded) listener->onTouchEnded(copy);
                break;
            case Phase::Cancelled:
                if (listener->onTouchCancelled) listener->onTouchCancelled(copy);
                break;
        }
    }
}

// Keys have no claiming: each live listener with a handler hears the press.
void EventDispatcher::keyPressed(int keyCode) {
    for (auto& listener : ordered<KeyListener>())
        if (isLive(*listener) && listener->onKeyPressed) listener->onKeyPressed(keyCode);
}

void EventDispatcher::keyReleased(int keyCode) {
    for (auto& listener : ordered<KeyListener>())
        if (isLive(*listener) && listener->onKeyReleased) listener->onKeyReleased(keyCode);
}

}  // namespace engine
