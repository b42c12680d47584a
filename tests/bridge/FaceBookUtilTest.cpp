/*
 * Checks the message list and sign-in state that the FaceBookUtil singleton holds, and the text in
 * which they outlast a restart. The tests seed the store or feed JSON replies to parseMsg, then
 * compare the live list, flattened to string arrays, with the stored text. The list is read from
 * the store when the singleton is created, so text seeded later shows up only once restart() has
 * ended the instance. After a restart the tests fetch the instance again instead of using the
 * earlier pointer.
 */
#include <gtest/gtest.h>

#include <array>

#include "BridgeTestSupport.h"
#include "data/GameStore.h"

namespace {

using bridge_test::BridgeTest;
using Record = std::array<std::string, 5>;  // rid, uid, uname, action, heart

// Flattening allows a comparison by content, since after a restart equal messages are different
// objects. The field order is that of the stored text, with the rid first, while MsgInfo::create
// takes the rid last.
std::vector<Record> records(const std::vector<engine::RefPtr<MsgInfo>>& list) {
    std::vector<Record> out;
    for (const auto& msg : list) {
        out.push_back({msg->getRid(), msg->getUid(), msg->getUname(), msg->getAction(),
                       msg->getHeart()});
    }
    return out;
}

std::string reply(const std::string& listJson) {
    return R"({"to_group":"group_1","calling_method_name":"FbMsgCallBack",)"
           R"("calling_method_params":{"list":)" +
           listJson + "}}";
}

class FaceBookUtilTest : public BridgeTest {
protected:
    [[nodiscard]] std::vector<Record> listed() const {
        return records(FaceBookUtil::getInstance()->getMsgLsit());
    }
    // The fallback tells a key that was never written from one that holds an empty list.
    [[nodiscard]] std::string stored() const {
        return gameStore().getString(FaceBookUtil::kMsgKey, "<missing>");
    }
};

struct StoredRow {
    const char* what;
    std::string text;
    std::vector<Record> expected;
};

TEST_F(FaceBookUtilTest, StoredListIsReadAtCreationByItsRecordRules) {
    // A record ends at ";" or at the end of the text, and its fields are split at "|". Fields that
    // are not there repeat the last one that is: "9|u3|Cy" fills action and heart with "Cy". In
    // "2|u|" the last field is the empty one after the bar, so the rest come out empty.
    const std::vector<StoredRow> rows = {
        {"two records",
         "7|u1|Ann|100|1;8|u2|Bob|101|1;",
         {{"7", "u1", "Ann", "100", "1"}, {"8", "u2", "Bob", "101", "1"}}},
        {"three fields repeat the last", "9|u3|Cy;", {{"9", "u3", "Cy", "Cy", "Cy"}}},
        {"one field fills all", "3;", {{"3", "3", "3", "3", "3"}}},
        {"trailing bar leaves the rest empty", "2|u|;", {{"2", "u", "", "", ""}}},
        {"sixth field dropped", "1|a|b|c|d|e|f;", {{"1", "a", "b", "c", "d"}}},
        {"last record without semicolon", "1|a|b|c|d;5|e", {{"1", "a", "b", "c", "d"},
                                                            {"5", "e", "e", "e", "e"}}},
        {"empty records", ";;", {{"", "", "", "", ""}, {"", "", "", "", ""}}},
        {"duplicates kept as stored", "4|a|b|c|d;4|a|b|c|d;",
         {{"4", "a", "b", "c", "d"}, {"4", "a", "b", "c", "d"}}},
        {"empty text", "", {}},
    };
    for (const StoredRow& row : rows) {
        SCOPED_TRACE(row.what);
        gameStore().setString(FaceBookUtil::kMsgKey, row.text);
        restart();
        EXPECT_EQ(listed(), row.expected);
    }
}

TEST_F(FaceBookUtilTest, MissingKeysReadAsNoMessagesAndNeverSignedIn) {
    FaceBookUtil* social = FaceBookUtil::getInstance();
    EXPECT_TRUE(social->getMsgLsit().empty());
    EXPECT_FALSE(social->getFaceBookEverLogin());
    EXPECT_FALSE(social->getIsFbLogin());
    EXPECT_EQ(social->getFaceBookState(), 0);
    EXPECT_FALSE(social->getMyUserInfo());
    EXPECT_FALSE(social->IsFbNeedToAutoLogin());
}

TEST_F(FaceBookUtilTest, GiftAndRequestRecordsAreTold) {
    // Seeded before the test's first getInstance(), so no restart is needed.
    gameStore().setString(FaceBookUtil::kMsgKey,
                                              "7|u1|Ann|100|1;8|u2|Bob|101|1;");
    auto list = FaceBookUtil::getInstance()->getMsgLsit();
    ASSERT_EQ(list.size(), 2u);
    // The action decides: "100" counts as a given heart and "101" does not, though the heart field
    // is "1" in both.
    EXPECT_TRUE(list[0]->isGiveHeart());
    EXPECT_FALSE(list[1]->isGiveHeart());
}

TEST_F(FaceBookUtilTest, ListRoundTripsThroughTheStoreInArrivalOrder) {
    FaceBookUtil* social = FaceBookUtil::getInstance();
    social->addLMsg(MsgInfo::create("u2", "Bob", "101", "1", "8"));
    social->addLMsg(MsgInfo::create("u1", "Zo\xC3\xAB", "100", "2", "7"));
    // Empty fields must keep their bars. Without the last one, "9|u3||100;" would be read back
    // with "100" repeated as the heart.
    social->addLMsg(MsgInfo::create("u3", "", "100", "", "9"));
    EXPECT_EQ(stored(), "8|u2|Bob|101|1;7|u1|Zo\xC3\xAB|100|2;9|u3||100|;");
    EXPECT_TRUE(logged("FaceBookUtil::saveStringMsg-----strMsg is 8|u2|Bob|101|1;7|u1|Zo\xC3\xAB|100|2;9|u3||100|;"));

    auto before = listed();
    restart();
    EXPECT_EQ(listed(), before);
}

TEST_F(FaceBookUtilTest, AReplyAddsEachMessageOnceAndSkipsIncompleteElements) {
    // An element needs uid, uname and action: the second has no uname and the last no action, so
    // both are skipped, as is the string. A skipped element does not stop the reading, as rid "10"
    // shows.
    const std::string text = reply(R"([
        {"action":"100","uid":"u1","uname":"Ann","heart":"1","rid":"7"},
        {"action":"101","uid":"u2","heart":"1","rid":"8"},
        {"action":"101","uid":"u4","uname":"Dan","heart":"3","rid":"10"},
        "not an object",
        {"uid":"u5","uname":"Eve","rid":"11"}])");
    FaceBookUtil* social = FaceBookUtil::getInstance();
    social->parseMsg(text);
    const std::vector<Record> expected = {{"7", "u1", "Ann", "100", "1"},
                                          {"10", "u4", "Dan", "101", "3"}};
    EXPECT_EQ(listed(), expected);
    EXPECT_TRUE(logged("FaceBookUtil::parseMsg-- " + text));

