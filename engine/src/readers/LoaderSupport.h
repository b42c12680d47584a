#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/NodeLoader.h"

// Small helpers of the default node loaders. Not part of the public API.
namespace engine::loader_support {

// Applied when `value` held what was wanted, else Invalid.
template <typename T>
[[nodiscard]] PropertyResult applied(const std::optional<T>& value) {
    return value ? PropertyResult::Applied : PropertyResult::Invalid;
}

// The node as the loader's class; null when a game loader made a node of another kind
// (its properties are then reported as invalid).
template <typename T>
[[nodiscard]] T* as(Node& node) {
    return dynamic_cast<T*>(&node);
}

// The index of `text` in `names`, or nullopt.
template <std::size_t N>
[[nodiscard]] std::optional<std::size_t> choice(const Value& value,
                                                const std::string_view (&names)[N]) {
    if (value.type() != Value::Type::String) return std::nullopt;
    const std::string text = value.asString();
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) return i;
    return std::nullopt;
}

// A label's size when its file gives none.
inline constexpr float kDefaultFontSize = 24;

// The text property `name`, empty when missing or not text.
[[nodiscard]] inline std::string textOf(const NodeProperties& properties, std::string_view name) {
    const Value* value = properties.find(name);
    return value ? propertyText(*value).value_or(std::string()) : std::string();
}

}  // namespace engine::loader_support
