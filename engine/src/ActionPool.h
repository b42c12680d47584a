#pragma once

#include <cstddef>

// Memory for action objects; not part of the public API.
namespace engine::action_pool {

// Blocks of `size` bytes, carved in order from large chunks and reused last-freed first, so
// actions made together lie next to each other and a frame walks them as one stream. Sizes
// above the largest class go to the global allocator. Engine thread only, as actions are.
// The chunks are kept for reuse while the program runs: the memory held is that of the most
// actions alive at once.
[[nodiscard]] void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

}  // namespace engine::action_pool
