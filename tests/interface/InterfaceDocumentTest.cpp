/*
 * Checks the reader that turns interface JSON into a document of nodes, bindings, properties and
 * timelines. It has two ways to object: a fault in the structure yields no document and an error
 * with the reason, while an unknown or unusable detail is dropped with a warning and the rest is
 * kept. The tests hand their text straight to the reader, apart from the last one, which opens a
 * path and therefore needs the shared fixture with its resource root.
 */
#include <gtest/gtest.h>

#include <string>

#include "InterfaceFixture.h"
#include "engine/InterfaceDocument.h"

using engine::readInterfaceDocument;

namespace {

// Puts a root node and a timeline list under a head whose format and version the reader accepts,
// so a test spells out only the part it is about. Both arguments are pasted in as raw JSON,
// unchecked, and may be malformed on purpose.
std::string wrap(const std::string& root, const std::string& timelines = "[]") {
    return R"({"format": "fruit-interface", "version": 1, "timelines": )" + timelines +
           R"(, "root": )" + root + "}";
}

// Wraps `depth` nodes around one innermost node, so the tree has depth + 1 levels: nested(2) is a
// Node in a Node in a Node. Both loops must run equally often, or the text would fail as JSON
// before its depth could matter.
std::string nested(int depth) {
    std::string json;
    for (int i = 0; i < depth; ++i) json += R"({"class": "Node", "children": [)";
    json += R"({"class": "Node"})";
    for (int i = 0; i < depth; ++i) json += "]}";
    return json;
}

struct BadRow {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters, digits or underscores.
    const char* name;
    std::string json;
    const char* error;  // a part of the error text
};

class BadInterfaceFile : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadInterfaceFile, IsRefusedWithItsReason) {
    const auto result = readInterfaceDocument(GetParam().json);
    EXPECT_EQ(result.document, nullptr);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

// The rows "otherFormat" and "newerVersion" carry an empty root, which would be refused for its
// lack of a class; expecting the other error fixes that the head is checked before the nodes.
// Errors about nodes name a path by child index, so "root/0" is the root's first child. "tooDeep"
// has 71 levels in the inner tree alone, against a limit of 64. "badUtf8" is written as an
// ordinary literal, since a raw one would hold the characters of the escape instead of the byte.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadInterfaceFile,
    ::testing::Values(
        BadRow{"empty", "  \n", "empty file"},
        BadRow{"truncated", R"({"format": "fruit-interface", "version": 1, "root": {"cla)",
               "line 1"},
        BadRow{"notAnObject", "[1, 2]", "not a JSON object"},
        BadRow{"otherFormat", R"({"format": "fruit-layout", "version": 1, "root": {}})",
               "not a \"fruit-interface\" file"},
        BadRow{"newerVersion", R"({"format": "fruit-interface", "version": 2, "root": {}})",
               "newer than this reader"},
        BadRow{"noRoot", R"({"format": "fruit-interface", "version": 1})", "no \"root\""},
        BadRow{"noClass", wrap(R"({"properties": {}})"), "root: no \"class\""},
        BadRow{"childNotObject", wrap(R"({"class": "Node", "children": [3]})"),
               "root/0: a node is an object"},
        BadRow{"childrenNotArray", wrap(R"({"class": "Node", "children": {}})"),
               "\"children\" must be an array"},
        BadRow{"fileWithoutName", wrap(R"({"class": "Node", "children": [{"class": "File"}]})"),
               "a File node needs a \"file\""},
        BadRow{"rootIsFile", wrap(R"({"class": "File", "file": "x.ccbi"})"),
               "the root cannot be a File node"},
        BadRow{"tooDeep", wrap(nested(70)), "nested deeper than 64"},
        BadRow{"badUtf8", wrap("{\"class\": \"N\xff\"}"), "line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InterfaceDocument, ReadsHandWrittenJsonWithCommentsAndTrailingCommas) {
    const auto result = readInterfaceDocument(R"(// a comment
        {"format": "fruit-interface", "version": 1,
         "root": {"class": "Node", "children": [{"class": "Sprite",},],},})");
    ASSERT_NE(result.document, nullptr) << result.error;
    // The comma after the Sprite must not count as a second, empty child.
    ASSERT_EQ(result.document->root.children.size(), 1u);
    EXPECT_EQ(result.document->root.children[0].className, "Sprite");
    EXPECT_TRUE(result.warnings.empty());
}

TEST(InterfaceDocument, KeepsNodesBindingsPropertiesAndKeyFrames) {
    const auto result = readInterfaceDocument(wrap(
        R"({"class": "Layer", "custom": "GameMainLayer", "member": "m_A", "memberTarget": "owner",
            "handler": "touchPlayBtn", "handlerTarget": "root", "handlerEvents": ["touchDown"],
            "properties": {"position": [1, 2], "tag": 9},
            "customProperties": {"level": 4},
            "animations": {"appear": {"opacity": [{"time": 0.5, "value": 255},
                                                  {"time": 0, "value": 0, "easing": "out"}]}}})",
        R"([{"name": "appear", "duration": 0.5, "autoplay": true, "next": "idle"},
            {"name": "idle", "duration": 2}])"));
    ASSERT_NE(result.document, nullptr) << result.error;
    const auto& doc = *result.document;
    // The flag on a timeline entry ends up as one name on the document, not as a flag on each
    // timeline.
    EXPECT_EQ(doc.autoplay, "appear");
    ASSERT_EQ(doc.timelines.size(), 2u);
    EXPECT_EQ(doc.timelines[0].next, "idle");
    EXPECT_FLOAT_EQ(doc.timelines[1].duration, 2.0f);
    const auto& root = doc.root;
    EXPECT_EQ(root.customClass, "GameMainLayer");
    EXPECT_EQ(root.memberTarget, engine::BindingTarget::Owner);
    EXPECT_EQ(root.handlerTarget, engine::BindingTarget::Root);
    EXPECT_EQ(root.handlerEvents, std::vector<std::string>{"touchDown"});
    ASSERT_EQ(root.properties.entries.size(), 2u);
    EXPECT_EQ(root.properties.entries[0].first, "position");  // file order
    EXPECT_EQ(root.customProperties.find("level")->asInt(), 4);
    ASSERT_EQ(root.tracks.size(), 1u);
    const auto& keys = root.tracks[0].keys;
    ASSERT_EQ(keys.size(), 2u);  // sorted by time
    // The file lists 0.5 before 0. After sorting, the key at 0 comes first and brings its own
    // easing along.
    EXPECT_FLOAT_EQ(keys[0].time, 0.0f);
    EXPECT_EQ(keys[0].easing, engine::Easing::Out);
    EXPECT_TRUE(result.warnings.empty());
}

