#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Value.h"
#include "toolkit/Json.h"

// What the inspector's printers share: the engine's values as JSON and reading the file to print.
namespace lab {

// dict -> object (keys in the dict's sorted order), array -> array, numbers -> number,
// text -> string, bool -> bool.
[[nodiscard]] toolkit::Json jsonOf(const engine::Value& value);

// The whole file; nullopt with `error` set ("file not found: …", "… is not a file", …).
[[nodiscard]] std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& error);

}  // namespace lab
