#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Scheduler::scheduleUpdate(const void* target, Callback update) {
    if (Entry* existing = find(target, {})) {
        existing->callback = std::move(update);
        return;
    }
    Entry entry{target, {}, std::move(update)};
    entry.fresh = m_updating > 0;
    m_updates.push_back(std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (Entry* entry = find(target, {})) entry->removed = true;
    removeDead();
}

void Scheduler::schedule(const void* target, std::string_view key, Callback callback, float interval,
                         unsigned repeat, float delay) {
    if (Entry* existing = find(target, key)) existing->removed = true;
    Entry entry{target, std::string(key), std::move(callback)};
    entry.interval = std::max(0.0f, interval);
    entry.delay = std::max(0.0f, delay);
    entry.firesLeft = repeat == kRepeatForever ? kRepeatForever : repeat + 1;
    entry.fresh = m_updating > 0;
    m_timers.push_back(std::move(entry));
    removeDead();
}

void Scheduler::unschedule(const void* target, std::string_view key) {
    if (Entry* entry = find(target, key)) entry->removed = true;
    removeDead();
}

bool Scheduler::isScheduled(const void* target, std::string_view key) const {
    return find(target, key) != nullptr;
}

void Scheduler::unscheduleAll(const void* target) {
    for (auto* list : {&m_updates, &m_timers})
        for (Entry& entry : *list)
            if (entry.target == target) entry.removed = true;
    m_paused.erase(target);
    removeDead();
}

void Scheduler::pauseTarget(const void* target) { m_paused.insert(target); }

void Scheduler::resumeTarget(const void* target) { m_paused.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return m_paused.contains(target); }

Scheduler::Entry* Scheduler::find(const void* target, std::string_view key) {
    auto& list = key.empty() ? m_updates : m_timers;
    for (Entry& entry : list)
        if (!entry.removed && entry.target == target && entry.key == key) return &entry;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const void* target, std::string_view key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::removeDead() {
    if (m_updating > 0) return;  // entries are only erased outside a frame's walk
    auto dead = [](const Entry& e) { return e.removed; };
    std::erase_if(m_updates, dead);
    std::erase_if(m_timers, dead);
}

void Scheduler::update(float dt) {
    // A step that is no time at all (NaN, infinite, negative) passes none: an elapsed time
    // that is NaN would never fall below a timer's interval.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    ++m_updating;
    // Walk by index: callbacks may append entries (which wait for the next frame).
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        if (m_updates[i].fresh || m_updates[i].removed || isTargetPaused(m_updates[i].target)) continue;
        Callback callback = m_updates[i].callback;  // the entry may move while it runs
        callback(dt);
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i].fresh || m_timers[i].removed || isTargetPaused(m_timers[i].target)) continue;
        runTimer(i, dt);
    }
    --m_updating;
    for (auto* list : {&m_updates, &m_timers})
        for (Entry& entry : *list) entry.fresh = false;
    removeDead();
}

void Scheduler::runTimer(std::size_t index, float dt) {
    m_timers[index].elapsed += dt;
    // A callback may add timers (the vector may move) or remove this one: address the entry
    // by index and check it after each call.
    for (unsigned fired = 0;; ++fired) {
        Entry& entry = m_timers[index];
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
        if (last) entry.removed = true;
        Callback callback = entry.callback;
        callback(due > 0 ? due : dt);
        if (last || m_timers[index].removed) return;
        if (m_timers[index].interval <= 0) return;  // every-frame timers fire once a frame
    }
}

}  // namespace engine