TEST(InterfaceDocument, SkipsWhatItDoesNotKnowWithOneWarningEach) {
    const auto result = readInterfaceDocument(wrap(
        R"({"class": "Node", "colour": 1,
            "animations": {"ghost": {"opacity": [{"time": 0, "value": 1}]},
                           "a": {"skew": [{"time": 0, "value": 1}],
                                 "opacity": [{"time": -1, "value": 1}, {"time": 0, "value": 300},
                                             {"time": 1, "value": 9, "easing": "bouncy"}]}}})",
        R"([{"name": "a", "duration": 1}, {"name": "a", "duration": 2},
            {"name": "b", "duration": -1}, {"name": "c", "duration": 1, "next": "zzz"}])"));
    ASSERT_NE(result.document, nullptr) << result.error;
    // Warnings are compared by position, so this order is part of the check: timeline entries
    // first, then the node's members, then its animations. An unknown "next" comes last although
    // it stands in the timeline list, since it is reported after the nodes.
    const std::vector<std::string> expected{"declared twice",
                                            "\"duration\" must be",
                                            "unknown member \"colour\"",
                                            "no such timeline",
                                            "\"skew\" cannot be animated",
                                            "\"time\" must be",
                                            "opacity is a number",
                                            "unknown easing",
                                            "\"next\" names no timeline"};
    // Has to end the test on a mismatch, because the loop indexes the warnings by the expected
    // count.
    ASSERT_EQ(result.warnings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(result.warnings[i].find(expected[i]), std::string::npos) << result.warnings[i];
    // The one good key survives, eased linearly.
    ASSERT_EQ(result.document->root.tracks.size(), 1u);
    // Time -1 and opacity 300 each cost their key, whereas an unknown easing costs only the
    // easing, so the key at time 1 stays.
    EXPECT_EQ(result.document->root.tracks[0].keys.size(), 1u);
    // One "a" and "c" are left: the repeated name and the negative duration are dropped, but a
    // "next" that leads nowhere does not cost "c" its place.
    EXPECT_EQ(result.document->timelines.size(), 2u);
}

TEST(InterfaceDocument, DeeplyNestedPropertyValuesAreSkippedNotFollowed) {
    // A reader that called itself once per bracket could run out of stack here. The brackets are
    // closed again further down, so the text stays valid JSON and depth is the only thing wrong
    // with it.
    const std::string deep(100000, '[');
    const auto result =
        readInterfaceDocument(wrap(R"({"class": "Node", "properties": {"tag": 1, "junk": )" + deep +
                                   std::string(100000, ']') + "}}"));
    ASSERT_NE(result.document, nullptr) << result.error;
    // Just "tag" remains. Nodes nested too deep refuse the whole file, but a property value nested
    // too deep costs only that property.
    EXPECT_EQ(result.document->root.properties.entries.size(), 1u);
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("nests too deep"), std::string::npos);
}

// A suite of its own, because GoogleTest does not let one suite name mix plain tests with tests of
// another fixture.
class InterfaceDocumentFile : public InterfaceTest {};

TEST_F(InterfaceDocumentFile, NamesAMissingFile) {
    const auto result = engine::readInterfaceDocumentFile("ccbi/none.ccbi");
    EXPECT_EQ(result.document, nullptr);
    // The error repeats the path as it was asked for, without the resource root in front.
    EXPECT_EQ(result.error, "file not found: ccbi/none.ccbi");
}

}  // namespace
