/*
 * Looks up properties by name and converts their values to the types that loaders need. The
 * conversions are strict: a value of the wrong type, length or range gives nullopt and is never
 * clamped or replaced by a default, so the caller decides what to do. The vector conversions share
 * numbers for type, count and finiteness, and add their own range checks.
 */
#include "engine/NodeProperties.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

bool isNumber(const Value& value) {
    return value.type() == Value::Type::Int || value.type() == Value::Type::Float;
}

// `count` numbers of a vector, or false.
bool numbers(const Value& value, std::size_t count, float* out) {
    // The length must match exactly, so a vector of three does not pass as a Vec2. On false, out
    // may be partly filled and must not be used.
    if (value.type() != Value::Type::Vector || value.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const Value& element = value.at(i);
        if (!isNumber(element)) return false;
        out[i] = element.asFloat();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

std::optional<std::uint8_t> channel(float value) {
    // Tested before rounding, so the cast cannot overflow: 254.6 gives 255, but 255.2 is refused.
    if (value < 0 || value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(std::lround(value));
}

}  // namespace

// A linear search in which the first of several equal names wins. The pointer leads into entries
// and holds only while they stay unchanged.
const Value* NodeProperties::find(std::string_view name) const {
    for (const auto& [key, value] : entries)
        if (key == name) return &value;
    return nullptr;
}

std::optional<float> propertyNumber(const Value& value) {
    if (!isNumber(value)) return std::nullopt;
    const float number = value.asFloat();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<int> propertyInt(const Value& value) {
    if (value.type() == Value::Type::Int) {
        const std::int64_t number = value.asInt64();
        // Compared as 64-bit numbers, before the narrowing cast could lose the high bits.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.type() == Value::Type::Float) {
        const double number = value.asDouble();
        // Only whole numbers pass: 3.0 gives 3 and 3.5 is refused. NaN fails the first test
        // because it is unequal to itself, and infinity fails the second.
        if (number != std::floor(number) || std::fabs(number) > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }
    return std::nullopt;
}

std::optional<bool> propertyBool(const Value& value) {
    // Numbers are not accepted as flags, so 1 is not true.
    if (value.type() != Value::Type::Bool) return std::nullopt;
    return value.asBool();
}

std::optional<std::string> propertyText(const Value& value) {
    if (value.type() != Value::Type::String) return std::nullopt;
    return value.asString();
}

std::optional<Vec2> propertyVec2(const Value& value) {
    float v[2];
    if (!numbers(value, 2, v)) return std::nullopt;
    return Vec2{v[0], v[1]};
}

std::optional<Size> propertySize(const Value& value) {
    float v[2];
    // Zero is allowed, negative extents are not.
    if (!numbers(value, 2, v) || v[0] < 0 || v[1] < 0) return std::nullopt;
    return Size{v[0], v[1]};
}

std::optional<Rect> propertyRect(const Value& value) {
    float v[4];
    // Only width and height must not be negative; the origin may be.
    if (!numbers(value, 4, v) || v[2] < 0 || v[3] < 0) return std::nullopt;
    return Rect{v[0], v[1], v[2], v[3]};
}

std::optional<Color3B> propertyColor3(const Value& value) {
    float v[3];
    if (!numbers(value, 3, v)) return std::nullopt;
    auto r = channel(v[0]), g = channel(v[1]), b = channel(v[2]);
    if (!r || !g || !b) return std::nullopt;
    return Color3B{*r, *g, *b};
}

std::optional<Color4B> propertyColor4(const Value& value) {
    // Three channels mean an opaque colour: [255, 0, 0] becomes (255, 0, 0, 255). The size alone
    // does not prove a vector, but numbers checks the type on both paths.
    if (value.size() == 3) {
        auto rgb = propertyColor3(value);
        if (!rgb) return std::nullopt;
        return Color4B(*rgb, 255);
    }
    float v[4];
    if (!numbers(value, 4, v)) return std::nullopt;
    auto r = channel(v[0]), g = channel(v[1]), b = channel(v[2]), a = channel(v[3]);
    if (!r || !g || !b || !a) return std::nullopt;
    return Color4B(*r, *g, *b, *a);
}

}  // namespace engine
