/*
 * Exercises VelmoraUtil in both directions: the events it sends out as JSON messages, and the
 * replies that NDKHelper hands back to its callbacks by group and method name. Every carrier takes
 * a group name of its own from a counter shared by the process and registers its callbacks under
 * it, so a reply reaches only the carrier it names. Sign-in state, user record and message list
 * live in the FaceBookUtil singleton and are common to all carriers. Sent messages gather in
 * m_sent and log lines in m_lines, which tests clear between steps so that counts and comparisons
 * cover one step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BridgeTestSupport.h"
#include "support/SecondProcess.h"

namespace {

using bridge_test::BridgeTest;
using bridge_test::incoming;
using bridge_test::Params;
using bridge_test::RecordingCarrier;

// Skips the six characters of the prefix, so "group_12" gives 12. The name must be at least that
// long; std::atoi gives 0 if no digits follow.
int groupNumber(const VelmoraUtil& carrier) {
    return std::atoi(carrier.getGroupName().c_str() + std::string_view("group_").size());
}

class VelmoraUtilTest : public BridgeTest {
protected:
    void signIn() { FaceBookUtil::getInstance()->setIsFbLogin(true); }
    // Goes through the dispatcher with the receiver's own group name, so the registered selectors
    // are tested along with the callbacks. params is raw JSON text and must bring its own quotes
    // if it is to be a string.
    void deliver(const VelmoraUtil& to, const std::string& method, const std::string& params) {
        NDKHelper::CPPNativeCallHandler(incoming(to.getGroupName(), method, params));
    }
};

// Run in a process of its own (the death-test machinery re-executes the test program), so
// the group counter starts there from zero.
TEST(VelmoraUtilProcessTest, GroupNumbersCountEveryConstructionOfTheProcess) {
    SKIP_WITHOUT_SECOND_PROCESS();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child, whose findings reach the parent only as an exit code, hence the
    // collected ok. One carrier plus 99 temporaries make 100 constructions. Each is destroyed
    // before the next is made, so "group_100" shows that the counter counts constructions, not
    // live objects.
    EXPECT_EXIT(
        {
            auto first = std::make_unique<VelmoraUtil>();
            bool ok = first->getGroupName() == "group_1";
            first.reset();
            std::string hundredth;
            for (int i = 2; i <= 100; ++i) hundredth = VelmoraUtil().getGroupName();
            ok = ok && hundredth == "group_100";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(VelmoraUtilTest, NumbersAreNeverReusedAfterDestruction) {
    int first = 0;
    {
        VelmoraUtil carrier;
        first = groupNumber(carrier);
    }
    VelmoraUtil alive;
    VelmoraUtil next;
    // Compared with first rather than with fixed numbers, because tests run earlier in the same
    // process may have moved the counter.
    EXPECT_EQ(groupNumber(alive), first + 1);
    EXPECT_EQ(groupNumber(next), first + 2);
}

TEST_F(VelmoraUtilTest, EachCarrierRegistersSixSelectorsInItsGroupAndRemovesThemAtTheEnd) {
    // Other selectors may be registered already, so the sizes below are counted from here.
    size_t before = NDKHelper::selectorList().size();
    auto carrier = std::make_unique<VelmoraUtil>();
    const std::string group = carrier->getGroupName();
    std::vector<std::string> names;
    for (const auto& node : NDKHelper::selectorList()) {
        if (node.group == group) names.push_back(node.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"FbStatusCallBack", "FbLoginCallBack",
                                               "FbLogoutCallBack", "FbMsgCallBack",
                                               "FbUserCallBack", "BuyCallBack"}));
    VelmoraUtil other;
    m_lines.clear();
    carrier.reset();
    EXPECT_EQ(NDKHelper::selectorList().size(), before + 6);  // only `other` is left
    // The "Size" line is written before the removal, when the entries of both carriers are there:
    // 6 + 6 = 12 above the start. The "Left Size" line comes after it, with 6 remaining.
    const std::string size = std::to_string(before + 12);
    const std::string left = std::to_string(before + 6);
    EXPECT_EQ(m_lines, (std::vector<std::string>{
                           "VelmoraUtil::RemoveSelector,Group Name is " + group,
                           "NDKHelper::RemoveSelectorsInGroup begin",
                           "NDKHelper::RemoveSelectorsInGroup groupName is " + group,
                           "NDKHelper::RemoveSelectorsInGroup----selectorList Size " + size,
                           "NDKHelper::RemoveSelectorsInGroup----selectorList Left Size " + left,
                           "NDKHelper::RemoveSelectorsInGroup end"}));
}

struct AdRow {
    int action;
    std::string info;
    const char* eventcode;  // null: nothing is sent
    bool ownGroup;
    bool sendsInfo;
};

TEST_F(VelmoraUtilTest, AdEventsFollowTheEventTable) {
    // Action 11 is the only one here sent to the carrier's own group and the only one that passes
    // info on, and that just when it is not empty: "17" goes out, while "" leaves the key away.
    // Action 9 drops its info. The codes tested outside 1 to 12 send nothing, among them 20, which
    // is a login when given to addFaceBookEvent.
    const std::vector<AdRow> rows = {
        {1, "", "showAdmobB", false, false},       {2, "", "showAdmobI", false, false},
        {3, "", "showFull", false, false},         {4, "", "showExit", false, false},
        {5, "", "hideAdmobB", false, false},       {6, "", "hideAdmobI", false, false},
        {7, "", "More", false, false},             {8, "", "Rating", false, false},
        {9, "ignored", "ShowStar", false, false},  {10, "", "GoogleJia", false, false},
        {11, "17", "GoogleSbLeader", true, true},  {11, "", "GoogleSbLeader", true, false},
        {12, "", "showChartboostI", false, false}, {0, "", nullptr, false, false},
        {13, "", nullptr, false, false},           {19, "", nullptr, false, false},
        {20, "", nullptr, false, false},           {-1, "", nullptr, false, false},
    };
    RecordingCarrier carrier;
    for (const AdRow& row : rows) {
        SCOPED_TRACE(row.action);
        m_sent.clear();
        carrier.addAdEvent(row.action, row.info);
        if (!row.eventcode) {
            EXPECT_TRUE(m_sent.empty());
            continue;
        }
        ASSERT_EQ(m_sent.size(), 1u);
        auto message = sent().front();
        EXPECT_EQ(message.method, "userActions");
        Params expected{{"to_group", row.ownGroup ? carrier.getGroupName() : "AdsNormalGroup"},
                        {"eventcode", row.eventcode}};
        // The whole parameter map is compared, so an "info" key sent without need fails the row
        // just as a lacking one does.
        if (row.sendsInfo) expected["info"] = row.info;
        EXPECT_EQ(message.params, expected);
    }
}

struct SocialRow {
    int action;
    const char* eventcode;  // null: refused with the error line
    bool sentWhileSignedOut;
};

TEST_F(VelmoraUtilTest, SocialEventsNeedTheSignInExceptLoginAndState) {
    // Codes 22, 29 and 1 stand for no social event. Signed out, they are turned away by the
    // sign-in check like most others; signed in, they pass it and end at the error line.
    const std::vector<SocialRow> rows = {
        {20, "fb_login", true},       {21, "fb_logout", false},   {22, nullptr, false},
        {23, "fb_sendSheart", false}, {24, "fb_askLives", false}, {25, "fb_getMsgInfo", false},
        {26, "fb_inviteFb", false},   {27, "fb_getState", true},  {28, "fb_delMsg", false},
        {29, nullptr, false},         {1, nullptr, false},
    };
    RecordingCarrier carrier;
    for (bool signedIn : {false, true}) {
        FaceBookUtil::getInstance()->setIsFbLogin(signedIn);
        for (const SocialRow& row : rows) {
            SCOPED_TRACE(std::to_string(row.action) + (signedIn ? " signed in" : " signed out"));
            m_sent.clear();
            m_lines.clear();
            carrier.addFaceBookEvent(row.action, "Cb", "info text");
            EXPECT_TRUE(logged("VelmoraUtil::addFaceBookEvent,uAction:" +
                               std::to_string(row.action) +
                               ",callBackMethod:Cb,actionInfo:info text"));
            // Login and the state query have to work while signed out, because the automatic
            // sign-in is made of these two.
            bool passesLogin = signedIn || row.action == 20 || row.action == 27;
            EXPECT_EQ(logged("VelmoraUtil::addFaceBookEvent,NO LOGIN"), !passesLogin);
            // The line is written even for codes without an event, so it tells that the sign-in
            // check was passed, not that a message went out.
            EXPECT_EQ(logged("VelmoraUtil::addFaceBookEvent,will SendUserActionsOpt"), passesLogin);
            if (!passesLogin) {
                EXPECT_TRUE(m_sent.empty());
                continue;
            }
            if (!row.eventcode) {
                EXPECT_TRUE(logged("---->>>>>> addFaceBookEvent err "));
                EXPECT_TRUE(m_sent.empty());
                continue;
            }
            ASSERT_EQ(m_sent.size(), 1u);
            EXPECT_EQ(sent().front().params,
                      (Params{{"to_group", carrier.getGroupName()},
                              {"eventcode", row.eventcode},
                              {"to_be_called", "Cb"},
                              {"info", "info text"}}));
            EXPECT_TRUE(logged(std::string("VelmoraUtil::sendUserActionsOpt-----EventStr:") +
                               row.eventcode + ",FunName:Cb,info:info text"));
        }
    }
}

TEST_F(VelmoraUtilTest, ANonAsciiInfoLeavesAsUnicodeEscapes) {
    signIn();
    RecordingCarrier carrier;
    carrier.addFaceBookEvent(23, "", "Zo\xC3\xAB\xF0\x9F\x8D\x93");  // Zoë🍓
    ASSERT_EQ(m_sent.size(), 1u);
    // The raw text is searched, because parsing it would undo the escapes. The strawberry lies
    // above U+FFFF and needs a surrogate pair: 0x1F353 - 0x10000 = 0xF353, whose upper ten bits
    // 0x3C give D83C and lower ten bits 0x353 give DF53.
    EXPECT_NE(m_sent[0].find(R"("info":"Zo\u00EB\uD83C\uDF53")"), std::string::npos) << m_sent[0];
    // An empty callback name leaves the key out instead of sending it empty.
    EXPECT_EQ(sent().front().params.count("to_be_called"), 0u);
}

TEST_F(VelmoraUtilTest, PurchaseRequestCarriesTheItemAndTheReplySelector) {
    RecordingCarrier carrier;
    carrier.addBuyEvent(engine::Value(3));
    ASSERT_EQ(m_sent.size(), 1u);
    // The integer 3 goes out as the text "3", and the reply selector is one of the six that each
    // carrier registers. No sign-in is needed.
    EXPECT_EQ(sent().front().params, (Params{{"to_group", carrier.getGroupName()},
                                             {"eventcode", "buyGoods"},
                                             {"to_be_called", "BuyCallBack"},
                                             {"info", "3"}}));
}

// The result pair has the sku first, the reverse of the order in the reply texts.
struct BuyRow {
    const char* what;
    std::string params;
    std::pair<int, int> result;  // (sku, resultCode)
    const char* verdictLine;     // null: no verdict line
};

TEST_F(VelmoraUtilTest, PurchaseRepliesReachTheHookWithMinusOneWhenUnusable) {
    // A resultCode of 1 is a success; 7 and 0 are failures. Within a buyCallBack object, a member
    // that is absent or not an integer reads as 0, as "1" and 2.5 do. Without such an object the
    // hook gets -1 for both values and no verdict is logged.
    const std::vector<BuyRow> rows = {
        {"success", R"({"buyCallBack":{"resultCode":1,"sku":3}})", {3, 1}, "购买成功"},
        {"failure", R"({"buyCallBack":{"resultCode":7,"sku":2}})", {2, 7}, "购买失败"},
        {"wrong types", R"({"buyCallBack":{"resultCode":"1","sku":2.5}})", {0, 0}, "购买失败"},
        {"members missing", R"({"buyCallBack":{}})", {0, 0}, "购买失败"},
        {"no buyCallBack", R"({"callBack":{"resultCode":1,"sku":3}})", {-1, -1}, nullptr},
        {"buyCallBack not an object", R"({"buyCallBack":[1,3]})", {-1, -1}, nullptr},
        {"params not an object", R"("buyCallBack")", {-1, -1}, nullptr},
    };
    RecordingCarrier carrier;
    for (const BuyRow& row : rows) {
        SCOPED_TRACE(row.what);
        carrier.buyResults.clear();
        m_lines.clear();
        deliver(carrier, "BuyCallBack", row.params);
        ASSERT_EQ(carrier.buyResults.size(), 1u);
        EXPECT_EQ(carrier.buyResults[0], row.result);
        EXPECT_TRUE(logged("VelmoraUtil :: BuyCallBack"));
        EXPECT_EQ(countLines("购买成功") + countLines("购买失败"), row.verdictLine ? 1u : 0u);
        if (row.verdictLine) {
            EXPECT_TRUE(logged(row.verdictLine));
        }
    }
}

TEST_F(VelmoraUtilTest, EmptyOrUnparsableRepliesAreLoggedAndGoNoFurther) {
    RecordingCarrier carrier;
    // The callbacks are called directly here, since an empty or broken text has no group by which
    // the dispatcher could route it.
    carrier.BuyCallBack("");
    carrier.BuyCallBack("{\"calling_method_params\":");
    // Unlike the social callbacks below, a purchase still reports to its hook when the text cannot
    // be used.
    EXPECT_EQ(carrier.buyResults,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{-1, -1}, {-1, -1}}));
    // Only the cut-off text counts as a parse error; the empty one does not.
    EXPECT_EQ(countLinesStartingWith("GetParseError "), 1u);

    carrier.FbStatusCallBack("");
    EXPECT_TRUE(logged("VelmoraUtil::FbStatusCallBack------data size is 0======="));
    carrier.FbUserCallBack("");
    EXPECT_TRUE(logged("VelmoraUtil::FbUserCallBack------data size is 0======="));
    carrier.FbStatusCallBack("not json");
    carrier.FbUserCallBack("[1,");
    EXPECT_EQ(countLinesStartingWith("GetParseError "), 3u);
    carrier.FbMsgCallBack("");
    EXPECT_TRUE(carrier.states.empty());
    EXPECT_EQ(carrier.userPics, 0);
    EXPECT_EQ(carrier.msgResults, 0);
    EXPECT_FALSE(FaceBookUtil::getInstance()->getIsFbLogin());
}

TEST_F(VelmoraUtilTest, RepliesToADestroyedCarrierAreDropped) {
    // The survivor shows that a reply for a vanished group is not passed on to another carrier.
    RecordingCarrier survivor;
    std::string goneGroup;
    {
        RecordingCarrier gone;
        goneGroup = gone.getGroupName();
    }
    NDKHelper::CPPNativeCallHandler(
        incoming(goneGroup, "BuyCallBack", R"({"buyCallBack":{"resultCode":1,"sku":3}})"));
    NDKHelper::CPPNativeCallHandler(
        incoming(goneGroup, "FbUserCallBack", R"({"callBack":{"mUserId":"1","mUser":"A"}})"));
    EXPECT_TRUE(survivor.buyResults.empty());
    // The purchase callback logs this line even for unusable replies, so its absence means that
    // the callback did not run.
    EXPECT_FALSE(logged("VelmoraUtil :: BuyCallBack"));
    EXPECT_FALSE(FaceBookUtil::getInstance()->getIsFbLogin());
}

TEST_F(VelmoraUtilTest, StateReplySetsTheStateAndCallsTheHook) {
    RecordingCarrier carrier;
    deliver(carrier, "FbStatusCallBack", R"({"callBack":{"mState":4}})");
    EXPECT_EQ(FaceBookUtil::getInstance()->getFaceBookState(), 4);
    EXPECT_TRUE(logged("VelmoraUtil::FbStatusCallBack-------State : 4"));
    // A string in place of the number reads as 0, and that 0 is stored and passed to the hook.
    deliver(carrier, "FbStatusCallBack", R"({"callBack":{"mState":"5"}})");
    EXPECT_EQ(FaceBookUtil::getInstance()->getFaceBookState(), 0);
    deliver(carrier, "FbStatusCallBack", R"({"state":{"mState":6}})");  // ignored
    EXPECT_EQ(FaceBookUtil::getInstance()->getFaceBookState(), 0);
    // Two entries for three replies: the one without a callBack object changed no state and called
    // no hook.
    EXPECT_EQ(carrier.states, (std::vector<std::int32_t>{4, 0}));
}

TEST_F(VelmoraUtilTest, PendingSignInSendsExactlyOneLoginOnTheStateReply) {
    RecordingCarrier neverSignedIn;
    // Without the ever-signed-in mark nothing is asked and nothing stays pending.
    neverSignedIn.autoLoginFaceBook();
    EXPECT_TRUE(m_sent.empty());
    EXPECT_FALSE(neverSignedIn.getNeedLogin());

    FaceBookUtil::getInstance()->setFaceBookEverLogin(true);
    RecordingCarrier carrier;
    RecordingCarrier bystander;
    carrier.autoLoginFaceBook();
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(sent()[0].params.at("eventcode"), "fb_getState");
    EXPECT_TRUE(carrier.getNeedLogin());

    m_sent.clear();
    deliver(bystander, "FbStatusCallBack", R"({"callBack":{"mState":0}})");
    EXPECT_TRUE(m_sent.empty());  // the flag belongs to the carrier that asked
    deliver(carrier, "FbStatusCallBack", R"({"callBack":{"mState":0}})");
    // The first reply sends the login and clears the flag, so this second one must send nothing.
    deliver(carrier, "FbStatusCallBack", R"({"callBack":{"mState":0}})");
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(sent()[0].params,
              (Params{{"to_group", carrier.getGroupName()}, {"eventcode", "fb_login"}}));
    EXPECT_FALSE(carrier.getNeedLogin());
}

TEST_F(VelmoraUtilTest, UserReplySignsInWithANonAsciiNameFromUnicodeEscapes) {
    RecordingCarrier carrier;
    deliver(carrier, "FbUserCallBack",
            R"({"callBack":{"mUserId":"10001","mUser":"Zo\u00eb \u540d \ud83d\ude00","path":"p.png"}})");
    FaceBookUtil* social = FaceBookUtil::getInstance();
    ASSERT_TRUE(social->getMyUserInfo());
    EXPECT_EQ(social->getMyUserInfo()->getUserId(), "10001");
    // The escapes arrive as UTF-8 bytes: U+00EB becomes C3 AB, U+540D becomes E5 90 8D, and the
    // pair D83D DE00 joins to U+1F600, which is F0 9F 98 80.
    EXPECT_EQ(social->getMyUserInfo()->getUserName(), "Zo\xC3\xAB \xE5\x90\x8D \xF0\x9F\x98\x80");
    EXPECT_EQ(social->getMyUserInfo()->getPicPath(), "p.png");
    EXPECT_TRUE(social->getIsFbLogin());
    // The reply carries no state of its own; the user record arriving sets it to 1.
    EXPECT_EQ(social->getFaceBookState(), 1);
    EXPECT_EQ(carrier.userPics, 1);
    EXPECT_TRUE(logged("VelmoraUtil::FbUserCallBack-------UserId : 10001"));
    EXPECT_TRUE(logged("VelmoraUtil::FbUserCallBack-------path : p.png"));

    // The ever-signed-in mark is stored; the signed-in state is not.
    restart();
    EXPECT_TRUE(FaceBookUtil::getInstance()->getFaceBookEverLogin());
    EXPECT_FALSE(FaceBookUtil::getInstance()->getIsFbLogin());
    EXPECT_TRUE(FaceBookUtil::getInstance()->IsFbNeedToAutoLogin());
}

TEST_F(VelmoraUtilTest, UserReplyReplacesTheOwnRecordAndReadsWrongTypesAsEmpty) {
    RecordingCarrier carrier;
    deliver(carrier, "FbUserCallBack", R"({"callBack":{"mUserId":"1","mUser":"A"}})");
    // Holding the first record keeps its memory in use, so the second cannot get the same address
    // and the pointer comparison below is meaningful.
    engine::RefPtr<UserInfo> first = FaceBookUtil::getInstance()->getMyUserInfo();
    deliver(carrier, "FbUserCallBack", R"({"callBack":{"mUserId":2,"mUser":null}})");
    auto second = FaceBookUtil::getInstance()->getMyUserInfo();
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(first->referenceCount(), 1u);  // released by the social state
    // Wrong types do not void the reply: the record is replaced all the same, with the number and
    // the null read as empty strings.
    EXPECT_EQ(second->getUserId(), "");
    EXPECT_EQ(second->getUserName(), "");

    deliver(carrier, "FbUserCallBack", R"({"user":{"mUserId":"3"}})");  // ignored
    EXPECT_EQ(FaceBookUtil::getInstance()->getMyUserInfo().get(), second.get());
    EXPECT_EQ(carrier.userPics, 2);
}

TEST_F(VelmoraUtilTest, MessageListReplyFillsTheSocialStateAndCallsTheHook) {
    RecordingCarrier carrier;
    deliver(carrier, "FbMsgCallBack",
            R"({"list":[{"action":"100","uid":"u1","uname":"Ann","heart":"1","rid":"7"}]})");
    EXPECT_EQ(carrier.msgResults, 1);
    ASSERT_EQ(FaceBookUtil::getInstance()->getMsgLsit().size(), 1u);
    EXPECT_EQ(FaceBookUtil::getInstance()->getMsgLsit()[0]->getUname(), "Ann");
    EXPECT_TRUE(logged("VelmoraUtil :: FbMsgCallBack"));
}

struct ReplyLinesRow {
    const char* method;
    std::string params;
    // The message text contains the carrier's group name, known only at run time, so "%m" is
    // filled in by the loop.
    std::vector<std::string> handlerLines;  // "%m" stands for the whole message text
};

// With the default hooks every reply writes the dispatcher's lines, its handler's lines and
// the hooks' lines, in this order and with these exact texts.
TEST_F(VelmoraUtilTest, RepliesWriteTheirLinesInOrder) {
    // One carrier and one social state serve all rows. The message row relies on rid "7" not being
    // listed yet, or its save line would not be written.
    const std::vector<ReplyLinesRow> rows = {
        {"FbStatusCallBack", R"({"callBack":{"mState":2}})",
         {"VelmoraUtil::FbStatusCallBack", "VelmoraUtil::FbStatusCallBack------ data is:%m",
          "VelmoraUtil::FbStatusCallBack-------State : 2", "VelmoraUtil::getFbState,state is 2"}},
        {"FbUserCallBack", R"({"callBack":{"mUserId":"u9","mUser":"Ann","path":"a.png"}})",
         {"VelmoraUtil::FbUserCallBack", "VelmoraUtil::FbUserCallBack------ data is:%m",
          "VelmoraUtil::FbUserCallBack-------UserId : u9",
          "VelmoraUtil::FbUserCallBack-------mUser : Ann",
          "VelmoraUtil::FbUserCallBack-------path : a.png", "UserPic :: setUserPic"}},
        {"FbMsgCallBack",
         R"({"list":[{"action":"100","uid":"u1","uname":"Ann","heart":"1","rid":"7"}]})",
         {"VelmoraUtil :: FbMsgCallBack", "FbMsgCallBack-- %m", "FaceBookUtil::parseMsg-- %m",
          "FaceBookUtil::saveStringMsg-----strMsg is 7|u1|Ann|100|1;",
          "FbMsgCallBack getMsgResult"}},
        {"FbLoginCallBack", "{}", {"VelmoraUtil :: FbLoginCallBack"}},
        {"FbLogoutCallBack", "{}", {"VelmoraUtil :: FbLogoutCallBack"}},
        {"BuyCallBack", R"({"buyCallBack":{"resultCode":1,"sku":3}})",
         {"VelmoraUtil :: BuyCallBack", "购买成功"}},
    };
    VelmoraUtil carrier;
    for (const ReplyLinesRow& row : rows) {
        SCOPED_TRACE(row.method);
        const std::string text = incoming(carrier.getGroupName(), row.method, row.params);
        std::vector<std::string> expected = {
            "NDKHelper>>>>> HandleMessageNew,methodParams: " + text + " ",
            "NDKHelper>>>>> groupNameStr " + carrier.getGroupName(),
            std::string("NDKHelper>>>>> methodNameStr ") + row.method,
            "NDKHelper>>>>> begin " + text};
        for (std::string line : row.handlerLines) {
            if (auto at = line.find("%m"); at != std::string::npos) line.replace(at, 2, text);
            expected.push_back(line);
        }
        // The dispatcher writes "data" after the callback's own lines, so it closes the list.
        expected.emplace_back("data");
        m_lines.clear();
        NDKHelper::CPPNativeCallHandler(text);
        EXPECT_EQ(m_lines, expected);
    }
}

TEST_F(VelmoraUtilTest, LoginAndLogoutRepliesOnlyReachTheirHooks) {
    VelmoraUtil carrier;
    deliver(carrier, "FbLoginCallBack", "{}");
    deliver(carrier, "FbLogoutCallBack", "{}");
    EXPECT_TRUE(logged("VelmoraUtil :: FbLoginCallBack"));
    EXPECT_TRUE(logged("VelmoraUtil :: FbLogoutCallBack"));
    // The login reply alone does not sign in; that happens with the user reply.
    EXPECT_FALSE(FaceBookUtil::getInstance()->getIsFbLogin());
    EXPECT_TRUE(m_sent.empty());
}

}  // namespace
