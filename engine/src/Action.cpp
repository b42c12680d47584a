/*
 * Takes heap memory for actions from action_pool and returns each block there with its size.
 */
#include "engine/Action.h"

#include "ActionPool.h"

namespace engine {

void* Action::operator new(std::size_t size) { return action_pool::allocate(size); }

void Action::operator delete(void* block, std::size_t size) noexcept {
    action_pool::release(block, size);
}

}  // namespace engine