    m_lines.clear();
    social->parseMsg(text);
    EXPECT_EQ(listed(), expected);
    // Both rids are already listed, and a reply that adds nothing does not write the store.
    EXPECT_EQ(countLinesStartingWith("FaceBookUtil::saveStringMsg"), 0u);
}

TEST_F(FaceBookUtilTest, MissingOrWronglyTypedHeartAndRidReadEmpty) {
    // A heart of 5 is a number, not a string, and reads as empty just like the heart that the
    // third element lacks.
    FaceBookUtil::getInstance()->parseMsg(reply(R"([
        {"action":"100","uid":"u1","uname":"Ann","heart":5},
        {"action":100,"uid":"u2","uname":"Bob","rid":null},
        {"action":"100","uid":"u3","uname":"Cy","rid":"12"}])"));
    // The first two both have an empty rid, so the second counts as already listed.
    EXPECT_EQ(listed(), (std::vector<Record>{{"", "u1", "Ann", "100", ""},
                                             {"12", "u3", "Cy", "100", ""}}));
}

TEST_F(FaceBookUtilTest, RepliesWithoutAListAddNothing) {
    FaceBookUtil* social = FaceBookUtil::getInstance();
    // The list must be an array under "calling_method_params" in an object. The first four texts
    // are valid JSON of another shape; only the last, cut off inside the array, is a parse error.
    for (const std::string& text :
         {std::string(R"([{"calling_method_params":{"list":[]}}])"),
          std::string(R"({"calling_method_params":[]})"),
          std::string(R"({"calling_method_params":{"list":{"action":"1","uid":"u","uname":"n"}}})"),
          std::string(R"({"list":[{"action":"1","uid":"u","uname":"n"}]})"),
          std::string(R"({"calling_method_params":{"list":[)")}) {
        SCOPED_TRACE(text);
        social->parseMsg(text);
        EXPECT_TRUE(listed().empty());
    }
    EXPECT_EQ(countLinesStartingWith("GetParseError "), 1u);
    social->parseMsg("");
    EXPECT_TRUE(logged("FaceBookUtil::parseMsg 0"));
    EXPECT_EQ(stored(), "<missing>");
}

