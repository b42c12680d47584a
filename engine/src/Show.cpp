/*
 * Sets the target visible on each update, whatever the progress value.
 */
#include "engine/Show.h"

#include "engine/Node.h"

namespace engine {

RefPtr<Show> Show::create() {
    return RefPtr<Show>(new Show());
}

void Show::update(float) {
    if (Node* node = target()) node->setVisible(true);
}

RefPtr<Action> Show::clone() const {
    return create();
}

}  // namespace engine
