#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Value.h"

namespace engine {

// A key given twice in one <dict>: the later value holds.
struct PlistDuplicateKey {
    std::string dict;  // the keys leading to that dict, joined by '/'; empty for the root
    std::string key;
    int firstLine = 0;
    int line = 0;
};

struct PlistReadResult {
    std::optional<Value> value;  // empty when reading failed
    std::string error;           // why, with the line; empty on success
    std::vector<PlistDuplicateKey> duplicates;  // each also logged as a warning
};

// Reads an Apple XML property list as plist editors write it: dict -> Map, array -> Vector,
// string -> String, integer -> Int, real -> Float, true/false -> Bool; date and data are kept
// as String (data without its line breaks). Unknown value elements are logged and skipped;
// structural damage (bad XML, a key without a value, a bad number, nesting deeper than
// kMaxPlistDepth) fails the whole read. Binary plists are refused.
inline constexpr int kMaxPlistDepth = 256;
[[nodiscard]] PlistReadResult readPropertyList(std::string_view xml);

// Finds `name` through FileUtils and reads it. Errors: "file not found: NAME", or
// "NAME: <reason>".
[[nodiscard]] PlistReadResult readPropertyListFile(std::string_view name);

}  // namespace engine
