#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Keyframe.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {

class TextureCache;
class TimelineAction;

// Plays the named timelines of one interface file. The interface reader attaches one to the
// root of every file it builds, as the root's user object; `TimelineManager::of(root)` finds
// it. At most one timeline runs at a time; starting one stops the running one where it is.
//
// A running timeline is an action on the root, so it advances with the director's frames
// (exactly like a DelayTime of the same duration started in the same frame), pauses with the
// root and stops when the root is cleaned up. The state at time 0 is applied at once when a
// timeline starts; the last frame applies the state at its full duration, then the ended
// callback runs, then the timeline's follow-up (if it names one and the callback started
// nothing else).
//
// Keyed pictures come from the texture cache the manager is made with, which must outlive it.
// The manager points at its root without owning it (the root owns the manager); it must not
// be used after its root is gone. The other animated nodes are kept alive by their tracks.
class TimelineManager : public Ref {
public:
    // Follow-ups started within one frame beyond this stop the chain (with a warning): timelines
    // shorter than a frame that name each other as follow-ups would never let a frame end.
    static constexpr int kMaxFollowUpsPerFrame = 8;

    using EndedCallback = std::function<void(const std::string& name)>;

    static RefPtr<TimelineManager> create(TextureCache& textures, Node* root);
    // The manager attached to `root`, or null.
    [[nodiscard]] static TimelineManager* of(const Node* root);

    // Declares a timeline; a second one of the same name is ignored (returns false).
    bool addTimeline(std::string name, float duration, std::string next = {});
    // Adds the key frames (sorted by time, not empty) of one property of `node` to a declared
    // timeline; false when there is no such timeline.
    bool addTrack(std::string_view timeline, Node* node, KeyedProperty property,
                  std::vector<Keyframe> keys);

    // Starts `name` from its beginning. An unknown name logs a warning and changes nothing.
    void runTimeline(std::string_view name);
    // Stops the running timeline without calling the ended callback.
    void stop();

    [[nodiscard]] bool isRunning() const { return m_running.has_value(); }
    // The running timeline's name, empty when none runs.
    [[nodiscard]] std::string runningTimeline() const;
    // Seconds; 0 for an unknown name.
    [[nodiscard]] float durationOf(std::string_view name) const;
    [[nodiscard]] bool hasTimeline(std::string_view name) const;
    // The follow-up that starts when `name` ends; empty when none (or an unknown name).
    [[nodiscard]] std::string nextOf(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> timelineNames() const;

    // Called on the engine thread when a timeline has played to its end (not when stopped).
    void setTimelineEndedCallback(EndedCallback callback) { m_ended = std::move(callback); }

    [[nodiscard]] Node* root() const { return m_root; }

private:
    friend class TimelineAction;

    struct Track {
        Node* node = nullptr;
        RefPtr<Node> keepAlive;  // null for the root, which owns this manager
        KeyedProperty property = KeyedProperty::Position;
        std::vector<Keyframe> keys;
        std::size_t lastKey = static_cast<std::size_t>(-1);  // discrete tracks: last applied
    };
    struct Timeline {
        std::string name;
        float duration = 0;
        std::string next;
        std::vector<Track> tracks;
    };

    TimelineManager(TextureCache& textures, Node* root) : m_textures(&textures), m_root(root) {}
    [[nodiscard]] const Timeline* find(std::string_view name) const;
    void apply(std::size_t timeline, float time);
    void actionFinished(TimelineAction* action);
    void actionStopped(TimelineAction* action);

    TextureCache* m_textures;
    Node* m_root;
    std::vector<Timeline> m_timelines;
    std::optional<std::size_t> m_running;
    TimelineAction* m_action = nullptr;     // owned by the action manager while it runs
    TimelineAction* m_finishing = nullptr;  // while its ended callback runs
    bool m_finishingStopped = false;
    std::uint64_t m_followUpFrame = 0;
    int m_followUpsThisFrame = 0;
    EndedCallback m_ended;
};

}  // namespace engine
