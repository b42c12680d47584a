#pragma once

#include <string_view>

#include "engine/Value.h"

namespace engine {

class Node;
class Ref;

// Takes the named nodes of an interface file. The reader offers each member name to its
// target (the file's owner or its root node, as the file says) when the target implements
// this interface, then to the reader's own assigner. A binding aimed at another target than
// the implementing object is not claimed: implementations check `target == this`.
class MemberAssigner {
public:
    virtual ~MemberAssigner() = default;

    // Answers whether the name was claimed. `node` is complete, with its children loaded.
    virtual bool assignMember(Ref* target, std::string_view name, Node* node) = 0;
    // Offered each custom property of a node; `target` is that node. Not claimed by default.
    virtual bool assignCustomProperty(Ref* target, std::string_view name, const Value& value) {
        return false;
    }
};

}  // namespace engine
