#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value, std::less<>>;
using ValueVector = std::vector<Value>;

// A loosely typed value tree, as property lists and similar files hold it. Reads never fail:
// asking for the wrong type gives that type's empty or zero value, so callers can read
// "missing key = 0" without checks. Copies are deep.
class Value {
public:
    enum class Type { Null, Bool, Int, Float, String, Vector, Map };

    Value() = default;
    Value(bool value);
    Value(int value);
    Value(std::int64_t value);
    Value(double value);
    Value(const char* text);
    Value(std::string text);
    Value(ValueVector vector);
    Value(ValueMap map);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    [[nodiscard]] Type type() const { return static_cast<Type>(m_data.index()); }
    [[nodiscard]] bool isNull() const { return type() == Type::Null; }

    // Int, Float and Bool convert among themselves (floats truncate toward zero, clamped to
    // the int range). A String that holds a whole decimal number (surrounding blanks
    // allowed, "0x" hex too) reads as that number; a String holding a real number
    // truncates. Anything else reads 0.
    [[nodiscard]] int asInt() const;
    [[nodiscard]] std::int64_t asInt64() const;
    [[nodiscard]] double asDouble() const;
    [[nodiscard]] float asFloat() const { return static_cast<float>(asDouble()); }
    // Non-zero numbers are true; a String is true when it is "true" or "yes" (any case) or
    // a non-zero number.
    [[nodiscard]] bool asBool() const;
    // Numbers as decimal text (shortest exact form for reals), booleans as "true"/"false";
    // Null, Vector and Map give empty text.
    [[nodiscard]] std::string asString() const;

    // The contents of a Vector or Map; an empty static container for other types. The
    // reference lives as long as this value is neither changed nor destroyed.
    [[nodiscard]] const ValueVector& asVector() const;
    [[nodiscard]] const ValueMap& asMap() const;

    // A Map's entry for `key`, or a static Null when the key is missing or this is no Map.
    [[nodiscard]] const Value& operator[](std::string_view key) const;
    [[nodiscard]] bool contains(std::string_view key) const;
    // A Vector's element, or a static Null when out of range or this is no Vector.
    [[nodiscard]] const Value& at(std::size_t index) const;
    // Elements of a Vector or entries of a Map; 0 for other types.
    [[nodiscard]] std::size_t size() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    using Data = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                              std::unique_ptr<ValueVector>, std::unique_ptr<ValueMap>>;
    Data m_data;
};

}  // namespace engine
