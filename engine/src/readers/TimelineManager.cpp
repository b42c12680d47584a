/*
 * Stores named timelines of keyframe tracks and plays one at a time on a root node. runTimeline
 * stops the current timeline, applies the values at time zero and starts a TimelineAction, which
 * reports back through actionFinished or actionStopped. m_running and m_action describe the
 * playing timeline and are set and cleared together. When a timeline finishes, the ended callback
 * runs first, and then the named follow-up starts unless the callback started another timeline or
 * stopped the root.
 */
#include "engine/TimelineManager.h"

#include <algorithm>
#include <cmath>

#include "TimelineAction.h"
#include "engine/EngineServices.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

std::uint8_t toOpacity(float value) {
    // Clamping comes before the cast, which would wrap: 260.2 rounds to 260 and is held at 255
    // instead of becoming 4.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// A value whose type does not fit the property is ignored, as is a picture for a node that is not
// a Sprite.
void applyValue(TextureCache& textures, Node& node, KeyedProperty property, const KeyValue& value) {
    switch (property) {
        case KeyedProperty::Position:
            if (const auto* v = std::get_if<Vec2>(&value)) node.setPosition(*v);
            break;
        case KeyedProperty::Scale:
            if (const auto* v = std::get_if<Vec2>(&value)) node.setScale(v->x, v->y);
            break;
        case KeyedProperty::Rotation:
            if (const auto* v = std::get_if<float>(&value)) node.setRotation(*v);
            break;
        case KeyedProperty::Opacity:
            if (const auto* v = std::get_if<float>(&value)) node.setOpacity(toOpacity(*v));
            break;
        case KeyedProperty::Visible:
            if (const auto* v = std::get_if<bool>(&value)) node.setVisible(*v);
            break;
        case KeyedProperty::Color:
            if (const auto* v = std::get_if<Color3B>(&value)) node.setColor(*v);
            break;
        case KeyedProperty::Picture:
            if (const auto* v = std::get_if<std::string>(&value))
                if (auto* sprite = dynamic_cast<Sprite*>(&node)) sprite->setTexture(textures, *v);
            break;
    }
}

}  // namespace

RefPtr<TimelineManager> TimelineManager::create(TextureCache& textures, Node* root) {
    assert(root && "a timeline manager needs a root");
    return RefPtr<TimelineManager>(new TimelineManager(textures, root));
}

TimelineManager* TimelineManager::of(const Node* root) {
    // The manager is expected as the root's user object; a user object of another type gives null,
    // like a missing one.
    return root ? dynamic_cast<TimelineManager*>(root->userObject()) : nullptr;
}

bool TimelineManager::addTimeline(std::string name, float duration, std::string next) {
    // Names are unique, since lookups return the first match and a second timeline of that name
    // could never be reached.
    if (find(name)) return false;
    // A negative duration becomes 0, and so does NaN, because std::max keeps its first argument
    // when the comparison is false.
    m_timelines.push_back(Timeline{std::move(name), std::max(0.0f, duration), std::move(next), {}});
    return true;
}

bool TimelineManager::addTrack(std::string_view timeline, Node* node, KeyedProperty property,
                               std::vector<Keyframe> keys) {
    assert(node && !keys.empty());
    // find is const because the queries share it; the cast is allowed since this method is not
    // const and the timeline belongs to this object.
    auto* target = const_cast<Timeline*>(find(timeline));
    if (!target) return false;
    Track track;
    track.node = node;
    // Other nodes are kept alive by their track, so a node removed from the scene can still be
    // animated. The root is left out, as a counted reference from the manager it carries could
    // keep both alive.
    if (node != m_root) track.keepAlive = RefPtr<Node>(node);
    track.property = property;
    track.keys = std::move(keys);
    target->tracks.push_back(std::move(track));
    return true;
}

const TimelineManager::Timeline* TimelineManager::find(std::string_view name) const {
    for (const Timeline& timeline : m_timelines)
        if (timeline.name == name) return &timeline;
    return nullptr;
}

