#pragma once

#include "engine/Node.h"

namespace engine {

// The root of what is shown: the size of the design area, anchored at its lower-left corner.
class Scene : public Node {
public:
    static RefPtr<Scene> create();

protected:
    Scene();
};

}  // namespace engine
