/*
 * Evaluates a track of key frames at a given time and maps property and easing names to their
 * enums and back. valueAt finds the key in force, ease bends the progress towards the next key,
 * and interpolate blends the two values by the result. Nothing is cached between calls, so times
 * may be asked for in any order.
 */
#include "engine/Keyframe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Searched in both directions. The count must equal the number of entries: a larger one would
// leave a blank entry that an empty name matches.
constexpr std::array<std::pair<std::string_view, KeyedProperty>, 7> kPropertyNames{{
    {"position", KeyedProperty::Position},
    {"scale", KeyedProperty::Scale},
    {"rotation", KeyedProperty::Rotation},
    {"opacity", KeyedProperty::Opacity},
    {"visible", KeyedProperty::Visible},
    {"color", KeyedProperty::Color},
    {"picture", KeyedProperty::Picture},
}};

constexpr std::array<std::pair<std::string_view, Easing>, 5> kEasingNames{{
    {"linear", Easing::Linear},
    {"in", Easing::In},
    {"out", Easing::Out},
    {"inOut", Easing::InOut},
    {"instant", Easing::Instant},
}};

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

std::uint8_t mixChannel(std::uint8_t a, std::uint8_t b, float t) {
    // Rounds to the nearest step instead of cutting off: halfway from 10 to 15 is 12.5, which
    // gives 13. The clamp keeps the narrowing cast in range.
    return static_cast<std::uint8_t>(std::clamp(std::lround(mix(a, b, t)), 0L, 255L));
}

KeyValue interpolate(const KeyValue& from, const KeyValue& to, float t) {
    // With equal indices the std::get calls below cannot throw. Values of different types can't be
    // blended, so the earlier one holds.
    if (from.index() != to.index()) return from;
    if (const auto* a = std::get_if<float>(&from)) return mix(*a, std::get<float>(to), t);
    if (const auto* a = std::get_if<Vec2>(&from)) {
        const Vec2 b = std::get<Vec2>(to);
        return Vec2{mix(a->x, b.x, t), mix(a->y, b.y, t)};
    }
    if (const auto* a = std::get_if<Color3B>(&from)) {
        const Color3B b = std::get<Color3B>(to);
        return Color3B{mixChannel(a->r, b.r, t), mixChannel(a->g, b.g, t),
                       mixChannel(a->b, b.b, t)};
    }
    return from;
}

}  // namespace

std::optional<KeyedProperty> keyedPropertyNamed(std::string_view name) {
    for (const auto& [text, property] : kPropertyNames)
        if (text == name) return property;
    return std::nullopt;
}

std::string_view nameOf(KeyedProperty property) {
    for (const auto& [text, value] : kPropertyNames)
        if (value == property) return text;
    return {};
}

std::optional<Easing> easingNamed(std::string_view name) {
    for (const auto& [text, easing] : kEasingNames)
        if (text == name) return easing;
    return std::nullopt;
}

std::string_view nameOf(Easing easing) {
    for (const auto& [text, value] : kEasingNames)
        if (value == easing) return text;
    return {};
}

bool isDiscrete(KeyedProperty property) {
    return property == KeyedProperty::Visible || property == KeyedProperty::Picture;
}

float ease(Easing easing, float rate, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::In:
            return std::pow(t, rate);
        case Easing::Out:
            return 1.0f - std::pow(1.0f - t, rate);
        case Easing::InOut:
            return t < 0.5f ? 0.5f * std::pow(2.0f * t, rate)
                            : 1.0f - 0.5f * std::pow(2.0f * (1.0f - t), rate);
        case Easing::Instant:
            // No progress until the next key's time is reached, when valueAt makes that key
            // current and the value jumps.
            return 0.0f;
    }
    return t;
}

// Needs at least one key, sorted by time. Times before the first key give its value and times from
// the last key on give the last one's. With keys at 0, 1 and 3, time 1 makes the second key
// current.
KeyValue valueAt(const std::vector<Keyframe>& keys, KeyedProperty property, float time,
                 std::size_t* keyIndex) {
    // The first key later than `time`; the one before it is the current key.
    const auto later = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const std::size_t current = later == keys.begin() ? 0 : std::size_t(later - keys.begin()) - 1;
    if (keyIndex) *keyIndex = current;
    const Keyframe& key = keys[current];
    if (later == keys.begin() || later == keys.end() || isDiscrete(property)) return key.value;
    const float span = later->time - key.time;
    // Between keys at 1 and 3, time 1.5 gives 0.25. Easing and rate come from the earlier key, so
    // a key shapes the stretch that follows it.
    const float progress = span > 0 ? (time - key.time) / span : 1.0f;
    return interpolate(key.value, later->value, ease(key.easing, key.rate, progress));
}

}  // namespace engine