void TimelineManager::runTimeline(std::string_view name) {
    const Timeline* timeline = find(name);
    if (!timeline) {
        log::warning("TimelineManager: no timeline named \"%.*s\"", int(name.size()), name.data());
        return;
    }
    stop();
    // The position is kept instead of the pointer, because adding timelines can reallocate the
    // vector.
    const std::size_t index = std::size_t(timeline - m_timelines.data());
    // No key has this index, so the first apply sets the discrete values even if they were set in
    // an earlier run.
    for (Track& track : m_timelines[index].tracks) track.lastKey = static_cast<std::size_t>(-1);
    auto action = makeRef<TimelineAction>(RefPtr<TimelineManager>(this), index, timeline->duration);
    m_running = index;
    // Set before runAction, so the manager already recognises this action when it calls back. The
    // pointer does not own the action.
    m_action = action.get();
    // Shows the starting values at once, without waiting for the action's first step.
    apply(index, 0.0f);
    m_root->runAction(std::move(action));
}

void TimelineManager::stop() {
    if (m_action) m_root->stopAction(m_action);  // calls actionStopped
    m_action = nullptr;
    m_running.reset();
}

std::string TimelineManager::runningTimeline() const {
    return m_running ? m_timelines[*m_running].name : std::string();
}

float TimelineManager::durationOf(std::string_view name) const {
    const Timeline* timeline = find(name);
    return timeline ? timeline->duration : 0.0f;
}

bool TimelineManager::hasTimeline(std::string_view name) const {
    return find(name) != nullptr;
}

std::vector<std::string> TimelineManager::timelineNames() const {
    std::vector<std::string> names;
    for (const Timeline& timeline : m_timelines) names.push_back(timeline.name);
    return names;
}

// Continuous properties are set on every call. Discrete ones are set only when the key changes:
// while key 0 stays in effect, later calls skip the picture that the first call set.
void TimelineManager::apply(std::size_t timeline, float time) {
    for (Track& track : m_timelines[timeline].tracks) {
        std::size_t key = 0;
        KeyValue value = valueAt(track.keys, track.property, time, &key);
        // Discrete values change only at keys; re-setting a picture every frame is wasted work.
        if (isDiscrete(track.property)) {
            if (key == track.lastKey) continue;
            track.lastKey = key;
        }
        applyValue(*m_textures, *track.node, track.property, value);
    }
}

void TimelineManager::actionFinished(TimelineAction* action) {
    // An action that has been replaced or stopped must not end the timeline now playing.
    if (action != m_action) return;
    // Both names are copied, because the callback may add timelines and so move the stored ones.
    const std::string name = m_timelines[*m_running].name;
    const std::string next = m_timelines[*m_running].next;
    // Cleared before the callback, so that it sees nothing running and can start a timeline of its
    // own.
    m_action = nullptr;
    m_running.reset();
    m_finishing = action;
    m_finishingStopped = false;
    if (m_ended) {
        EndedCallback ended = m_ended;  // the callback may replace itself
        ended(name);
    }
    // A root cleaned up (or destroyed) by the callback stopped the finishing action: start
    // nothing on it.
    const bool rootStopped = m_finishingStopped;
    m_finishing = nullptr;
    // m_running is set here if the callback started a timeline, and that one takes precedence over
    // the follow-up. This check also comes before m_root is used, since the callback may have
    // destroyed it.
    if (rootStopped || m_running || next.empty()) return;
    // A timeline started here gets its first step in this same frame, so timelines shorter
    // than a frame that follow each other round would never let the frame end.
    // A timeline steps only on a root that runs, so one with engine services.
    const std::uint64_t frame = m_root->services()->frameCount();
    // Counts follow-ups within one frame: three in the same frame count 1, 2, 3, and the first in
    // a later frame starts at 1 again.
    m_followUpsThisFrame = frame == m_followUpFrame ? m_followUpsThisFrame + 1 : 1;
    m_followUpFrame = frame;
    if (m_followUpsThisFrame > kMaxFollowUpsPerFrame) {
        log::warning(
            "TimelineManager: \"%s\" and its follow-ups are shorter than a frame; "
            "stopped at \"%s\"",
            name.c_str(), next.c_str());
        return;
    }
    runTimeline(next);
}

void TimelineManager::actionStopped(TimelineAction* action) {
    // Tested apart from m_action, which is already cleared or replaced while the ended callback
    // runs.
    if (action == m_finishing) m_finishingStopped = true;
    if (action != m_action) return;
    m_action = nullptr;
    m_running.reset();
}

// An empty result means either no follow-up or no such timeline; hasTimeline tells them apart.
std::string TimelineManager::nextOf(std::string_view name) const {
    const Timeline* timeline = find(name);
    return timeline ? timeline->next : std::string();
}

}  // namespace engine
