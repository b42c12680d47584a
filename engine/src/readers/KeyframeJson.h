#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/Keyframe.h"

// Reading key frames from our JSON formats (interface timelines, skeletal animations).
// Not part of the public API.
namespace engine::keyframe_json {

// The value of a key of `property`: [x, y] for position, a number or [x, y] for scale,
// numbers for rotation and opacity (0..255), a boolean for visible, [r, g, b] for color and
// a text for picture. Returns the error, or empty text.
[[nodiscard]] std::string readValue(const rapidjson::Value& json, KeyedProperty property,
                                    KeyValue& out);

// An array of keys {"time": s, "value": v, "easing": name, "rate": r}. Bad keys are skipped
// with a line in `warnings` (prefixed with `where`); the keys come out sorted by time.
// Returns false when the array gives no key at all.
bool readKeys(const rapidjson::Value& json, KeyedProperty property, const std::string& where,
              std::vector<Keyframe>& out, std::vector<std::string>& warnings);

}  // namespace engine::keyframe_json
