/*
 * Lets time pass without doing anything else; a clone gets the same duration.
 */
#include "engine/DelayTime.h"

namespace engine {

RefPtr<DelayTime> DelayTime::create(float seconds) {
    return RefPtr<DelayTime>(new DelayTime(seconds));
}

RefPtr<Action> DelayTime::clone() const {
    return create(duration());
}

}  // namespace engine
