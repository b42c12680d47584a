#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Base of the listeners held by the event dispatcher. A listener is attached either to a
// node (scene-graph priority: it hears events while the node runs, front-most node first,
// and goes away when the node is cleaned up) or to a fixed priority (lower numbers first;
// negative ones before all scene-graph listeners, positive ones after).
class EventListener : public Ref {
public:
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Set by the dispatcher.
    [[nodiscard]] Node* node() const { return m_node; }
    [[nodiscard]] int fixedPriority() const { return m_fixedPriority; }
    [[nodiscard]] bool isRegistered() const { return m_registered; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    bool m_registered = false;
    bool m_inList = false;  // still held by the dispatcher's list (maybe awaiting its erase)
    bool m_enabled = true;
};

}  // namespace engine
