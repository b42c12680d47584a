/*
 * Creates fades whose clone is a new action of equal duration.
 */
#include "engine/FadeOut.h"

namespace engine {

RefPtr<FadeOut> FadeOut::create(float duration) {
    return RefPtr<FadeOut>(new FadeOut(duration));
}

RefPtr<Action> FadeOut::clone() const {
    return create(duration());
}

}  // namespace engine
