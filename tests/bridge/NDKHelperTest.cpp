/*
 * Exercises the JSON message channel between the game and the native side in both directions.
 * Outgoing calls turn a Value into compact text that the fixture collects in m_sent; incoming text
 * is parsed, then matched by group and method against one shared selector list, and the matching
 * callback gets the whole text. Log lines gathered in m_lines show how far a message got. Since
 * the selector list outlives a single test, the fixture has to take its groups out again.
 */
#include <gtest/gtest.h>

#include "BridgeTestSupport.h"

namespace {

using bridge_test::BridgeTest;
using bridge_test::incoming;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

class NDKHelperTest : public BridgeTest {
protected:
    // Recorders capture this fixture, and the selector list is static. Entries left behind would
    // point to a destroyed object when a later test dispatches to the same group, so a test that
    // uses a new group name must add it here.
    void TearDown() override {
        for (const char* group : {"g", "h", "other"}) NDKHelper::RemoveSelectorsInGroup(group);
        BridgeTest::TearDown();
    }

    // Registers a selector that records which tag received which text.
    void addRecorder(const std::string& group, const std::string& name, const std::string& tag) {
        NDKHelper::AddSelector(group, name, [this, tag](std::string text) {
            m_received.emplace_back(tag, std::move(text));
        });
    }

    std::vector<std::pair<std::string, std::string>> m_received;
};

TEST_F(NDKHelperTest, OutgoingMessageIsCompactAsciiWithOnlyConvertibleMembers) {
    // Only text, lists and maps survive conversion: 3, true and the null Value vanish together
    // with their keys, and the list "a", 1.5, "b" closes up to ["a","b"] without a placeholder.
    Value params(ValueMap{
        {"name", "Zo\xC3\xAB \xE5\x90\x8D \xF0\x9F\x98\x80"},  // Zoë 名 😀
        {"count", 3},
        {"flag", true},
        {"list", ValueVector{"a", 1.5, "b"}},
        {"nested", ValueMap{{"k", "v"}, {"n", Value()}}},
    });
    NDKHelper::SendMessageWithParams("userActions", &params);

    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0],
              R"({"calling_method_name":"userActions","calling_method_params":)"
              R"({"list":["a","b"],"name":"Zo\u00EB \u540D \uD83D\uDE00","nested":{"k":"v"}}})");
    EXPECT_TRUE(std::all_of(m_sent[0].begin(), m_sent[0].end(),
                            [](char c) { return c >= 0x20 && c < 0x7f; }));
    // Another parser reads the escapes back into the original text.
    rapidjson::Document document;
    document.Parse(m_sent[0].c_str());
    EXPECT_STREQ(document["calling_method_params"]["name"].GetString(),
                 "Zo\xC3\xAB \xE5\x90\x8D \xF0\x9F\x98\x80");
}

TEST_F(NDKHelperTest, ParametersThatConvertToNothingLeaveTheKeyOut) {
    // Five calls follow but only four messages leave, because an empty method name sends nothing.
    // A number and a null pointer both give a message without the params key, while inside a map
    // only the member with the invalid UTF-8 is lost.
    Value number(42);
    NDKHelper::SendMessageWithParams("m", &number);
    NDKHelper::SendMessageWithParams("m", nullptr);
    Value text("just text");
    NDKHelper::SendMessageWithParams("m", &text);
    Value badText(ValueMap{{"bad", std::string("\xFF\xFE")}, {"good", "ok"}});
    NDKHelper::SendMessageWithParams("m", &badText);
    NDKHelper::SendMessageWithParams("", &text);

    ASSERT_EQ(m_sent.size(), 4u);
    EXPECT_EQ(m_sent[0], R"({"calling_method_name":"m"})");
    EXPECT_EQ(m_sent[1], R"({"calling_method_name":"m"})");
    EXPECT_EQ(m_sent[2], R"({"calling_method_name":"m","calling_method_params":"just text"})");
    EXPECT_EQ(m_sent[3], R"({"calling_method_name":"m","calling_method_params":{"good":"ok"}})");
    EXPECT_TRUE(logged("NDKHelper: parameter text is not UTF-8, left out"));
}

TEST_F(NDKHelperTest, FirstRegisteredSelectorOfGroupAndNameWins) {
    addRecorder("g", "A", "first");
    addRecorder("g", "A", "second");
    // Names are matched by case, so "a" is a different selector from "A" and must stay silent
    // here, as must the same name in group "h".
    addRecorder("g", "a", "lower case");
    addRecorder("h", "A", "other group");
    const std::string text = incoming("g", "A", R"({"x":1})");
    NDKHelper::CPPNativeCallHandler(text);

    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0].first, "first");
    EXPECT_EQ(m_received[0].second, text);  // the whole message, not only its parameters
    EXPECT_TRUE(logged("NDKHelper>>>>> HandleMessageNew,methodParams: " + text + " "));
    EXPECT_TRUE(logged("NDKHelper>>>>> groupNameStr g"));
    EXPECT_TRUE(logged("NDKHelper>>>>> methodNameStr A"));
    EXPECT_TRUE(logged("NDKHelper>>>>> begin " + text));
    EXPECT_TRUE(logged("data"));
}

struct DroppedRow {
    const char* what;
    std::string text;
    // False means the text was dropped before dispatch. An array root still reaches the dispatcher
    // and is dropped there, but a bare string does not get that far.
    bool reachesDispatch;  // parsed, so the dispatcher logs its first line
};

