/*
 * Helpers for binding nodes to the members of a class. One reads the number out of member names
 * such as star3; the others log a member that is missing or holds the wrong kind of node, with
 * type names made readable. Logging is all they do about such a member.
 */
#include "engine/MemberBinding.h"

#include <charconv>
#include <string>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>

#include <cstdlib>
#endif

#include "engine/Log.h"

namespace engine {

namespace {

// Cuts at the last slash of either kind; a path without one is returned whole.
std::string_view baseName(std::string_view path) {
    if (const auto slash = path.find_last_of("/\\"); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    return path;
}

}  // namespace

// Returns the number after the prefix if it lies from 1 to last, else 0. With prefix star and last
// 5, star3 gives 3, while star, star6 and star12 give 0.
int numberedMember(std::string_view member, std::string_view prefix, int last) {
    if (!member.starts_with(prefix)) return 0;
    const std::string_view digits = member.substr(prefix.size());
    // No more digits than last has are accepted: with last 5, 03 is refused for its length, but
    // with last 12 it gives 3.
    if (digits.empty() || digits.size() > std::to_string(last).size()) return 0;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Parsing stops at the first character that is no digit, so the end is compared to refuse text
    // such as 2a.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return number >= 1 && number <= last ? number : 0;
}

std::string nodeKindName(const std::type_info& type) {
    std::string name = type.name();
#if __has_include(<cxxabi.h>)
    int status = 0;
    // The result is allocated with malloc and must be released with free. If it is null, the raw
    // type name stays.
    if (char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status)) {
        if (status == 0) name = demangled;
        std::free(demangled);
    }
#endif
    constexpr std::string_view kEngine = "engine::";
    // Only the leading namespace goes: engine::ui::Button becomes ui::Button.
    if (name.starts_with(kEngine)) name.erase(0, kEngine.size());
    return name;
}

void logWrongMemberKind(std::string_view file, std::string_view member,
                        const std::type_info& expected, const Node* node, const CallSite& where) {
    // Node is polymorphic, so typeid gives the object's actual class; a null node must not be
    // dereferenced here.
    const std::string found = node ? nodeKindName(typeid(*node)) : std::string("nothing");
    const std::string wanted = nodeKindName(expected);
    const std::string_view source = baseName(where.file ? where.file : "?");
    const char* function = where.function ? where.function : "?";
    // A string_view need not end in a null character, so each is printed with its length.
    log::error(
        "assertion failed: member \"%.*s\" of %.*s has the wrong kind of node: %s, expected %s "
        "(left empty; %.*s:%u, %s)",
        int(member.size()), member.data(), int(file.size()), file.data(), found.c_str(),
        wanted.c_str(), int(source.size()), source.data(), where.line, function);
}

void logMissingMember(std::string_view file, std::string_view member,
                      const std::type_info& expected, std::string_view consequence) {
    const std::string wanted = nodeKindName(expected);
    log::error("%.*s: the member %.*s (kind %s) is missing or of another kind; %.*s",
               int(file.size()), file.data(), int(member.size()), member.data(), wanted.c_str(),
               int(consequence.size()), consequence.data());
}

}  // namespace engine
