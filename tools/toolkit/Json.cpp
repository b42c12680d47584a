/*
 * Builds JSON values as a tree of variants and turns them into text through RapidJSON. Callers
 * fill a value with the factories, set() and push(); writeJson() then hands it to JsonPrinter,
 * which walks the tree recursively. Strings are repaired to valid UTF-8 while printing, not while
 * building, so a stored value keeps its original bytes.
 */
#include "toolkit/Json.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Utf8.h"

namespace toolkit {

namespace {

// members() and elements() return references, so the empty results for other kinds need storage
// that outlives the call.
const Json::Object kNoMembers;
const Json::Array kNoElements;

}  // namespace

// to_chars gives the shortest digits that read back as the same float, and parsing those as a
// double keeps them: 0.3f becomes "0.3", then 0.3. The std::string supplies the ending zero that
// strtod needs and to_chars does not write.
Json::Json(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    m_data = std::strtod(std::string(text, end).c_str(), nullptr);
}

// For 12.346 and 2 decimals: scale 100, 1234.6 rounds to 1235, giving 12.35. Halves round away
// from zero.
Json Json::rounded(double value, int decimals) {
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) scale *= 10.0;
    return Json(std::round(value * scale) / scale);
}

// The number is stored unrounded with its decimals; formatting waits until printing.
Json Json::fixed(double value, int decimals) {
    Json out;
    out.m_data = Fixed{value, decimals};
    return out;
}

Json Json::array(std::initializer_list<Json> elements) {
    Json out;
    out.m_data = Array(elements);
    return out;
}

Json Json::object(std::initializer_list<Member> members) {
    Json out;
    out.m_data = Object(members);
    return out;
}

Json& Json::set(std::string key, Json value) {
    if (isNull()) m_data = Object();
    // On a value that is neither null nor an object, std::get throws std::bad_variant_access.
    std::get<Object>(m_data).push_back({std::move(key), std::move(value)});
    return *this;
}

Json& Json::push(Json value) {
    if (isNull()) m_data = Array();
    std::get<Array>(m_data).push_back(std::move(value));
    return *this;
}

const Json::Object& Json::members() const {
    const auto* object = std::get_if<Object>(&m_data);
    return object ? *object : kNoMembers;
}

const Json::Array& Json::elements() const {
    const auto* array = std::get_if<Array>(&m_data);
    return array ? *array : kNoElements;
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const engine::utf8::Sequence sequence = engine::utf8::decode(text, i);
        if (sequence.wellFormed) {
            out.append(text.substr(i, sequence.length));
            i += sequence.length;
        } else {
            out += "\xEF\xBF\xBD";
            // Moves one byte only, so valid text right after a bad byte is kept.
            ++i;
        }
    }
    return out;
}

// Walks a value into RapidJSON's writer, which gives every number and string its text.
class JsonPrinter {
public:
    explicit JsonPrinter(rapidjson::StringBuffer& buffer) : m_out(buffer) {}

    // The stored kind selects the put() overload. Arrays and objects call back into print(), so
    // call depth follows nesting depth.
    void print(const Json& value) { std::visit([this](const auto& data) { put(data); }, value.m_data); }

private:
    using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
    Writer m_out;

    void put(std::monostate) { m_out.Null(); }
    void put(bool value) { m_out.Bool(value); }
    void put(std::int64_t value) { m_out.Int64(value); }
    void put(std::uint64_t value) { m_out.Uint64(value); }
    void put(double value) {
        if (std::isfinite(value)) {
            m_out.Double(value);
        } else {
            m_out.Null();
        }
    }
    void put(const Json::Fixed& number) {
        if (!std::isfinite(number.value)) {
            m_out.Null();
            return;
        }
        char text[400];
        const int length = std::snprintf(text, sizeof text, "%.*f", number.decimals, number.value);
        // RawValue copies the text as it is, keeping the trailing zeros of 0.500 that Double would
        // drop.
        m_out.RawValue(text, static_cast<std::size_t>(length), rapidjson::kNumberType);
    }
    void put(const std::string& text) { string(text); }
    void put(const Json::Array& array) {
        m_out.StartArray();
        for (const Json& element : array) print(element);
        m_out.EndArray();
    }
    void put(const Json::Object& object) {
        m_out.StartObject();
        for (const Json::Member& member : object) {
            string(member.key);
            print(member.value);
        }
        m_out.EndObject();
    }
    void string(const std::string& text) {
        const std::string clean = validUtf8(text);
        m_out.String(clean.data(), static_cast<rapidjson::SizeType>(clean.size()));
    }
};

std::string writeJson(const Json& value) {
    rapidjson::StringBuffer buffer;
    JsonPrinter(buffer).print(value);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace toolkit
