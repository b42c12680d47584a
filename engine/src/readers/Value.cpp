/*
 * Holds one dynamically typed value and converts it on request; a type that does not fit yields
 * zero, false, empty text or a shared empty object. Numbers asked of text go through the parsing
 * helpers below, which trim first and fall back to zero. Lookups by key or index build on asMap
 * and asVector, so calls can chain through absent entries. Lists and maps sit behind unique
 * pointers, which is why copying and comparing treat them apart.
 */
#include "engine/Value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "ReaderText.h"

namespace engine {

using reader_text::parseInteger;
using reader_text::parseReal;
using reader_text::trim;

namespace {

// Fallbacks for the accessors that return references: they outlive the call, which a local empty
// object would not.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const Value kNull;

// Casting a double outside the int64 range, or NaN, is undefined behaviour, so those cases are
// settled before the cast. A fraction is cut toward zero: -2.7 gives -2.
std::int64_t clampToInt64(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775807.0;  // 2^63, the first double out of range
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    // Strictly less, because -2^63 itself fits in an int64.
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int64_t textAsInt64(std::string_view text) {
    text = trim(text);
    // The integer parse comes first to keep every digit: 9007199254740993 read as a double would
    // become 9007199254740992.
    if (const auto integer = parseInteger(text)) return *integer;
    if (const auto real = parseReal(text); real && std::isfinite(*real)) return clampToInt64(*real);
    return 0;
}

double textAsDouble(std::string_view text) {
    text = trim(text);
    if (const auto real = parseReal(text); real && std::isfinite(*real)) return *real;
    if (const auto integer = parseInteger(text)) return static_cast<double>(*integer);
    return 0;
}

// Folds ASCII capitals in the first argument only, so the second must already be lower case.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char ca = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (ca != b[i]) return false;
    }
    return true;
}

}  // namespace

Value::Value(bool value) : m_data(value) {}
// Without this overload an int argument would be ambiguous between bool, int64 and double.
Value::Value(int value) : m_data(static_cast<std::int64_t>(value)) {}
Value::Value(std::int64_t value) : m_data(value) {}
Value::Value(double value) : m_data(value) {}
// A string literal would otherwise convert to bool. A null pointer becomes empty text, not a Null
// value.
Value::Value(const char* text) : m_data(std::string(text ? text : "")) {}
Value::Value(std::string text) : m_data(std::move(text)) {}
Value::Value(ValueVector vector) : m_data(std::make_unique<ValueVector>(std::move(vector))) {}
Value::Value(ValueMap map) : m_data(std::make_unique<ValueMap>(std::move(map))) {}

Value::Value(const Value& other) {
    *this = other;
}
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

// Lists and maps are copied in depth, since a unique pointer cannot be copied; the two values then
// share no elements.
Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    switch (other.type()) {
        case Type::Vector:
            m_data = std::make_unique<ValueVector>(other.asVector());
            break;
        case Type::Map:
            m_data = std::make_unique<ValueMap>(other.asMap());
            break;
        case Type::Null:
            m_data = std::monostate{};
            break;
        case Type::Bool:
            m_data = std::get<bool>(other.m_data);
            break;
        case Type::Int:
            m_data = std::get<std::int64_t>(other.m_data);
            break;
        case Type::Float:
            m_data = std::get<double>(other.m_data);
            break;
        case Type::String:
            m_data = std::get<std::string>(other.m_data);
            break;
    }
    return *this;
}

std::int64_t Value::asInt64() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(m_data) ? 1 : 0;
        case Type::Int:
            return std::get<std::int64_t>(m_data);
        case Type::Float:
            return clampToInt64(std::get<double>(m_data));
        case Type::String:
            return textAsInt64(std::get<std::string>(m_data));
        default:
            return 0;
    }
}

// Narrows by clamping rather than wrapping: with a 32-bit int, 3000000000 gives 2147483647.
int Value::asInt() const {
    const std::int64_t value = asInt64();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double Value::asDouble() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(m_data) ? 1.0 : 0.0;
        case Type::Int:
            // Integers beyond 2^53 in magnitude may round here.
            return static_cast<double>(std::get<std::int64_t>(m_data));
        case Type::Float:
            return std::get<double>(m_data);
        case Type::String:
            return textAsDouble(std::get<std::string>(m_data));
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(m_data);
        case Type::Int:
            return std::get<std::int64_t>(m_data) != 0;
        case Type::Float:
            return std::get<double>(m_data) != 0.0;
        case Type::String: {
            const std::string_view text = trim(std::get<std::string>(m_data));
            if (equalsIgnoringCase(text, "true") || equalsIgnoringCase(text, "yes")) return true;
            // Any other text counts as true only if it reads as a finite nonzero number, so empty
            // or unreadable text is false.
            return textAsDouble(text) != 0.0;
        }
        default:
            return false;
    }
}

std::string Value::asString() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(m_data) ? "true" : "false";
        case Type::Int:
            return std::to_string(std::get<std::int64_t>(m_data));
        case Type::Float: {
            char buffer[64];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double (1.0 gives "1"), which fits well within 64 characters. It adds no terminator,
            // so result.ptr marks the end.
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(m_data));
            return std::string(buffer, result.ptr);
        }
        case Type::String:
            return std::get<std::string>(m_data);
        default:
            return {};
    }
}

const ValueVector& Value::asVector() const {
    if (type() != Type::Vector) return kEmptyVector;
    return *std::get<std::unique_ptr<ValueVector>>(m_data);
}

const ValueMap& Value::asMap() const {
    if (type() != Type::Map) return kEmptyMap;
    return *std::get<std::unique_ptr<ValueMap>>(m_data);
}

// A missing key and a value that is not a map both give the shared null; contains tells a stored
// null from an absent key.
const Value& Value::operator[](std::string_view key) const {
    const ValueMap& map = asMap();
    const auto found = map.find(key);
    return found == map.end() ? kNull : found->second;
}

bool Value::contains(std::string_view key) const {
    return asMap().find(key) != asMap().end();
}

const Value& Value::at(std::size_t index) const {
    const ValueVector& vector = asVector();
    return index < vector.size() ? vector[index] : kNull;
}

std::size_t Value::size() const {
    if (type() == Type::Vector) return asVector().size();
    if (type() == Type::Map) return asMap().size();
    return 0;
}

// Types must match first, so Int 1 and Float 1.0 differ. Lists and maps are compared by content,
// as comparing the stored variants would compare pointer addresses.
bool operator==(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Value::Type::Vector:
            return a.asVector() == b.asVector();
        case Value::Type::Map:
            return a.asMap() == b.asMap();
        default:
            return a.m_data == b.m_data;
    }
}

}  // namespace engine
