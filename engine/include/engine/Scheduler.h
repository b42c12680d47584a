#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Calls per-frame updates and timers, each frame in this order: every update in order of
// scheduling, then every timer in order of scheduling. Targets are plain pointers: a target
// must unschedule itself before it dies (Node does so in cleanup and its destructor).
// Scheduling and unscheduling from inside a callback is safe; a timer added during a frame
// first runs in the next one.
//
// A target's entries are found through an index by target. Entries never move; unscheduled
// ones are flagged, dropped from the index at once and erased in bulk once they are as many as
// the live ones (never during a frame's walk), so teardown stays linear. A callback replaced
// while the walk may be running it is kept alive until the walk ends.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    // The most times one timer fires in one frame when catching up a long step; the rest of
    // that step's backlog is dropped.
    static constexpr unsigned kMaxCatchUp = 60;

    void scheduleUpdate(const void* target, Callback update);
    void unscheduleUpdate(const void* target);
    // First call after `delay` (or after `interval` when delay is 0), then every `interval`,
    // `repeat` more times (kRepeatForever: until unscheduled). An interval of 0 fires every
    // frame. When a frame is longer than the interval, a timer fires once per elapsed interval,
    // at most kMaxCatchUp times.
    void schedule(const void* target, std::string_view key, Callback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void unschedule(const void* target, std::string_view key);
    [[nodiscard]] bool isScheduled(const void* target, std::string_view key) const;
    void unscheduleAll(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    [[nodiscard]] bool isTargetPaused(const void* target) const;

    // Advances by `dt` seconds; a step that is NaN, infinite or negative counts as 0.
    void update(float dt);

private:
    struct Entry {
        const void* target;
        std::string key;  // empty for the per-frame update
        Callback callback;
        float interval = 0;
        float delay = 0;
        float elapsed = 0;
        unsigned firesLeft = 1;  // or kRepeatForever
        bool firstDone = false;
        bool removed = false;
        bool fresh = true;  // added during this frame
    };
    using EntryList = std::vector<std::unique_ptr<Entry>>;
    // What the index keeps of one target.
    struct TargetEntries {
        Entry* update = nullptr;
        std::vector<Entry*> timers;
    };
    Entry& add(EntryList& list, std::unique_ptr<Entry> entry);
    void runTimer(Entry& entry, float dt);
    Entry* find(const void* target, std::string_view key) const;
    // Flags the entry and drops it from the index.
    void remove(Entry& entry);
    void removeDead();

    EntryList m_updates;
    EntryList m_timers;
    std::unordered_map<const void*, TargetEntries> m_index;
    std::unordered_set<const void*> m_paused;
    std::vector<Callback> m_retired;  // replaced during a walk; released after it
    std::size_t m_removedCount = 0;
    std::size_t m_freshCount = 0;
    int m_updating = 0;
};

}  // namespace engine
