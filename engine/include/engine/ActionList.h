#pragma once

#include <concepts>
#include <vector>

#include "engine/Action.h"

namespace engine {

// The parts of a sequence or a spawn, in order.
using ActionList = std::vector<RefPtr<FiniteTimeAction>>;

template <typename T>
struct IsFiniteActionHandle : std::false_type {};
template <typename T>
struct IsFiniteActionHandle<RefPtr<T>>
    : std::bool_constant<std::derived_from<T, FiniteTimeAction>> {};

// A RefPtr to a FiniteTimeAction or any class derived from it.
template <typename T>
concept FiniteActionHandle = IsFiniteActionHandle<std::remove_cvref_t<T>>::value;

template <FiniteActionHandle... Handles>
[[nodiscard]] ActionList makeActionList(Handles&&... actions) {
    ActionList list;
    list.reserve(sizeof...(actions));
    (list.emplace_back(std::forward<Handles>(actions)), ...);
    return list;
}

}  // namespace engine
