#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

// How a value moves from one key frame to the next. In, Out and InOut are power curves of
// the key's rate (2 by default: quadratic); Instant holds the key's value until the next key.
enum class Easing { Linear, In, Out, InOut, Instant };

// What a key frame of an interface timeline or a skeletal animation changes.
enum class KeyedProperty { Position, Scale, Rotation, Opacity, Visible, Color, Picture };

// Position and Scale hold a Vec2, Rotation and Opacity a float, Visible a bool, Color a
// Color3B, Picture a picture name.
using KeyValue = std::variant<float, Vec2, bool, Color3B, std::string>;

struct Keyframe {
    static constexpr float kDefaultRate = 2.0f;

    float time = 0;  // seconds from the start of the timeline or animation
    KeyValue value;
    Easing easing = Easing::Linear;  // of the stretch from this key to the next
    float rate = kDefaultRate;
};

[[nodiscard]] std::optional<KeyedProperty> keyedPropertyNamed(std::string_view name);
[[nodiscard]] std::string_view nameOf(KeyedProperty property);
[[nodiscard]] std::optional<Easing> easingNamed(std::string_view name);
[[nodiscard]] std::string_view nameOf(Easing easing);

// Visible and Picture jump from key to key; the others are interpolated.
[[nodiscard]] bool isDiscrete(KeyedProperty property);

// The eased progress (0..1) for a linear progress `t` in 0..1.
[[nodiscard]] float ease(Easing easing, float rate, float t);

// The value of a key list (sorted by time, not empty) at `time`: the first key's value
// before it, the last key's after it, and between two keys the eased mix of the two
// (discrete properties take the earlier key's value). Returns the index of the key at or
// before `time` (0 before the first) in `keyIndex` when given.
[[nodiscard]] KeyValue valueAt(const std::vector<Keyframe>& keys, KeyedProperty property,
                               float time, std::size_t* keyIndex = nullptr);

}  // namespace engine
