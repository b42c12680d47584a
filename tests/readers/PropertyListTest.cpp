/*
 * Checks the reader of XML property lists: how elements become typed Values, what is tolerated and
 * what is refused. A read gives a value or an error text, and it also lists duplicate keys and
 * logs what it skipped. Small bodies are wrapped by plist(), which fixes the line numbers the
 * tests expect, while the refusal rows pass their text as it stands. The last test reads by file
 * name through the shared FileUtils and restores its settings afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/FileText.h"
#include "support/LogCapture.h"
#include "engine/FileUtils.h"
#include "engine/PropertyList.h"

using engine::Value;

namespace {

const std::string kFixtures = FRUIT_FIXTURES_DIR "/readers/";

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

TEST(PropertyList, ReadsAFileAsAnEditorSavesIt) {
    const auto result = engine::readPropertyList(readFile(kFixtures + "editor_saved.plist"));
    ASSERT_TRUE(result.value) << result.error;
    const Value& root = *result.value;
    ASSERT_EQ(root.type(), Value::Type::Map);
    EXPECT_EQ(root.size(), 3u);

    const Value& level = root["1"];
    EXPECT_EQ(level["Fruits"].asString(), "1,3");
    // The type comes from the element, while the as... calls convert: a Bool reads as the integer
    // 1, and the String in taskCount3 reads as 12.
    EXPECT_EQ(level["isRate"].type(), Value::Type::Bool);
    EXPECT_EQ(level["isRate"].asInt(), 1);
    EXPECT_EQ(level["stepLimit"].type(), Value::Type::Int);
    EXPECT_EQ(level["stepLimit"].asInt(), 25);
    EXPECT_EQ(level["taskCount3"].type(), Value::Type::String);
    EXPECT_EQ(level["taskCount3"].asInt(), 12);
    EXPECT_EQ(level["bossType"].asInt(), 0);

    EXPECT_EQ(root["2"]["Fruits"].type(), Value::Type::String);
    EXPECT_EQ(root["2"]["Fruits"].asString(), "");
    EXPECT_EQ(root["2"]["maxRate"].asInt(), -3);
    EXPECT_EQ(root["2"]["startRate"].type(), Value::Type::Float);
    EXPECT_DOUBLE_EQ(root["2"]["startRate"].asDouble(), 0.5);

    const Value& meta = root["meta"];
    EXPECT_EQ(meta["title"].asString(), "Fruit & <Friends> \u00e9t\u00e9 \U0001F34E");
    EXPECT_EQ(meta["created"].asString(), "2024-03-01T12:00:00Z");
    EXPECT_EQ(meta["icon"].asString(),
              "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7");
    // An empty array and an empty dict keep their own types, so a caller can tell them apart
    // although both have size 0.
    EXPECT_EQ(meta["empty"].type(), Value::Type::Vector);
    EXPECT_EQ(meta["empty"].size(), 0u);
    EXPECT_EQ(meta["nothing"].type(), Value::Type::Map);
    EXPECT_EQ(meta["nothing"].size(), 0u);
    const Value& flags = meta["flags"];
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_TRUE(flags.at(0).asBool());
    EXPECT_EQ(flags.at(1).type(), Value::Type::Bool);
    EXPECT_FALSE(flags.at(1).asBool());
    // Goes three levels down: the third flag is a container whose second item is an array starting
    // with 2.25.
    EXPECT_DOUBLE_EQ(flags.at(2).at(1).at(0).asDouble(), 2.25);
    EXPECT_EQ(flags.at(2).at(1).at(1).asString(), "x");
}

// Spaces in keys and strings belong to the data, even when a string holds nothing else. The CDATA
// part is joined with the text around it into a<b>c, and the character references 65 and
// hexadecimal 42 become A and B.
TEST(PropertyList, KeepsTextExactly) {
    const auto result = engine::readPropertyList(
        plist("<dict><key> spaced key </key><string>  two  spaces </string>"
              "<key>blank</key><string>   </string>"
              "<key>cdata</key><string>a<![CDATA[<b>]]>c</string>"
              "<key>numeric</key><string>&#65;&#x42;</string></dict>"));
    ASSERT_TRUE(result.value) << result.error;
    EXPECT_EQ((*result.value)[" spaced key "].asString(), "  two  spaces ");
    EXPECT_EQ((*result.value)["blank"].asString(), "   ");
    EXPECT_EQ((*result.value)["cdata"].asString(), "a<b>c");
    EXPECT_EQ((*result.value)["numeric"].asString(), "AB");
}

// Unlike strings, numbers may have spaces around them. The smallest 64-bit value must be read
// without overflow, 0x10 is hexadecimal for 16, and -1.5e3 is -1500.
TEST(PropertyList, NumbersInEveryWrittenForm) {
    const auto result = engine::readPropertyList(plist(
        "<array><integer> 7 </integer><integer>-9223372036854775808</integer>"
        "<integer>0x10</integer><real>-1.5e3</real><real>+infinity</real><real>3</real></array>"));
    ASSERT_TRUE(result.value) << result.error;
    const Value& v = *result.value;
    EXPECT_EQ(v.at(0).asInt(), 7);
    EXPECT_EQ(v.at(1).asInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(v.at(2).asInt(), 16);
    EXPECT_DOUBLE_EQ(v.at(3).asDouble(), -1500.0);
    EXPECT_TRUE(std::isinf(v.at(4).asDouble()));
    // The element decides the type, so a <real> without a fraction is still a Float.
    EXPECT_EQ(v.at(5).type(), Value::Type::Float);
}

TEST(PropertyList, LaterDuplicateKeyWinsAndBothLinesAreNamed) {
    // The capture must exist before the read, because it collects just the lines logged during its
    // lifetime.
    LogCapture log;
    const auto result = engine::readPropertyList(
        plist("<dict><key>a</key><integer>1</integer>\n<key>b</key><dict><key>a</key><integer>3</integer>"
              "<key>c</key><integer>4</integer>\n<key>c</key><integer>5</integer></dict>\n"
              "<key>a</key><integer>2</integer></dict>"));
    ASSERT_TRUE(result.value) << result.error;
    EXPECT_EQ((*result.value)["a"].asInt(), 2);
    EXPECT_EQ((*result.value)["b"]["c"].asInt(), 5);
    // Keys are compared within one dict, so the "a" inside "b" does not clash with the outer one.
    ASSERT_EQ(result.duplicates.size(), 2u);  // the inner dict's "a" is its own
    EXPECT_EQ(result.duplicates[0].dict, "b");
    EXPECT_EQ(result.duplicates[0].key, "c");
    EXPECT_EQ(result.duplicates[0].firstLine, 5);
    EXPECT_EQ(result.duplicates[0].line, 6);
    EXPECT_EQ(result.duplicates[1].dict, "");
    EXPECT_EQ(result.duplicates[1].key, "a");
    EXPECT_EQ(result.duplicates[1].firstLine, 4);
    EXPECT_EQ(result.duplicates[1].line, 7);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1], "plist: key 'a' at line 7 was given before at line 4; the later value holds");
}

TEST(PropertyList, SkipsUnknownElementsWithALogLine) {
    LogCapture log;
    const auto result = engine::readPropertyList(
        plist("<dict>\n<key>kept</key><integer>1</integer>\n"
              "<key>odd</key><uid>3</uid>\n"
              "<note>hello</note>\n"
              "<key>list</key><array><set/><integer>2</integer></array></dict>"));
    ASSERT_TRUE(result.value) << result.error;
    const Value& v = *result.value;
    // Skipping <uid> drops its key "odd" as well, which leaves "kept" and "list". The <note>
    // between two pairs has no key and does not disturb the pair after it.
    EXPECT_EQ(v.size(), 2u);
    EXPECT_EQ(v["kept"].asInt(), 1);
    EXPECT_FALSE(v.contains("odd"));
    // A skipped array item leaves no gap: the 2 written after <set/> is at index 0.
    ASSERT_EQ(v["list"].size(), 1u);
    EXPECT_EQ(v["list"].at(0).asInt(), 2);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "plist: skipped unknown element <uid> at line 6");
    EXPECT_EQ(log.lines()[1], "plist: skipped unknown element <note> at line 7");
    EXPECT_EQ(log.lines()[2], "plist: skipped unknown element <set> at line 8");
}

// One refused text with the exact error it must give. The label names the test and stands for the
// row in failure output.
struct BadPlist {
    const char* label;
    std::string text;
    std::string error;
};

void PrintTo(const BadPlist& row, std::ostream* os) {
    *os << row.label;
}

class PropertyListRefuses : public testing::TestWithParam<BadPlist> {};

// The whole message is compared, line number included, so a change of wording in the reader has to
// be made in the rows too.
TEST_P(PropertyListRefuses, WithAnErrorText) {
    const auto result = engine::readPropertyList(GetParam().text);
    EXPECT_FALSE(result.value);
    EXPECT_EQ(result.error, GetParam().error);
}

// Messages starting with "XML error:" are for text that is not well-formed XML; the others are for
// XML or content the reader itself turns down. An empty <plist> and one holding nothing but
// unknown elements get different messages. Numbers must be valid as a whole, so 12abc and 1,5 are
// refused, and the 20-digit integer is beyond the 64-bit range. A key without a value is reported
// on the line of the key.
INSTANTIATE_TEST_SUITE_P(
    Rows, PropertyListRefuses,
    testing::Values(
        BadPlist{"empty", "", "empty file"}, BadPlist{"blank", " \n\t", "empty file"},
        BadPlist{"binary", "bplist00\xd1\x01\x02",
                 "binary property lists are not supported (save as XML)"},
        BadPlist{"truncated", "<plist>\n<dict><key>a</key>\n<string>x",
                 "XML error: Start-end tags mismatch at line 3"},
        BadPlist{"garbage", "\x01\x02 not xml", "not XML: the file does not start with '<'"},
        BadPlist{"utf16WithoutXml", "\xFF\xFEx\0y\0",
                 "XML error: No document element found at line 1"},
        BadPlist{"wrongRoot", "<html><body/></html>",
                 "not a property list: root element <html> at line 1"},
        BadPlist{"emptyPlist", "<plist version=\"1.0\"/>", "no value inside <plist> at line 1"},
        BadPlist{"onlyUnknown", "<plist><uid/></plist>",
                 "no readable value inside <plist> at line 1"},
        BadPlist{"keyWithoutValue", "<plist><dict>\n<key>a</key></dict></plist>",
                 "key 'a' has no value at line 2"},
        BadPlist{"keyThenKey", "<plist><dict><key>a</key><key>b</key><true/></dict></plist>",
                 "key 'a' has no value at line 1"},
        BadPlist{"valueWithoutKey", "<plist><dict>\n\n<string>x</string></dict></plist>",
                 "<string> without a <key> in <dict> at line 3"},
        BadPlist{"keyInArray", "<plist><array><key>a</key></array></plist>",
                 "<key> outside a <dict> at line 1"},
        BadPlist{"badInteger", "<plist><dict><key>n</key>\n<integer>12abc</integer></dict></plist>",
                 "bad integer '12abc' at line 2"},
        BadPlist{"emptyInteger", "<plist><integer/></plist>", "bad integer '' at line 1"},
        BadPlist{"hugeInteger", "<plist><integer>99999999999999999999</integer></plist>",
                 "bad integer '99999999999999999999' at line 1"},
        BadPlist{"badReal", "<plist><real>1,5</real></plist>", "bad real '1,5' at line 1"}),
    [](const testing::TestParamInfo<BadPlist>& info) { return info.param.label; });

std::string nested(int depth) {
    std::string text = "<plist>";
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text + "</plist>";
}

TEST(PropertyList, DeepNestingIsBoundedNotFatal) {
    // The limit itself is still accepted and one level more is refused. The message spells out
    // 256, so a change of kMaxPlistDepth needs the expected texts below changed as well.
    const auto atLimit = engine::readPropertyList(nested(engine::kMaxPlistDepth));
    ASSERT_TRUE(atLimit.value) << atLimit.error;
    const auto beyond = engine::readPropertyList(nested(engine::kMaxPlistDepth + 1));
    EXPECT_FALSE(beyond.value);
    EXPECT_EQ(beyond.error, "nesting deeper than 256 levels at line 1");
    // A depth far beyond the limit must end in the same ordinary error as one level too many, not
    // in an exhausted call stack.
    const auto hostile = engine::readPropertyList(nested(100000));
    EXPECT_FALSE(hostile.value);
    EXPECT_EQ(hostile.error, "nesting deeper than 256 levels at line 1");
}

TEST(PropertyList, FileReadsGoThroughFileUtilsAndNameTheFile) {
    // The root and search paths are shared by the whole process, so they are saved first and put
    // back at the end.
    auto& files = engine::FileUtils::instance();
    const auto savedRoot = files.resourceRoot();
    const auto savedPaths = files.searchPaths();
    // With this root and search path, editor_saved.plist is looked up in the readers folder of the
    // fixtures.
    files.setResourceRoot(FRUIT_FIXTURES_DIR);
    files.setSearchPaths({"readers"});

    const auto good = engine::readPropertyListFile("editor_saved.plist");
    ASSERT_TRUE(good.value) << good.error;
    EXPECT_EQ((*good.value)["1"]["stepLimit"].asInt(), 25);

    const auto missing = engine::readPropertyListFile("data/none.plist");
    EXPECT_FALSE(missing.value);
    // A missing file is reported under the name that was asked for, not under a resolved path.
    EXPECT_EQ(missing.error, "file not found: data/none.plist");

    const auto broken = engine::readPropertyListFile("broken.plist");
    EXPECT_FALSE(broken.value);
    // Reading by name puts the file name before the message; the same kind of error from a text in
    // memory has no such prefix.
    EXPECT_EQ(broken.error, "broken.plist: bad integer 'twelve' at line 8");

    files.setResourceRoot(savedRoot);
    files.setSearchPaths(savedPaths);
}

}  // namespace
