/*
 * Pins down how an engine `Value` holding null, a bool, a number, text, a vector or a map reads
 * back through its accessors. One table of rows feeds a parameterized test that checks four
 * conversions per row, so a new conversion case is a new row. The separate tests cover what a row
 * can't express: NaN, lookups that miss, and copying, moving and comparing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

struct ConversionRow {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* label;
    Value value;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConversionRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const ConversionRow& row, std::ostream* os) {
    *os << row.label;
}

class ValueConversion : public testing::TestWithParam<ConversionRow> {};

TEST_P(ValueConversion, ReadsAsEveryType) {
    const ConversionRow& row = GetParam();
    EXPECT_EQ(row.value.asInt(), row.asInt);
    EXPECT_DOUBLE_EQ(row.value.asDouble(), row.asDouble);
    EXPECT_EQ(row.value.asBool(), row.asBool);
    EXPECT_EQ(row.value.asString(), row.asString);
}

// Integers outside the int range clamp to these bounds. 1 << 40 reads as kIntMax, where keeping
// just its low 32 bits would give 0.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Reals are cut toward zero, so -2.75 reads as -2. Text counts as a number only when all of it
// parses, apart from surrounding blanks: " \t-7\n" gives -7 but "12abc" gives 0. "YES" and "true"
// are true as bools although they read as 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, ValueConversion,
    testing::Values(ConversionRow{"null", Value(), 0, 0, false, ""},
                    ConversionRow{"true", Value(true), 1, 1, true, "true"},
                    ConversionRow{"false", Value(false), 0, 0, false, "false"},
                    ConversionRow{"int", Value(-42), -42, -42, true, "-42"},
                    ConversionRow{"bigInt", Value(std::int64_t{1} << 40), kIntMax, 1099511627776.0,
                                  true, "1099511627776"},
                    ConversionRow{"negativeBig", Value(-(std::int64_t{1} << 40)), kIntMin,
                                  -1099511627776.0, true, "-1099511627776"},
                    ConversionRow{"real", Value(2.75), 2, 2.75, true, "2.75"},
                    ConversionRow{"negativeReal", Value(-2.75), -2, -2.75, true, "-2.75"},
                    ConversionRow{"hugeReal", Value(1e30), kIntMax, 1e30, true, "1e+30"},
                    ConversionRow{"textNumber", Value("12"), 12, 12, true, "12"},
                    ConversionRow{"textPadded", Value(" \t-7\n"), -7, -7, true, " \t-7\n"},
                    ConversionRow{"textHex", Value("0x1F"), 31, 31, true, "0x1F"},
                    ConversionRow{"textReal", Value("3.9"), 3, 3.9, true, "3.9"},
                    ConversionRow{"textZero", Value("0"), 0, 0, false, "0"},
                    ConversionRow{"textWord", Value("abc"), 0, 0, false, "abc"},
                    ConversionRow{"textTrailing", Value("12abc"), 0, 0, false, "12abc"},
                    ConversionRow{"textInf", Value("inf"), 0, 0, false, "inf"},
                    ConversionRow{"textEmpty", Value(""), 0, 0, false, ""},
                    ConversionRow{"textYes", Value("YES"), 0, 0, true, "YES"},
                    ConversionRow{"textTrue", Value("true"), 0, 0, true, "true"},
                    ConversionRow{"vector", Value(ValueVector{Value(1)}), 0, 0, false, ""},
                    ConversionRow{"map", Value(ValueMap{{"a", Value(1)}}), 0, 0, false, ""}),
    [](const testing::TestParamInfo<ConversionRow>& info) { return info.param.label; });

// NaN compares false with both int bounds, so clamping alone would let it through to a cast that
// C++ leaves undefined.
TEST(Value, NotANumberReadsAsZeroInteger) {
    const Value nan(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(nan.asInt(), 0);
    EXPECT_EQ(nan.asInt64(), 0);
    EXPECT_EQ(nan.asString(), "nan");
}

TEST(Value, MissingKeysAndIndexesReadAsNull) {
    const Value level(ValueMap{{"stepLimit", Value(25)}, {"Fruits", Value("1,3")}});
    EXPECT_EQ(level["stepLimit"].asInt(), 25);
    EXPECT_TRUE(level["maxRate"].isNull());
    EXPECT_EQ(level["maxRate"].asInt(), 0);
    EXPECT_EQ(level["maxRate"].asString(), "");
    EXPECT_TRUE(level.contains("Fruits"));
    EXPECT_FALSE(level.contains("fruits"));
    // Indexing through missing levels stays safe.
    EXPECT_TRUE(level["a"]["b"].at(3)["c"].isNull());
    // A value that is no container answers lookups with null too, as the map answers asVector()
    // with an empty vector.
    EXPECT_TRUE(Value(5)["x"].isNull());
    EXPECT_TRUE(level.asVector().empty());
    EXPECT_TRUE(Value(ValueVector{Value(1)}).at(1).isNull());
    EXPECT_EQ(Value(ValueVector{Value(1), Value(2)}).at(1).asInt(), 2);
}

TEST(Value, CopiesAreDeepAndCompareByContent) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = original;
    EXPECT_EQ(copy, original);
    original = Value(ValueMap{{"list", Value(ValueVector{Value(1)})}});
    EXPECT_EQ(copy["list"].size(), 2u);
    EXPECT_NE(copy, original);
    // Equality looks at the type before the content, though both sides read as 1 through asInt().
    EXPECT_NE(Value(1), Value(1.0));  // types differ
    EXPECT_NE(Value("1"), Value(1));
    Value moved = std::move(copy);
    EXPECT_EQ(moved["list"].at(1).asString(), "two");
}

}  // namespace
