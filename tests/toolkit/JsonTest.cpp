/*
 * Checks the exact text that toolkit::writeJson makes from Json values. One test runs a table of
 * values and expected texts covering numbers, escapes, broken UTF-8 and containers. The other
 * builds nested values step by step with set and push, and checks that members come out in the
 * order they went in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "toolkit/Json.h"

namespace {

using toolkit::Json;

struct PrintRow {
    const char* what;
    Json value;
    std::string text;
};

// rounded drops trailing zeros and fixed keeps them: 29.996 to 2 places gives 30.0, while
// fixed(1.0, 3) gives 1.000. fixed(0.6665, 3) gives 0.666 because the nearest double lies just
// under 0.6665. A float must not be widened before printing, or 0.3f would show as
// 0.30000001192092896. In "x\xC3y\xFF" the \xC3 opens a two-byte sequence that y cannot finish, so
// only that byte is replaced and y stays.
TEST(JsonTest, PrintsEachKindAsTheOutputsExpect) {
    const std::vector<PrintRow> rows = {
        {"null", Json(), "null"},
        {"bools", Json::array({true, false}), "[true,false]"},
        {"integers stay integers", Json::array({0, -7, 42u}), "[0,-7,42]"},
        {"the widest integers", Json::array({std::numeric_limits<std::int64_t>::min(),
                                             std::numeric_limits<std::uint64_t>::max()}),
         "[-9223372036854775808,18446744073709551615]"},
        {"doubles in their shortest exact form", Json::array({0.1, 30.0, 1.0 / 3.0}),
         "[0.1,30.0,0.3333333333333333]"},
        {"floats by their own digits", Json::array({0.3f, 2.5f}), "[0.3,2.5]"},
        {"no infinities or NaN", Json::array({std::numeric_limits<double>::infinity(), std::nan("")}),
         "[null,null]"},
        {"rounded to places, shortest form", Json::array({Json::rounded(12.3456, 2), Json::rounded(29.996, 2),
                                                          Json::rounded(140.74f, 1)}),
         "[12.35,30.0,140.7]"},
        {"fixed places", Json::array({Json::fixed(1.0, 3), Json::fixed(13.666666, 2), Json::fixed(0.6665, 3)}),
         "[1.000,13.67,0.666]"},
        {"fixed, non-finite", Json::fixed(std::numeric_limits<double>::infinity(), 2), "null"},
        {"escapes", Json("a \"b\" \\ c\n\t\x01"), R"("a \"b\" \\ c\n\t\u0001")"},
        {"slash and UTF-8 as they are", Json("a/b \xC3\xA9"), "\"a/b \xC3\xA9\""},
        {"broken UTF-8 becomes U+FFFD", Json(std::string("x\xC3y\xFF")), "\"x\xEF\xBF\xBDy\xEF\xBF\xBD\""},
        {"keys are cleaned too", Json::object({{std::string("k\xFF"), 1}}), "{\"k\xEF\xBF\xBD\":1}"},
        {"empty containers", Json::array({Json::array(), Json::object()}), "[[],{}]"},
        {"an array of a range", Json::arrayOf(std::vector<int>{3, 1, 2}), "[3,1,2]"},
    };
    for (const PrintRow& row : rows) EXPECT_EQ(toolkit::writeJson(row.value), row.text) << row.what;
}

TEST(JsonTest, ObjectsKeepTheOrderTheirMembersWereSetIn) {
    // zeta is set before alpha so that a writer sorting its keys would fail here.
    Json inner = Json::object({{"zeta", 1}, {"alpha", 2}});
    inner.set("mid", Json());
    Json out;  // a null becomes an object at its first member
    // set returns the object it was called on, which lets the calls be chained. inner is moved
    // from and not used again.
    out.set("z", std::move(inner)).set("a", Json::array({"x"}));
    Json list;  // and an array at its first element
    list.push(1).push("two");
    out.set("list", std::move(list));
    EXPECT_EQ(toolkit::writeJson(out), R"({"z":{"zeta":1,"alpha":2,"mid":null},"a":["x"],"list":[1,"two"]})");
    ASSERT_EQ(out.members().size(), 3u);
    EXPECT_EQ(out.members()[0].key, "z");
    EXPECT_TRUE(out.elements().empty());  // an object has no elements
}

}  // namespace
