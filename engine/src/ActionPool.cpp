#include "ActionPool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_POISONS 1
#endif
#endif
#ifdef ENGINE_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace engine::action_pool {
namespace {

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kLargestClass = 256;
constexpr std::size_t kClasses = kLargestClass / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::align_val_t kChunkAlignment{64};

// Under the address sanitizer a free block is poisoned, its link too (a freed action's
// virtual call reads there), so a use of an action after its last reference is reported.
void poison(void* block, std::size_t size) {
#ifdef ENGINE_POOL_POISONS
    ASAN_POISON_MEMORY_REGION(block, size);
#else
    (void)block, (void)size;
#endif
}
void unpoison(void* block, std::size_t size) {
#ifdef ENGINE_POOL_POISONS
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
    (void)block, (void)size;
#endif
}

struct FreeBlock {
    FreeBlock* next;
};

class SizeClass {
public:
    void* take(std::size_t size) {
        if (m_free) {
            FreeBlock* block = m_free;
            unpoison(block, size);
            m_free = block->next;
            return block;
        }
        if (static_cast<std::size_t>(m_chunkEnd - m_carved) < size) newChunk();
        void* block = m_carved;
        m_carved += size;
        return block;
    }
    void give(void* block, std::size_t size) {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = m_free;
        m_free = freed;
        poison(block, size);
    }

private:
    void newChunk() {
        m_chunks.reserve(m_chunks.size() + 1);
        // On a cache line: blocks of a multiple of its size then each take whole lines.
        m_carved = static_cast<std::byte*>(::operator new(kChunkBytes, kChunkAlignment));
        m_chunks.push_back(m_carved);
        m_chunkEnd = m_carved + kChunkBytes;
    }

    FreeBlock* m_free = nullptr;
    std::byte* m_carved = nullptr;
    std::byte* m_chunkEnd = nullptr;
    std::vector<std::byte*> m_chunks;  // kept while the program runs
};

// Never destroyed: actions held by static objects may be freed after every destructor ran.
std::array<SizeClass, kClasses>& classes() {
    static auto* pool = new std::array<SizeClass, kClasses>();
    return *pool;
}

constexpr std::size_t roundedUp(std::size_t size) {
    return (size + kGranule - 1) / kGranule * kGranule;
}

}  // namespace

void* allocate(std::size_t size) {
    const std::size_t rounded = roundedUp(size == 0 ? 1 : size);
    if (rounded > kLargestClass) return ::operator new(size);
    return classes()[rounded / kGranule - 1].take(rounded);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t rounded = roundedUp(size == 0 ? 1 : size);
    if (rounded > kLargestClass) {
        ::operator delete(block);
        return;
    }
    classes()[rounded / kGranule - 1].give(block, rounded);
}

}  // namespace engine::action_pool
