#pragma once

#include "engine/Node.h"

namespace engine {

// A plain node of the design size whose lower-left corner sits at its position whatever its
// anchor point (the anchor still centres scaling and rotation). The base of the game's layers.
class Layer : public Node {
public:
    static RefPtr<Layer> create();

protected:
    Layer();
};

}  // namespace engine
