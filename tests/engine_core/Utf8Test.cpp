/*
 * Runs the UTF-8 decoder over a table of byte sequences at the edges of what the encoding allows.
 * A single test walks the table and compares the length, the code point and the verdict for each
 * row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Utf8.h"

namespace {

struct Utf8Row {
    const char* what;
    std::string text;
    // A byte offset, not a count of characters.
    std::size_t at;
    // Length in bytes, code point, and whether the sequence is well formed. A sequence can be
    // complete yet malformed: C1 BF has the bits of 0x7F in two bytes, so it gives length 2 and
    // false. A length of 0 means that no complete sequence starts there.
    engine::utf8::Sequence expected;
};

// Every reader of UTF-8 decides from these three answers, so each boundary is here once.
const Utf8Row kRows[] = {
    {"ascii", "A", 0, {1, 0x41, true}},
    {"nul", std::string(1, '\0'), 0, {1, 0, true}},
    {"two bytes", "\xC3\xAB", 0, {2, 0xEB, true}},
    {"three bytes", "\xE5\x90\x8D", 0, {3, 0x540D, true}},
    {"four bytes", "\xF0\x9F\x98\x80", 0, {4, 0x1F600, true}},
    {"highest code point", "\xF4\x8F\xBF\xBF", 0, {4, 0x10FFFF, true}},
    {"just below the surrogates", "\xED\x9F\xBF", 0, {3, 0xD7FF, true}},
    {"just above the surrogates", "\xEE\x80\x80", 0, {3, 0xE000, true}},
    {"inside the text", "ab\xC3\xAB", 2, {2, 0xEB, true}},
    {"overlong nul", "\xC0\x80", 0, {2, 0, false}},
    {"overlong two bytes", "\xC1\xBF", 0, {2, 0x7F, false}},
    {"overlong three bytes", "\xE0\x9F\xBF", 0, {3, 0x7FF, false}},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0, {4, 0xFFFF, false}},
    {"high surrogate", "\xED\xA0\x80", 0, {3, 0xD800, false}},
    {"low surrogate", "\xED\xBF\xBF", 0, {3, 0xDFFF, false}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", 0, {4, 0x110000, false}},
    {"highest four-byte lead", "\xF7\xBF\xBF\xBF", 0, {4, 0x1FFFFF, false}},
    {"truncated two bytes", "\xC3", 0, {0, 0, false}},
    {"truncated four bytes", "\xF0\x9F\x98", 0, {0, 0, false}},
    {"truncated at the end of the text", "ab\xE2\x82", 2, {0, 0, false}},
    {"interrupted by ascii", "\xE2\x41\x82", 0, {0, 0, false}},
    {"interrupted by a lead byte", "\xE2\x82\xC3\xAB", 0, {0, 0, false}},
    {"stray continuation byte", "\x80", 0, {0, 0, false}},
    {"five-byte lead", "\xF8\x88\x80\x80\x80", 0, {0, 0, false}},
    {"ff", "\xFF", 0, {0, 0, false}},
};

TEST(Utf8Test, DecodesEverySequenceAndSaysWhetherItIsWellFormed) {
    for (const Utf8Row& row : kRows) {
        // Names the row in a failure message, since all rows share one test.
        SCOPED_TRACE(row.what);
        const engine::utf8::Sequence got = engine::utf8::decode(row.text, row.at);
        EXPECT_EQ(got.length, row.expected.length);
        EXPECT_EQ(got.wellFormed, row.expected.wellFormed);
        // With length 0 there is no decoded value to compare, so the code point is left unchecked.
        if (row.expected.length > 0) {
            EXPECT_EQ(got.codePoint, row.expected.codePoint);
        }
    }
}

}  // namespace
