#pragma once

#include "engine/Node.h"

namespace engine {

// The root of what is shown: the size of the design area, anchored at its lower-left corner.
class Scene : public Node {
public:
    // `designSize`: the design size of the director (or services) that will run it.
    static RefPtr<Scene> create(Size designSize);

protected:
    explicit Scene(Size designSize);
};

}  // namespace engine
