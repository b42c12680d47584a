#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

Scheduler::Entry& Scheduler::add(EntryList& list, std::unique_ptr<Entry> entry) {
    entry->fresh = m_updating > 0;
    if (entry->fresh) ++m_freshCount;
    list.push_back(std::move(entry));
    Entry& added = *list.back();
    TargetEntries& indexed = m_index[added.target];
    if (added.key.empty()) {
        indexed.update = &added;
    } else {
        indexed.timers.push_back(&added);
    }
    return added;
}

void Scheduler::scheduleUpdate(const void* target, Callback update) {
    if (Entry* existing = find(target, {})) {
        // The walk may be running this very callback: keep it alive until the walk ends.
        if (m_updating > 0) m_retired.push_back(std::move(existing->callback));
        existing->callback = std::move(update);
        return;
    }
    auto entry = std::make_unique<Entry>(Entry{target, {}, std::move(update)});
    add(m_updates, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (Entry* entry = find(target, {})) remove(*entry);
    removeDead();
}

void Scheduler::schedule(const void* target, std::string_view key, Callback callback, float interval,
                         unsigned repeat, float delay) {
    if (Entry* existing = find(target, key)) remove(*existing);
    auto entry = std::make_unique<Entry>(Entry{target, std::string(key), std::move(callback)});
    entry->interval = std::max(0.0f, interval);
    entry->delay = std::max(0.0f, delay);
    entry->firesLeft = repeat == kRepeatForever ? kRepeatForever : repeat + 1;
    add(m_timers, std::move(entry));
    removeDead();
}

void Scheduler::unschedule(const void* target, std::string_view key) {
    if (Entry* entry = find(target, key)) remove(*entry);
    removeDead();
}

bool Scheduler::isScheduled(const void* target, std::string_view key) const {
    return find(target, key) != nullptr;
}

void Scheduler::unscheduleAll(const void* target) {
    if (auto it = m_index.find(target); it != m_index.end()) {
        TargetEntries entries = std::move(it->second);
        m_index.erase(it);
        for (Entry* entry : entries.timers) entry->removed = true;
        if (entries.update) entries.update->removed = true;
        m_removedCount += entries.timers.size() + (entries.update ? 1 : 0);
    }
    m_paused.erase(target);
    removeDead();
}

void Scheduler::pauseTarget(const void* target) { m_paused.insert(target); }

void Scheduler::resumeTarget(const void* target) { m_paused.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return m_paused.contains(target); }

Scheduler::Entry* Scheduler::find(const void* target, std::string_view key) const {
    auto it = m_index.find(target);
    if (it == m_index.end()) return nullptr;
    if (key.empty()) return it->second.update;
    for (Entry* entry : it->second.timers)
        if (entry->key == key) return entry;
    return nullptr;
}

void Scheduler::remove(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    ++m_removedCount;
    auto it = m_index.find(entry.target);
    if (it == m_index.end()) return;
    TargetEntries& indexed = it->second;
    if (indexed.update == &entry) indexed.update = nullptr;
    std::erase(indexed.timers, &entry);
    if (!indexed.update && indexed.timers.empty()) m_index.erase(it);
}

void Scheduler::removeDead() {
    if (m_updating > 0) return;  // entries are only erased outside a frame's walk
    m_retired.clear();
    // Bulk erasing keeps teardown linear: each erase pays for the entries it drops.
    if (m_removedCount == 0 || m_removedCount * 2 < m_updates.size() + m_timers.size() + 1) return;
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->removed; };
    std::erase_if(m_updates, dead);
    std::erase_if(m_timers, dead);
    m_removedCount = 0;
}

void Scheduler::update(float dt) {
    // A step that is no time at all (NaN, infinite, negative) passes none: an elapsed time
    // that is NaN would never fall below a timer's interval.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    ++m_updating;
    // Walk by index: callbacks may append entries (which wait for the next frame). Entries
    // never move and are not freed during the walk, so each is called in place.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        Entry& entry = *m_updates[i];
        if (entry.fresh || entry.removed || isTargetPaused(entry.target)) continue;
        entry.callback(dt);
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Entry& entry = *m_timers[i];
        if (entry.fresh || entry.removed || isTargetPaused(entry.target)) continue;
        runTimer(entry, dt);
    }
    --m_updating;
    if (m_freshCount > 0) {
        for (auto* list : {&m_updates, &m_timers})
            for (auto& entry : *list) entry->fresh = false;
        m_freshCount = 0;
    }
    removeDead();
}

void Scheduler::runTimer(Entry& entry, float dt) {
    entry.elapsed += dt;
    // A callback may remove this timer (it is then flagged, not freed) or schedule its key
    // again (a new entry): check the flag after each call.
    for (unsigned fired = 0;; ++fired) {
        float due = (!entry.firstDone && entry.delay > 0) ? entry.delay : entry.interval;
        if (entry.elapsed < due) return;
        if (fired == kMaxCatchUp) {
            // The rest of a long step's backlog is dropped; only the part of an interval
            // already begun is kept (a huge float minus an interval never gets smaller).
            entry.elapsed = due > 0 ? std::fmod(entry.elapsed, due) : 0.0f;
            return;
        }
        entry.elapsed = due > 0 ? entry.elapsed - due : 0.0f;
        entry.firstDone = true;
        bool last = entry.firesLeft != kRepeatForever && --entry.firesLeft == 0;
        if (last) remove(entry);
        entry.callback(due > 0 ? due : dt);
        if (last || entry.removed) return;
        if (entry.interval <= 0) return;  // every-frame timers fire once a frame
    }
}

}  // namespace engine
