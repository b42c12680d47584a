/*
 * Converts engine values to JSON, recursing into lists and dictionaries, and reads whole files for
 * the inspector's printers.
 */
#include "JsonOutput.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace lab {

toolkit::Json jsonOf(const engine::Value& value) {
    using Type = engine::Value::Type;
    using toolkit::Json;
    // Without a default label compilers can warn about a Type that has no case; the return after
    // the switch covers a value outside the enumerators.
    switch (value.type()) {
        case Type::Null:
            return Json();
        case Type::Bool:
            return value.asBool();
        case Type::Int:
            return value.asInt64();
        case Type::Float:
            return value.asDouble();
        case Type::String:
            return value.asString();
        case Type::Vector: {
            Json out = Json::array();
            for (const engine::Value& element : value.asVector()) out.push(jsonOf(element));
            return out;
        }
        case Type::Map: {
            Json out = Json::object();
            for (const auto& [key, element] : value.asMap()) out.set(key, jsonOf(element));
            return out;
        }
    }
    return Json();
}

std::optional<std::string> readWholeFile(const fs::path& file, std::string& error) {
    std::error_code ec;
    // These overloads report through ec and do not throw. A folder gives "is not a file", and a
    // path whose status cannot be read ends as "file not found".
    if (!fs::is_regular_file(file, ec)) {
        error = fs::exists(file, ec) ? file.string() + ": is not a file" : "file not found: " + file.string();
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open would otherwise pass for an empty one; a file that is really empty
    // returns empty text.
    if (!in.is_open() || in.bad()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return text;
}

}  // namespace lab
