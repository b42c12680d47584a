/*
 * Calls a stored function on update; an empty one is skipped, and clones get a copy.
 */
#include "engine/CallFunc.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    if (m_function) m_function();
}

RefPtr<Action> CallFunc::clone() const {
    return create(m_function);
}

}  // namespace engine
