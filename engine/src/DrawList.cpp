/*
 * Records a frame's draws in shared vertex and index arrays and finds how two frames differ. add()
 * gives each draw a hash of its content, which changesSince() uses to pair draws of the new list
 * with equal draws of the shown one. Draws that are new, gone or out of order are reported by
 * index.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// A fast word-wise hash; equal hashes are confirmed by comparing the bytes.
std::uint64_t hashBytes(std::uint64_t h, const void* data, std::size_t size) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull * 0x9e3779b97f4a7c15ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (; size >= 8; size -= 8, bytes += 8) {
        std::uint64_t word;
        // memcpy reads a word from an address that need not be aligned to 8 bytes.
        std::memcpy(&word, bytes, 8);
        h = (h ^ word) * kPrime;
        h ^= h >> 29;
    }
    for (; size > 0; --size, ++bytes) h = (h ^ *bytes) * kPrime;
    return h;
}

template <typename T>
std::uint64_t hashValue(std::uint64_t h, const T& value) {
    return hashBytes(h, &value, sizeof value);
}

// The positions in `values` of a longest strictly increasing subsequence.
std::vector<std::size_t> longestIncreasing(const std::vector<std::uint32_t>& values) {
    // Each value extends the longest run it can, or replaces the end of a run of equal length with
    // a smaller value. For values 2, 0, 1 the tails end as positions 1, 2, which is the run 0, 1.
    std::vector<std::size_t> tails;  // tails[k]: where the best run of length k + 1 ends
    std::vector<std::size_t> previous(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                   [&](std::size_t t, std::uint32_t v) { return values[t] < v; });
        // A value that starts a run links to itself; others link to the end of the run one
        // shorter.
        previous[i] = at == tails.begin() ? i : *(at - 1);
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<std::size_t> run(tails.size());
    // The links lead backwards, so the run is filled from its last place to its first.
    for (std::size_t k = run.size(), i = tails.empty() ? 0 : tails.back(); k > 0; i = previous[i]) run[--k] = i;
    return run;
}

}  // namespace

void DrawList::clear() {
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
}

void DrawList::add(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                   BlendMode blend, const std::optional<Rect>& clip) {
    DrawCommand command;
    command.texture = RefPtr<Texture>(texture);
    command.blend = blend;
    command.clip = clip;
    // The offsets are taken before the arrays grow, so they point at the start of this draw's
    // data.
    command.firstVertex = static_cast<std::uint32_t>(m_vertices.size());
    command.vertexCount = static_cast<std::uint32_t>(vertices.size());
    command.firstIndex = static_cast<std::uint32_t>(m_indices.size());
    command.indexCount = static_cast<std::uint32_t>(indices.size());
    command.bounds = boundsOf(vertices);
    // The hash covers texture pointer, blend, clip and geometry but not the offsets, so the same
    // draw at another place in the list hashes alike.
    std::uint64_t h = hashValue(0xcbf29ce484222325ull, texture);
    h = hashValue(h, blend);
    if (clip) h = hashValue(h, *clip);
    h = hashBytes(h, vertices.data(), vertices.size_bytes());
    command.hash = hashBytes(h, indices.data(), indices.size_bytes());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    m_indices.insert(m_indices.end(), indices.begin(), indices.end());
    m_commands.push_back(std::move(command));
}

// The cheap fields are compared first. The counts must match before memcmp, as the lengths come
// from one side only. Comparing bytes means 0.0 and -0.0 count as different.
bool DrawList::sameDraw(std::size_t i, const DrawList& other, std::size_t j) const {
    const DrawCommand& a = m_commands[i];
    const DrawCommand& b = other.m_commands[j];
    if (a.hash != b.hash || a.texture != b.texture || a.blend != b.blend || a.clip != b.clip ||
        a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
        return false;
    return std::memcmp(vertices(a).data(), other.vertices(b).data(), vertices(a).size_bytes()) == 0 &&
           std::memcmp(indices(a).data(), other.indices(b).data(), indices(a).size_bytes()) == 0;
}

// `drawn` holds indices into this list and `gone` indices into the shown one. A draw that changed
// places appears in both, once for each position.
DrawList::Changes DrawList::changesSince(const DrawList& shown) const {
    // Most frames change a few draws in the middle: the equal ends are cut off first.
    const std::size_t n = size(), m = shown.size();
    std::size_t begin = 0;
    while (begin < n && begin < m && sameDraw(begin, shown, begin)) ++begin;
    // The tail stops at `begin`, so no draw is matched twice. With three equal draws now and two
    // shown, begin is 2 and draw 2 is reported as drawn.
    std::size_t endNew = n, endOld = m;
    while (endNew > begin && endOld > begin && sameDraw(endNew - 1, shown, endOld - 1)) --endNew, --endOld;

    // Each draw of the middle is paired with the first unpaired equal draw of the shown middle.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> shownByHash;
    for (std::size_t j = begin; j < endOld; ++j) shownByHash.emplace_back(shown[j].hash, static_cast<std::uint32_t>(j));
    // Pairs sort by hash, then by index, so the search below, with index 0, lands on the earliest
    // shown draw of that hash.
    std::sort(shownByHash.begin(), shownByHash.end());
    std::vector<bool> paired(m, false);
    std::vector<std::uint32_t> pairedNew, pairedOld;
    for (std::size_t i = begin; i < endNew; ++i) {
        auto at = std::lower_bound(shownByHash.begin(), shownByHash.end(), std::pair{m_commands[i].hash, 0u});
        for (; at != shownByHash.end() && at->first == m_commands[i].hash; ++at) {
            if (paired[at->second] || !sameDraw(i, shown, at->second)) continue;
            paired[at->second] = true;
            pairedNew.push_back(static_cast<std::uint32_t>(i));
            pairedOld.push_back(at->second);
            break;
        }
    }

    // Of the pairs, those in the same order in both frames stay; the rest changed places.
    std::vector<bool> keptNew(n, false), keptOld(m, false);
    // New indices were collected in rising order, so rising old indices mean an unchanged order.
    // If A B C was shown and C A B comes now, the old indices are 2, 0, 1: A and B stay, while C
    // is drawn at 0 and gone at 2.
    for (std::size_t k : longestIncreasing(pairedOld)) {
        keptNew[pairedNew[k]] = true;
        keptOld[pairedOld[k]] = true;
    }
    Changes changes;
    for (std::size_t i = begin; i < endNew; ++i)
        if (!keptNew[i]) changes.drawn.push_back(static_cast<std::uint32_t>(i));
    for (std::size_t j = begin; j < endOld; ++j)
        if (!keptOld[j]) changes.gone.push_back(static_cast<std::uint32_t>(j));
    return changes;
}

}  // namespace engine
