/*
 * Checks the two converters between UTF-8 and UTF-16 at the JNI boundary. Well-formed text must
 * survive in both directions, including an embedded NUL and surrogate pairs, while ill-formed text
 * must still yield a result with U+FFFD in the damaged places.
 */
#include <gtest/gtest.h>

#include "engine/JniHelper.h"

namespace {

using engine::jni::utf16ToUtf8;
using engine::jni::utf8ToUtf16;

struct TextRow {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

TEST(JniTextTest, WellFormedTextConvertsBothWays) {
    const std::vector<TextRow> rows = {
        {"ascii", "plain {\"json\"}", u"plain {\"json\"}"},
        {"two bytes", "Zo\xC3\xAB", u"Zo\u00EB"},
        {"three bytes", "\xE5\x90\x8D\xE5\xAD\x97", u"\u540D\u5B57"},
        {"beyond the basic plane", "\xF0\x9F\x98\x80!", u"\xD83D\xDE00!"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"empty", "", u""},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(utf8ToUtf16(row.utf8), row.utf16);
        EXPECT_EQ(utf16ToUtf8(row.utf16), row.utf8);
    }
}

TEST(JniTextTest, IllFormedInputBecomesReplacementCharacters) {
    // In the third string only the first D83D is replaced: decoding resumes at the very next unit,
    // so the following pair D83D DE00 still becomes F0 9F 98 80.
    const std::u16string lone[] = {u"a\xD83D", u"\xDE00z", u"\xD83D\xD83D\xDE00"};
    EXPECT_EQ(utf16ToUtf8(lone[0]), "a\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(lone[1]), "\xEF\xBF\xBDz");
    EXPECT_EQ(utf16ToUtf8(lone[2]), "\xEF\xBF\xBD\xF0\x9F\x98\x80");

    // These rows expect one U+FFFD per rejected byte, so ED A0 80 gives three.
    const std::vector<std::pair<std::string, std::u16string>> rows = {
        {"\xC3", u"\uFFFD"},                         // truncated
        {"\xC0\x80", u"\uFFFD\uFFFD"},               // overlong NUL
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},     // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"a\xFF" "b", u"a\uFFFDb"},
    };
    for (const auto& [utf8, expected] : rows) EXPECT_EQ(utf8ToUtf16(utf8), expected);
}

}  // namespace
