#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

#include "engine/Value.h"

// JSON helpers shared by the readers of our own JSON formats. Not part of the public API.
namespace engine::json_text {

// Parses `text` into `document`: UTF-8 checked, comments and trailing commas allowed (the
// files are written by hand), without recursion (any nesting depth is safe). Returns the
// error with its line, or empty text.
[[nodiscard]] std::string parse(rapidjson::Document& document, std::string_view text);

// Checks that `root` is an object whose "format" is `format` and whose "version" is a whole
// number from 1 to `maxVersion`. Returns the error or empty text.
[[nodiscard]] std::string checkHeader(const rapidjson::Value& root, std::string_view format,
                                      int maxVersion);

// A JSON value as a Value tree. Deeper than `maxDepth` levels of arrays and objects gives
// false (and a partial tree).
bool toValue(const rapidjson::Value& json, Value& out, int maxDepth = 16);

[[nodiscard]] std::string_view text(const rapidjson::Value& json);
[[nodiscard]] const char* typeName(const rapidjson::Value& json);

// The member `name` of an object, or null.
[[nodiscard]] const rapidjson::Value* member(const rapidjson::Value& object, std::string_view name);

}  // namespace engine::json_text
