/*
 * Logs that a member was bound to the wrong kind of node, naming the source file without its
 * directories.
 */
#include "engine/MemberBinding.h"

#include <string>

#include "engine/Log.h"

namespace engine {

void logWrongMemberKind(std::string_view member, const char* sourceFile, const char* function) {
    std::string_view file = sourceFile ? sourceFile : "?";
    if (auto slash = file.find_last_of('/'); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    // The views may lack a terminator, so their lengths are passed along.
    log::error("assertion failed: member \"%.*s\" has the wrong kind of node (%.*s, %s)",
               int(member.size()), member.data(), int(file.size()), file.data(),
               function ? function : "?");
}

}  // namespace engine