TEST_F(FaceBookUtilTest, DeletingByRidRemovesEveryCopyAndStaysDeletedAfterRestart) {
    gameStore().setString(FaceBookUtil::kMsgKey,
                                              "4|a|A|100|1;5|b|B|101|1;4|c|C|100|1;6|d|D|101|1;");
    FaceBookUtil* social = FaceBookUtil::getInstance();
    auto held = social->getMsgLsit();  // a copy holds its own references
    social->delLMsg("4");
    EXPECT_EQ(listed(), (std::vector<Record>{{"5", "b", "B", "101", "1"},
                                             {"6", "d", "D", "101", "1"}}));
    // The one reference left is the one in held, so the list has let go of its element.
    EXPECT_EQ(held[0]->referenceCount(), 1u);
    EXPECT_EQ(held[0]->getUname(), "A");

    restart();
    EXPECT_EQ(listed(), (std::vector<Record>{{"5", "b", "B", "101", "1"},
                                             {"6", "d", "D", "101", "1"}}));
    m_lines.clear();
    FaceBookUtil::getInstance()->delLMsg("unknown");
    // Unlike a reply that adds nothing, a deletion writes the list back even when no rid matches.
    EXPECT_EQ(countLinesStartingWith("FaceBookUtil::saveStringMsg"), 1u);
    EXPECT_EQ(stored(), "5|b|B|101|1;6|d|D|101|1;");
}

// Every field is kept exactly as the Java side sent it (the rid goes back in "fb_delMsg"); the
// stored list escapes "|", ";" and "%" so that it reads back the same after a restart.
TEST_F(FaceBookUtilTest, FieldsWithSeparatorsAreKeptExactlyAndStoredEscaped) {
    FaceBookUtil* social = FaceBookUtil::getInstance();
    social->parseMsg(reply(R"([
        {"action":"101","uid":"u|1","uname":"Ann;Bob|Cy","heart":"1","rid":"7;8"},
        {"action":"100","uid":"u2","uname":"100%7C","heart":"1","rid":"9%"}])"));
    const std::vector<Record> expected = {{"7;8", "u|1", "Ann;Bob|Cy", "101", "1"},
                                          {"9%", "u2", "100%7C", "100", "1"}};
    EXPECT_EQ(listed(), expected);
    // "%" itself becomes "%25", so a name that already looks like a code survives: "100%7C" is
    // stored as "100%257C" and reads back as "100%7C", not as "100|".
    EXPECT_EQ(stored(), "7%3B8|u%7C1|Ann%3BBob%7CCy|101|1;9%25|u2|100%257C|100|1;");
    restart();
    EXPECT_EQ(listed(), expected);
    // The same message delivered again is recognised by its rid; removing it by that rid works.
    FaceBookUtil::getInstance()->parseMsg(
        reply(R"([{"action":"101","uid":"u|1","uname":"Ann;Bob|Cy","heart":"1","rid":"7;8"}])"));
    EXPECT_EQ(listed(), expected);
    FaceBookUtil::getInstance()->delLMsg("7;8");
    restart();
    EXPECT_EQ(listed(), (std::vector<Record>{expected[1]}));
}

// A '%' that starts none of the three codes was written by a list without escapes: kept.
TEST_F(FaceBookUtilTest, AStoredPercentOutsideTheCodesStaysAsItIs) {
    // "% o" is no code and stays, while the lower-case "%7c" is decoded to "|", though the list
    // itself writes "%7C".
    gameStore().setString(FaceBookUtil::kMsgKey, "5|u|50% off|100|1;6|v|a%7cb|101|1;");
    restart();
    EXPECT_EQ(listed(), (std::vector<Record>{{"5", "u", "50% off", "100", "1"}, {"6", "v", "a|b", "101", "1"}}));
}

TEST_F(FaceBookUtilTest, ListSettersAndGettersShareElementsByReference) {
    FaceBookUtil* social = FaceBookUtil::getInstance();
    auto msg = MsgInfo::create("u", "n", "100", "1", "r");
    social->setMsgLsit({msg});
    EXPECT_EQ(msg->referenceCount(), 2u);  // ours and the list's
    {
        auto copy = social->getMsgLsit();
        // The getter returns a new vector of the same messages, which adds one reference to each
        // until the copy goes out of scope.
        EXPECT_EQ(msg->referenceCount(), 3u);
    }
    EXPECT_EQ(stored(), "r|u|n|100|1;");
    social->setMsgLsit({});
    EXPECT_EQ(msg->referenceCount(), 1u);

    auto friendInfo = UserInfo::create("f", "Friend", "");
    social->setUserInfoGroup({friendInfo});
    EXPECT_EQ(social->getUserInfoGroup().front().get(), friendInfo.get());
}

TEST_F(FaceBookUtilTest, EverSignedInMarkPersistsAndDecidesTheAutomaticSignIn) {
    FaceBookUtil::getInstance()->setFaceBookEverLogin(true);
    restart();
    FaceBookUtil* social = FaceBookUtil::getInstance();
    EXPECT_TRUE(social->getFaceBookEverLogin());
    EXPECT_TRUE(social->IsFbNeedToAutoLogin());
    social->setIsFbLogin(true);
    // The automatic sign-in is wanted only while the mark is set and nobody is signed in.
    EXPECT_FALSE(social->IsFbNeedToAutoLogin());
    social->setFaceBookEverLogin(false);
    // The cleared mark has to replace the stored one, or the new instance would read it as set
    // again.
    restart();
    EXPECT_FALSE(FaceBookUtil::getInstance()->getFaceBookEverLogin());
}

}  // namespace
