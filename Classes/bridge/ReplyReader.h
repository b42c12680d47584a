#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

// Reads the replies of the Java side: one JSON object whose "calling_method_params" object
// carries the payload. A text that does not parse logs "GetParseError ..." once. Members are
// read without trusting their types: a wrongly typed integer reads 0, a wrongly typed text
// reads empty. The reader owns the parsed tree; returned pointers live as long as it does.
class ReplyReader {
public:
    static constexpr const char* kParamsKey = "calling_method_params";

    explicit ReplyReader(const std::string& text);

    [[nodiscard]] bool parsed() const { return m_parsed; }
    // The object member `key` of the parameters object, or null when the reply lacks it.
    [[nodiscard]] const rapidjson::Value* paramsObject(const char* key) const;
    // The array member `key` of the parameters object, or null when the reply lacks it.
    [[nodiscard]] const rapidjson::Value* paramsArray(const char* key) const;

    [[nodiscard]] static std::string stringMember(const rapidjson::Value& object, const char* key);
    [[nodiscard]] static std::int32_t intMember(const rapidjson::Value& object, const char* key);
    // A text member holding a whole number from 1 to 2^31 - 1 (as the game's own numbers are
    // sent: "17"), or 0 when it is missing or holds anything else.
    [[nodiscard]] static std::int32_t numberTextMember(const rapidjson::Value& object, const char* key);
    [[nodiscard]] static bool hasMember(const rapidjson::Value& object, const char* key);

private:
    [[nodiscard]] const rapidjson::Value* paramsMember(const char* key) const;

    rapidjson::Document m_document;
    bool m_parsed = false;
};
