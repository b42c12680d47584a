#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Value.h"

namespace engine {

// The properties of one node of an interface file, in the order the file gives them.
struct NodeProperties {
    std::vector<std::pair<std::string, Value>> entries;

    // The first property named `name`, or null.
    [[nodiscard]] const Value* find(std::string_view name) const;
    [[nodiscard]] bool empty() const { return entries.empty(); }
};

// Strict readers of property values as interface files write them: numbers are JSON numbers
// (not texts), flags JSON booleans. nullopt when the value has another shape.
[[nodiscard]] std::optional<float> propertyNumber(const Value& value);
[[nodiscard]] std::optional<int> propertyInt(const Value& value);
[[nodiscard]] std::optional<bool> propertyBool(const Value& value);
[[nodiscard]] std::optional<std::string> propertyText(const Value& value);
// [x, y]
[[nodiscard]] std::optional<Vec2> propertyVec2(const Value& value);
// [width, height]
[[nodiscard]] std::optional<Size> propertySize(const Value& value);
// [x, y, width, height]
[[nodiscard]] std::optional<Rect> propertyRect(const Value& value);
// [r, g, b], each 0..255
[[nodiscard]] std::optional<Color3B> propertyColor3(const Value& value);
// [r, g, b] or [r, g, b, a], each 0..255 (a missing alpha is 255)
[[nodiscard]] std::optional<Color4B> propertyColor4(const Value& value);

}  // namespace engine
