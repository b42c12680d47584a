/*
 * Creates fades whose clone is a new action of equal duration.
 */
#include "engine/FadeIn.h"

namespace engine {

RefPtr<FadeIn> FadeIn::create(float duration) {
    return RefPtr<FadeIn>(new FadeIn(duration));
}

RefPtr<Action> FadeIn::clone() const {
    return create(duration());
}

}  // namespace engine