TEST_F(NDKHelperTest, MessagesWithoutAValidAddressAreDropped) {
    addRecorder("g", "A", "g/A");
    const std::vector<DroppedRow> rows = {
        {"unknown group", incoming("gone", "A", "{}"), true},
        {"unknown method", incoming("g", "B", "{}"), true},
        {"no group", R"({"calling_method_name":"A"})", true},
        {"no method", R"({"to_group":"g"})", true},
        {"group not a string", R"({"to_group":7,"calling_method_name":"A"})", true},
        {"method not a string", R"({"to_group":"g","calling_method_name":["A"]})", true},
        {"array root", R"([{"to_group":"g","calling_method_name":"A"}])", true},
        {"empty text", "", false},
        {"truncated", R"({"to_group":"g","calling_method_name":"A")", false},
        {"bare string", R"("g")", false},
    };
    for (const DroppedRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Lines pile up over the loop, so they are cleared to make the counts below belong to this
        // row alone.
        m_lines.clear();
        NDKHelper::CPPNativeCallHandler(row.text);
        EXPECT_EQ(countLinesStartingWith("NDKHelper>>>>> HandleMessageNew"),
                  row.reachesDispatch ? 1u : 0u);
        EXPECT_EQ(countLinesStartingWith("NDKHelper>>>>> begin"), 0u);
    }
    EXPECT_TRUE(m_received.empty());
}

TEST_F(NDKHelperTest, UnparsableTextLogsTheParserLineAsAnError) {
    addRecorder("g", "A", "g/A");
    std::vector<std::string> errors;
    // setSink hands back the sink it replaces. The fixture's sink is kept and put back before the
    // checks, because this lambda refers to the local vector and must not stay installed after the
    // test returns.
    engine::log::Sink fixtureSink = engine::log::setSink([&errors](engine::log::Level level, std::string_view line) {
        if (level == engine::log::Level::Error) errors.emplace_back(line);
    });
    NDKHelper::CPPNativeCallHandler("{\"to_group\":\"g\",\n\"calling_method_name\":\n}");
    engine::log::setSink(std::move(fixtureSink));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("on line 3: ")) << errors[0];
    EXPECT_TRUE(m_received.empty());
}

// Without a sink the log writes the parser's line to standard error as the desktop shows it.
TEST_F(NDKHelperTest, UnparsableTextReachesStandardErrorWithItsLine) {
    // The fixture's sink must be taken out first, or the line would go there and the captured
    // standard error would stay empty.
    engine::log::Sink fixtureSink = engine::log::setSink(nullptr);
    testing::internal::CaptureStderr();
    NDKHelper::CPPNativeCallHandler("{\"to_group\":\"g\",\n\"calling_method_name\":\n}");
    const std::string errors = testing::internal::GetCapturedStderr();
    engine::log::setSink(std::move(fixtureSink));
    EXPECT_TRUE(errors.starts_with("error: on line 3: ")) << errors;
    EXPECT_TRUE(errors.ends_with("\n"));
}

TEST_F(NDKHelperTest, RemovingAGroupKeepsTheOthersInOrder) {
    addRecorder("other", "A", "o1");
    addRecorder("g", "A", "g1");
    addRecorder("other", "B", "o2");
    addRecorder("g", "B", "g2");
    // Counted relative to the present size, since selectors from elsewhere may be in the list. Two
    // of the four recorders belong to "g", so the size must fall by exactly 2.
    size_t before = NDKHelper::selectorList().size();
    NDKHelper::RemoveSelectorsInGroup("g");

    std::vector<std::string> left;
    for (const auto& node : NDKHelper::selectorList()) {
        if (node.group == "other" || node.group == "g") left.push_back(node.group + "/" + node.name);
    }
    EXPECT_EQ(left, (std::vector<std::string>{"other/A", "other/B"}));
    EXPECT_TRUE(logged("NDKHelper::RemoveSelectorsInGroup groupName is g"));
    EXPECT_TRUE(logged("NDKHelper::RemoveSelectorsInGroup----selectorList Size " +
                       std::to_string(before)));
    EXPECT_TRUE(logged("NDKHelper::RemoveSelectorsInGroup----selectorList Left Size " +
                       std::to_string(before - 2)));
    EXPECT_TRUE(logged("NDKHelper::AddSelector>>> groupName: g,FunName: B"));
}

TEST_F(NDKHelperTest, ACallbackMayRemoveItsGroupAndRegisterOthers) {
    int calls = 0;
    // The callback deletes its own entry while it runs and then still uses its captures, so the
    // dispatcher has to keep the callable alive independently of the list. The 64 additions also
    // let the list grow during the dispatch. The second message finds group "g" gone, which leaves
    // calls at 1.
    NDKHelper::AddSelector("g", "A", [&](std::string) {
        ++calls;
        NDKHelper::RemoveSelectorsInGroup("g");
        for (int i = 0; i < 64; ++i) addRecorder("h", "X" + std::to_string(i), "h");
    });
    NDKHelper::CPPNativeCallHandler(incoming("g", "A", "{}"));
    NDKHelper::CPPNativeCallHandler(incoming("g", "A", "{}"));
    EXPECT_EQ(calls, 1);
    NDKHelper::CPPNativeCallHandler(incoming("h", "X63", "{}"));
    EXPECT_EQ(m_received.size(), 1u);
}

}  // namespace
