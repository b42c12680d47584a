#pragma once

namespace engine {

class Node;
class NodeLoader;

// Told when a node of an interface file is complete: its properties set, its children loaded
// (children are told before their parents) and its members and handlers bound. A node that
// implements this interface is told about itself; the reader's own listener is told about
// every node.
class NodeLoadListener {
public:
    virtual ~NodeLoadListener() = default;

    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

}  // namespace engine
