/*
 * Turns JSON text into a rapidjson document and gives readers small typed views of it. A reader
 * calls parse first, then checkHeader on the root, and picks fields with member, text and toValue.
 * Errors come back as strings, where empty means success. Pointers from member and views from text
 * refer into the document, so they must not outlive it.
 */
#include "JsonText.h"

#include <rapidjson/error/en.h>

#include "ReaderText.h"

namespace engine::json_text {

namespace {

// The iterative parser keeps its nesting state off the call stack. Code that walks the tree by
// recursion afterwards, such as toValue, still needs a depth limit of its own.
constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
    rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;

}  // namespace

std::string parse(rapidjson::Document& document, std::string_view text) {
    // Blank text is answered before the parser runs, so this error carries no line number.
    if (reader_text::trim(text).empty()) return "empty file";
    document.Parse<kParseFlags>(text.data(), text.size());
    if (!document.HasParseError()) return {};
    const auto offset = static_cast<std::ptrdiff_t>(document.GetErrorOffset());
    return "line " + std::to_string(reader_text::lineAt(text, offset)) + ": " +
           rapidjson::GetParseError_En(document.GetParseError());
}

std::string checkHeader(const rapidjson::Value& root, std::string_view format, int maxVersion) {
    if (!root.IsObject()) return "the file is not a JSON object";
    const rapidjson::Value* name = member(root, "format");
    if (!name || !name->IsString() || text(*name) != format)
        return "not a \"" + std::string(format) + "\" file (its \"format\" member says otherwise)";
    const rapidjson::Value* version = member(root, "version");
    // IsInt looks at how the number was written: 1 passes, while 1.0 is a double and is refused,
    // as is a number too large for int.
    if (!version || !version->IsInt() || version->GetInt() < 1)
        return "\"version\" must be a whole number from 1";
    if (version->GetInt() > maxVersion)
        return "version " + std::to_string(version->GetInt()) + " is newer than this reader (" +
               std::to_string(maxVersion) + ")";
    return {};
}

// maxDepth is the number of container levels still allowed. With 16, the sixteenth nested array is
// entered with 1 left and may hold plain values, but a container inside it gets 0 and fails. A
// container reaches `out` only after everything in it has converted.
bool toValue(const rapidjson::Value& json, Value& out, int maxDepth) {
    switch (json.GetType()) {
        case rapidjson::kNullType:
            out = Value();
            return true;
        case rapidjson::kFalseType:
            out = Value(false);
            return true;
        case rapidjson::kTrueType:
            out = Value(true);
            return true;
        case rapidjson::kStringType:
            out = Value(std::string(text(json)));
            return true;
        case rapidjson::kNumberType:
            // Whole numbers that fit 64 signed bits stay exact. Fractions, and integers above that
            // range, become doubles.
            if (json.IsInt64()) {
                out = Value(json.GetInt64());
            } else {
                out = Value(json.GetDouble());
            }
            return true;
        case rapidjson::kArrayType: {
            if (maxDepth <= 0) return false;
            ValueVector vector;
            vector.reserve(json.Size());
            for (const rapidjson::Value& element : json.GetArray()) {
                if (!toValue(element, vector.emplace_back(), maxDepth - 1)) return false;
            }
            out = Value(std::move(vector));
            return true;
        }
        case rapidjson::kObjectType: {
            if (maxDepth <= 0) return false;
            ValueMap map;
            for (const auto& entry : json.GetObject()) {
                Value value;
                if (!toValue(entry.value, value, maxDepth - 1)) return false;
                // When a name occurs twice the last one wins here, whereas member returns the
                // first.
                map.insert_or_assign(std::string(text(entry.name)), std::move(value));
            }
            out = Value(std::move(map));
            return true;
        }
    }
    return false;
}

std::string_view text(const rapidjson::Value& json) {
    // A non-string gives the same empty view as "", so callers that must tell them apart check
    // IsString first.
    if (!json.IsString()) return {};
    return {json.GetString(), json.GetStringLength()};
}

const char* typeName(const rapidjson::Value& json) {
    switch (json.GetType()) {
        case rapidjson::kNullType:
            return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType:
            return "a boolean";
        case rapidjson::kObjectType:
            return "an object";
        case rapidjson::kArrayType:
            return "an array";
        case rapidjson::kStringType:
            return "a text";
        case rapidjson::kNumberType:
            return "a number";
    }
    return "?";
}

const rapidjson::Value* member(const rapidjson::Value& object, std::string_view name) {
    if (!object.IsObject()) return nullptr;
    // StringRef wraps the name with its length and no copy, so `name` needs no terminating zero.
    const auto found =
        object.FindMember(rapidjson::Value(rapidjson::StringRef(name.data(), name.size())));
    return found == object.MemberEnd() ? nullptr : &found->value;
}

}  // namespace engine::json_text
