/*
 * Turns layout files into widget trees and checks the result at two levels. The fixture tests give
 * createNode a path, look widgets up by name in the returned tree and compare the captured log,
 * since faults in a file are reported there. The parameterized suite hands JSON text straight to
 * readLayoutDocument, which answers with either a document or an error, so it needs no load
 * context.
 */
#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "engine/LayoutReader.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

using engine::LayoutReader;
using engine::Node;
using engine::RefPtr;

namespace {

class LayoutReaderTest : public InterfaceTest {};

TEST_F(LayoutReaderTest, BuildsTheWidgetTreeWithItsProperties) {
    RefPtr<Node> row = LayoutReader::createNode(loadContext(), "csb/msg.csb");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name(), "msgRow");
    EXPECT_EQ(row->contentSize(), (engine::Size{600, 90}));
    ASSERT_EQ(row->childrenCount(), 3u);

    // The lookup returns a plain node, so the cast checks the class as well: a missing name and a
    // wrong widget type both give null and end the test here.
    auto* bg = dynamic_cast<engine::Sprite*>(LayoutReader::findWidgetByName(row.get(), "bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->contentSize(), (engine::Size{40, 20}));
    // Scale is kept apart from the content size: 20 high times 4.5 covers the row's 90.
    EXPECT_EQ(bg->scaleY(), 4.5f);

    auto* text =
        dynamic_cast<engine::ui::Text*>(LayoutReader::findWidgetByName(row.get(), "xinxi"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->string(), "Ann sent you a heart");  // depth first: the one inside "content"
    EXPECT_EQ(text->color(), (engine::Color3B{80, 40, 0}));
    EXPECT_GT(text->contentSize().width, 0.0f);

    auto* button =
        dynamic_cast<engine::ui::Button*>(LayoutReader::findWidgetByName(row.get(), "redBtn"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->position(), (engine::Vec2{480, 45}));
    ASSERT_NE(button->titleLabel(), nullptr);
    EXPECT_EQ(button->titleLabel()->string(), "Accept");

    auto* check =
        dynamic_cast<engine::ui::CheckBox*>(LayoutReader::findWidgetByName(row.get(), "check"));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isSelected());

    // The search starts with the given node itself, so the root is found by its own name; a null
    // start gives null.
    EXPECT_EQ(LayoutReader::findWidgetByName(row.get(), "msgRow"), row.get());
    EXPECT_EQ(LayoutReader::findWidgetByName(row.get(), "nothing"), nullptr);
    EXPECT_EQ(LayoutReader::findWidgetByName(nullptr, "bg"), nullptr);
    // The message is evaluated on failure alone, so front() is not called on an empty log.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(LayoutReaderTest, SkipsUnknownAndMalformedPropertiesWithOneLineEach) {
    RefPtr<Node> panel = LayoutReader::createNode(loadContext(), "csb/sloppy.csb");
    ASSERT_TRUE(panel);
    // "pic" is also the widget whose "picture" is reported below: a bad property costs a log line,
    // not the widget.
    EXPECT_NE(LayoutReader::findWidgetByName(panel.get(), "pic"), nullptr);
    for (const char* what : {"unknown member \"author\"", "unknown property \"glow\"",
                             "property \"position\" has a value of the wrong shape",
                             "root/0 (image \"pic\"): property \"picture\""})
        EXPECT_EQ(linesWith({"csb/sloppy.csb", what}), 1) << what;
}

// `name` becomes the test's suffix; `error` is a part of the expected reason, not the whole text.
struct BadLayoutRow {
    const char* name;
    const char* json;
    const char* error;
};

class BadLayoutFile : public ::testing::TestWithParam<BadLayoutRow> {};

TEST_P(BadLayoutFile, IsRefusedWithItsReason) {
    const auto result = engine::readLayoutDocument(GetParam().json);
    EXPECT_EQ(result.document, nullptr);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

// Apart from the first row, the format and version are right, so reading gets as far as the fault
// the row is about.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadLayoutFile,
    ::testing::Values(
        BadLayoutRow{"interfaceFile", R"({"format": "fruit-interface", "version": 1})",
                     "not a \"fruit-layout\" file"},
        BadLayoutRow{"noRoot", R"({"format": "fruit-layout", "version": 1})", "no \"root\""},
        BadLayoutRow{"noType", R"({"format": "fruit-layout", "version": 1, "root": {"name": "a"}})",
                     "root: no \"type\""},
        BadLayoutRow{"unknownType",
                     R"({"format": "fruit-layout", "version": 1, "root": {"type": "slider"}})",
                     "unknown widget type \"slider\""},
        BadLayoutRow{
            "nameNotText",
            R"({"format": "fruit-layout", "version": 1, "root": {"type": "node", "name": 1}})",
            "\"name\" must be a text"},
        BadLayoutRow{
            "childrenNotArray",
            R"({"format": "fruit-layout", "version": 1, "root": {"type": "node", "children": 1}})",
            "\"children\" must be an array"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutReaderTest, MissingFileGivesNullAndOneLine) {
    EXPECT_FALSE(LayoutReader::createNode(loadContext(), "csb/none.csb"));
    // Asserted, because the next line indexes the log. The path appears twice there: once as the
    // layout being read, once inside the reason.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "layout file csb/none.csb: file not found: csb/none.csb");
}

}  // namespace
