#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return RefPtr<RemoveSelf>(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float) {
    // The node may be gone when this returns; it is not used afterwards.
    if (Node* node = target()) node->removeFromParent(m_cleanup);
}

RefPtr<Action> RemoveSelf::clone() const {
    return create(m_cleanup);
}

}  // namespace engine
