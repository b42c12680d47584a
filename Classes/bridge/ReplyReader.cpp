/*
 * Turns one reply text into a rapidjson tree owned by the reader and looks members up in it,
 * checking the type before each read. The two params lookups share paramsMember, which needs a
 * successful parse, an object at the root and an object under the parameters key. Callers then
 * hand the value they got to the static readers, which answer with an empty text or 0 when the
 * member does not fit.
 */
#include "bridge/ReplyReader.h"

#include <rapidjson/error/en.h>

#include <charconv>

#include "engine/Log.h"

ReplyReader::ReplyReader(const std::string& text) {
    // Iterative: a deeply nested reply must not exhaust the stack.
    m_document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    m_parsed = !m_document.HasParseError();
    if (!m_parsed) {
        engine::log::warning("GetParseError %s", rapidjson::GetParseError_En(m_document.GetParseError()));
    }
}

const rapidjson::Value* ReplyReader::paramsMember(const char* key) const {
    if (!m_parsed || !m_document.IsObject()) return nullptr;
    auto params = m_document.FindMember(kParamsKey);
    if (params == m_document.MemberEnd() || !params->value.IsObject()) return nullptr;
    auto member = params->value.FindMember(key);
    if (member == params->value.MemberEnd()) return nullptr;
    return &member->value;
}

const rapidjson::Value* ReplyReader::paramsObject(const char* key) const {
    const rapidjson::Value* member = paramsMember(key);
    return member && member->IsObject() ? member : nullptr;
}

const rapidjson::Value* ReplyReader::paramsArray(const char* key) const {
    const rapidjson::Value* member = paramsMember(key);
    return member && member->IsArray() ? member : nullptr;
}

std::string ReplyReader::stringMember(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return {};
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return {};
    // The length is passed along so that a text with an embedded zero character is kept whole.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

std::int32_t ReplyReader::intMember(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return 0;
    auto member = object.FindMember(key);
    // IsInt accepts only whole numbers within 32 bits, so 5000000000, 1.5 and the text "1" all
    // read 0, just like a missing member; hasMember can tell a missing one apart.
    if (member == object.MemberEnd() || !member->value.IsInt()) return 0;
    return member->value.GetInt();
}

std::int32_t ReplyReader::numberTextMember(const rapidjson::Value& object, const char* key) {
    const std::string text = stringMember(object, key);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be the number: "17" gives 17, while "17a" stops before its end, "+17"
    // and " 17" do not start with a digit and "2147483648" does not fit, so these give 0.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 1) return 0;
    return number;
}

bool ReplyReader::hasMember(const rapidjson::Value& object, const char* key) {
    return object.IsObject() && object.FindMember(key) != object.MemberEnd();
}
