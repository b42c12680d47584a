#pragma once

#include "engine/Node.h"

namespace engine {

// A plain node (as a rule of the design size) whose lower-left corner sits at its position
// whatever its anchor point (the anchor still centres scaling and rotation). The base of the
// game's layers.
class Layer : public Node {
public:
    // Of content size `size`: the design size for a layer that covers the screen.
    static RefPtr<Layer> create(Size size);

protected:
    explicit Layer(Size size);
};

}  // namespace engine
