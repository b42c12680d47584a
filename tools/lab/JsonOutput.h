#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Value.h"

// What the inspector's printers share: writing JSON and reading the file to print.
namespace lab {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// `text` with every byte that is not part of valid UTF-8 replaced by U+FFFD, so the output
// stays valid JSON whatever the file held.
[[nodiscard]] std::string validUtf8(std::string_view text);
void writeString(JsonWriter& writer, std::string_view text);
// JSON has no infinities or NaN: they print as null.
void writeNumber(JsonWriter& writer, double value);
// Floats in their shortest form (0.3, not 0.30000001192092898).
void writeNumber(JsonWriter& writer, float value);
// dict -> object, array -> array, numbers -> number, text -> string, bool -> bool.
void writeValue(JsonWriter& writer, const engine::Value& value);
[[nodiscard]] std::string finishJson(const rapidjson::StringBuffer& buffer);

// The whole file; nullopt with `error` set ("file not found: …", "… is not a file", …).
[[nodiscard]] std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& error);

}  // namespace lab
