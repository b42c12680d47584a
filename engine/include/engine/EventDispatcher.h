#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Geometry.h"
#include "engine/InputSink.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

class Node;
class KeyListener;

// Delivers touches and keys to listeners. Handlers may add or remove listeners and nodes
// freely: each dispatch works on a snapshot and skips listeners removed, disabled or whose
// node stopped running meanwhile.
//
// A node's listeners are found through an index by node. Removed listeners are unregistered at
// once and erased from the list in bulk once they are as many as the live ones, so removing the
// listeners of many nodes stays linear.
class EventDispatcher final : public InputSink {
public:
    void addListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node);
    // `priority` must not be 0.
    void addListenerWithFixedPriority(RefPtr<EventListener> listener, int priority);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);
    void removeAllListeners();
    [[nodiscard]] std::size_t listenerCount() const { return m_listeners.size() - m_unregistered; }
    // Whether a live touch listener with a touch-began handler is attached to `node` (tools
    // use it to tell which nodes a finger can reach).
    [[nodiscard]] bool hasTouchListener(const Node* node) const;

    // The tree whose drawing order orders the node listeners (front-most first): the running
    // scene, which the director hands in whenever it changes; null orders them as added.
    void setRunningScene(const Node* scene) { m_runningScene = scene; }

    // Input from the backend, in design space.
    void touchBegan(int id, Vec2 location) override;
    void touchMoved(int id, Vec2 location) override;
    void touchEnded(int id, Vec2 location) override;
    void touchCancelled(int id, Vec2 location) override;
    void keyPressed(int keyCode) override;
    void keyReleased(int keyCode) override;

private:
    enum class Phase { Moved, Ended, Cancelled };
    void dispatchClaimed(int id, Vec2 location, Phase phase);
    // Live listeners of type T in dispatch order.
    template <typename T>
    std::vector<RefPtr<T>> ordered() const;
    [[nodiscard]] static bool isLive(const EventListener& listener);
    void add(RefPtr<EventListener> listener);
    void unregister(EventListener& listener);
    // Erases unregistered listeners from the list; when `always` is false, only once they are
    // as many as the registered ones.
    void eraseUnregistered(bool always);

    std::vector<RefPtr<EventListener>> m_listeners;  // in order of adding
    std::unordered_map<const Node*, std::vector<EventListener*>> m_byNode;
    std::size_t m_unregistered = 0;
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;  // in dispatch order
    };
    std::map<int, ActiveTouch> m_touches;
    const Node* m_runningScene = nullptr;
};

}  // namespace engine
