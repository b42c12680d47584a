/*
 * Reads an environment variable at the first call and keeps that answer for the whole run.
 */
#include "engine/InlineAsync.h"

#include <cstdlib>
#include <string_view>

namespace engine {

bool asyncRunsInline() {
    static const bool inlineAsync = [] {
        const char* value = std::getenv("ENGINE_INLINE_ASYNC");
        return value && std::string_view(value) == "1";
    }();
    return inlineAsync;
}

}  // namespace engine
