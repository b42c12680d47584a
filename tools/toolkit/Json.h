#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The tools' one way to print JSON: build a Json value, then writeJson() it. Objects keep
// their members in the order they were set, so an output's key order is the order of the
// code that builds it. Numbers print as the kind they were made from: integers as integers,
// doubles in their shortest exact form (30.0, 0.35), and the formats below where an output
// fixes one.
namespace toolkit {

class Json {
public:
    struct Member;
    using Array = std::vector<Json>;
    using Object = std::vector<Member>;

    // The constructors are defined below Member, which the value's storage needs whole.
    Json();  // null
    Json(std::nullptr_t);
    Json(bool value);
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>)
    Json(Integer value);
    // JSON has no infinities or NaN: they print as null.
    Json(double value);
    // Floats in their shortest form (0.3, not 0.30000001192092898).
    Json(float value);
    // Bytes that are not valid UTF-8 print as U+FFFD, so the output stays valid JSON.
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);

    // `value` rounded to `decimals` places, printed in its shortest form (12.35, 30.0).
    [[nodiscard]] static Json rounded(double value, int decimals);
    // `value` with exactly `decimals` places, as printf's "%.*f" gives it (0.500).
    [[nodiscard]] static Json fixed(double value, int decimals);

    [[nodiscard]] static Json array(std::initializer_list<Json> elements = {});
    [[nodiscard]] static Json object(std::initializer_list<Member> members = {});
    // An array of every element of `range`, each made a Json.
    template <typename Range>
    [[nodiscard]] static Json arrayOf(const Range& range);

    // Appends a member to an object (a null becomes an empty object first); keys are not
    // checked for repeats, each builder sets a key once. Returns *this for chaining.
    Json& set(std::string key, Json value);
    // Appends an element to an array (a null becomes an empty array first).
    Json& push(Json value);

    [[nodiscard]] bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
    // The members of an object, the elements of an array; empty for other kinds.
    [[nodiscard]] const Object& members() const;
    [[nodiscard]] const Array& elements() const;

private:
    struct Fixed {
        double value;
        int decimals;
    };
    using Data = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, Fixed, std::string, Array,
                              Object>;
    Data m_data;

    friend class JsonPrinter;
};

struct Json::Member {
    std::string key;
    Json value;
};

inline Json::Json() = default;
inline Json::Json(std::nullptr_t) {}
inline Json::Json(bool value) : m_data(value) {}
template <std::integral Integer>
    requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>)
Json::Json(Integer value) {
    if constexpr (std::signed_integral<Integer>) {
        m_data = static_cast<std::int64_t>(value);
    } else {
        m_data = static_cast<std::uint64_t>(value);
    }
}
inline Json::Json(double value) : m_data(value) {}
inline Json::Json(const char* text) : m_data(std::string(text)) {}
inline Json::Json(std::string_view text) : m_data(std::string(text)) {}
inline Json::Json(std::string text) : m_data(std::move(text)) {}

template <typename Range>
Json Json::arrayOf(const Range& range) {
    Json out = array();
    for (const auto& element : range) out.push(Json(element));
    return out;
}

// Compact JSON text (no spaces, no newline at the end).
[[nodiscard]] std::string writeJson(const Json& value);

// `text` with every byte that is not part of valid UTF-8 replaced by U+FFFD.
[[nodiscard]] std::string validUtf8(std::string_view text);

}  // namespace toolkit
