#pragma once

#include <map>
#include <string_view>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {

// Writes the assertion line of a member whose node has the wrong kind to the error log:
// the member's name, the source file's name and the function.
void logWrongMemberKind(std::string_view member, const char* sourceFile, const char* function);

// Binds an interface file's member to a field when the node is a T. A node of another kind
// (or none) leaves the field empty and writes the assertion line. Returns whether the field
// got the node. Pass __FILE__ and __func__, or use FRUIT_BIND_MEMBER.
template <typename T>
bool bindMember(Node* node, RefPtr<T>& field, std::string_view member, const char* sourceFile,
                const char* function) {
    T* typed = dynamic_cast<T*>(node);
    field = RefPtr<T>(typed);
    if (!typed) logWrongMemberKind(member, sourceFile, function);
    return typed != nullptr;
}

// The same for a field that does not hold a reference (the scene graph keeps the node).
template <typename T>
bool bindMember(Node* node, T*& field, std::string_view member, const char* sourceFile,
                const char* function) {
    field = dynamic_cast<T*>(node);
    if (!field) logWrongMemberKind(member, sourceFile, function);
    return field != nullptr;
}

// A numbered member's number ("n_AimSp3" is 3 of "n_AimSp"): the digit when `member` is
// `prefix` followed by one digit from 1 to `last`, else 0.
[[nodiscard]] inline int numberedMember(std::string_view member, std::string_view prefix, int last) {
    if (member.size() != prefix.size() + 1 || !member.starts_with(prefix)) return 0;
    const int number = member.back() - '0';
    return number >= 1 && number <= last ? number : 0;
}

// The node bound to numbered member `number` (a key of `members`), or null.
template <typename T>
[[nodiscard]] T* numberedNode(const std::map<int, RefPtr<T>>& members, int number) {
    const auto found = members.find(number);
    return found == members.end() ? nullptr : found->second.get();
}

}  // namespace engine

#define FRUIT_BIND_MEMBER(node, field, member) \
    ::engine::bindMember((node), (field), (member), __FILE__, __func__)
