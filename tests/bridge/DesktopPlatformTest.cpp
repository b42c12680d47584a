#include "DesktopPlatform.h"

#include <gtest/gtest.h>

#include "BridgeTestSupport.h"

namespace {

using bridge_test::BridgeTest;
using bridge_test::RecordingCarrier;

// The tests below count on this profile's user name and on its three messages, m1 to m3.
const std::string kProfile = FRUIT_FIXTURES_DIR "/bridge/social_profile.json";

// Keeps the order of the inbox, so comparisons check the order as well as the content.
std::vector<std::string> rids() {
    std::vector<std::string> out;
    for (const auto& msg : FaceBookUtil::getInstance()->getMsgLsit()) out.push_back(msg->getRid());
    return out;
}

// The platform replaces the test's capture as the receiver of outgoing messages.
using DesktopPlatformTest = BridgeTest;

TEST_F(DesktopPlatformTest, PurchasesSucceedAtTheNextFrameUnlessRefused) {
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refused" : "default");
        // A new platform for each round: it is destroyed at the end of the loop body, before the
        // next one takes over as receiver.
        DesktopPlatform platform({.refusePurchases = refuse,
                                  .socialProfilePath = {},
                                  .pendingPurchasesFile = {},
                                  .holdPurchases = false});
        RecordingCarrier shop;
        shop.addBuyEvent(engine::Value(4));
        EXPECT_TRUE(shop.buyResults.empty());  // not before the next frame
        EXPECT_EQ(platform.pendingReplies(), 1u);
        platform.pump();
        // The pair is the item number sent and the result code: 4 with 1 when bought, 4 with 0
        // when refused.
        EXPECT_EQ(shop.buyResults,
                  (std::vector<std::pair<std::int32_t, std::int32_t>>{{4, refuse ? 0 : 1}}));
        // The log is not cleared between rounds, so the count grows from 1 to 2.
        EXPECT_EQ(countLinesStartingWith("DesktopPlatform: received {\"calling_method_name\":"
                                         "\"userActions\""),
                  static_cast<size_t>(refuse ? 2 : 1));
    }
    // Nothing reached the fixture's receiver, because the platform had taken its place.
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(DesktopPlatformTest, RepliesCausedByADeliveryWaitForTheFollowingFrame) {
    struct Rebuyer : RecordingCarrier {
        void getBuyResult(std::int32_t sku, std::int32_t resultCode) override {
            RecordingCarrier::getBuyResult(sku, resultCode);
            // Buys again from inside the delivery. The size check limits this to the first result;
            // otherwise every pump would cause another purchase.
            if (buyResults.size() == 1) addBuyEvent(engine::Value(sku + 1));
        }
    };
    DesktopPlatform platform({});
    Rebuyer shop;
    shop.addBuyEvent(engine::Value(1));
    platform.pump();
    EXPECT_EQ(shop.buyResults.size(), 1u);
    // The second request came in during the pump and is still waiting, so one pump does not work
    // through replies that it causes itself.
    EXPECT_EQ(platform.pendingReplies(), 1u);
    platform.pump();
    ASSERT_EQ(shop.buyResults.size(), 2u);
    EXPECT_EQ(shop.buyResults[1].first, 2);
}

TEST_F(DesktopPlatformTest, SocialProfileSignsInAndServesItsMessages) {
    DesktopPlatform platform({.refusePurchases = false,
                              .socialProfilePath = kProfile,
                              .pendingPurchasesFile = {},
                              .holdPurchases = false});
    ASSERT_TRUE(platform.hasSocialProfile());
    RecordingCarrier map;
    platform.pump();
    FaceBookUtil* social = FaceBookUtil::getInstance();
    ASSERT_TRUE(social->getIsFbLogin());
    // The two escaped bytes are the UTF-8 form of the last letter, so the check does not depend on
    // how this source file is encoded.
    EXPECT_EQ(social->getMyUserInfo()->getUserName(), "Demo Zo\xC3\xAB");
    EXPECT_EQ(map.userPics, 1);

    map.addFaceBookEvent(UA_FB_GET_MSG_INFO);
    platform.pump();
    EXPECT_EQ(map.msgResults, 1);
    EXPECT_EQ(rids(), (std::vector<std::string>{"m1", "m2", "m3"}));

    // The inbox handles m2: the Java side forgets it, and a new request does not bring it back.
    map.addFaceBookEvent(UA_FB_DEL_MSG, {}, "m2");
    // The event informs only the platform; the local inbox has to be changed separately. The
    // request that follows would show m2 again if the platform still kept it.
    social->delLMsg("m2");
    map.addFaceBookEvent(UA_FB_GET_MSG_INFO);
    platform.pump();
    EXPECT_EQ(rids(), (std::vector<std::string>{"m1", "m3"}));
    // The group name differs from carrier to carrier, so it is taken from the one that sent the
    // event.
    EXPECT_TRUE(logged("DesktopPlatform: received {\"calling_method_name\":\"userActions\","
                       "\"calling_method_params\":{\"eventcode\":\"fb_delMsg\",\"info\":\"m2\","
                       "\"to_group\":\"" + map.getGroupName() + "\"}}"));
    EXPECT_EQ(countLinesStartingWith("DesktopPlatform: answering "), 3u);
}

TEST_F(DesktopPlatformTest, SignInWaitsForACarrierAndHappensOnce) {
    DesktopPlatform platform({.refusePurchases = false,
                              .socialProfilePath = kProfile,
                              .pendingPurchasesFile = {},
                              .holdPurchases = false});
    // With no carrier there is nobody to deliver the sign-in to. It must wait rather than get
    // lost, as the next pump shows.
    platform.pump();
    EXPECT_FALSE(FaceBookUtil::getInstance()->getIsFbLogin());
    RecordingCarrier scene;
    platform.pump();
    // The second pump would raise the picture count to 2 if the sign-in were repeated.
    platform.pump();
    EXPECT_TRUE(FaceBookUtil::getInstance()->getIsFbLogin());
    EXPECT_EQ(scene.userPics, 1);

    // A later explicit sign-in request is answered to the asking carrier.
    RecordingCarrier dialog;
    // Both carriers are alive here, so the unchanged count of the first one proves that the answer
    // goes only to the one asking.
    dialog.addFaceBookEvent(UA_FB_LOGIN);
    platform.pump();
    EXPECT_EQ(dialog.userPics, 1);
    EXPECT_EQ(scene.userPics, 1);
}

TEST_F(DesktopPlatformTest, WithoutAProfileSocialRequestsAreOnlyLogged) {
    DesktopPlatform platform({});
    RecordingCarrier scene;
    scene.addFaceBookEvent(UA_FB_LOGIN);
    scene.addFaceBookEvent(UA_FB_GET_STATE);
    scene.addAdEvent(UA_SHOW_ADMOB_B);
    EXPECT_EQ(countLinesStartingWith("DesktopPlatform: received "), 3u);
    // Logging a request does not mean queueing a reply: three were received and none is pending.
    EXPECT_EQ(platform.pendingReplies(), 0u);
    platform.pump();
    EXPECT_FALSE(FaceBookUtil::getInstance()->getIsFbLogin());
}

TEST_F(DesktopPlatformTest, AnUnusableProfileLogsOneLineAndRunsWithoutAccount) {
    for (const std::string& path :
         {std::string(FRUIT_FIXTURES_DIR "/bridge/social_profile_broken.json"),
          std::string(FRUIT_FIXTURES_DIR "/bridge/no_such_profile.json")}) {
        SCOPED_TRACE(path);
        // Cleared for each path, so that the count of one below belongs to this platform alone.
        m_lines.clear();
        DesktopPlatform platform({.refusePurchases = false,
                                  .socialProfilePath = path,
                                  .pendingPurchasesFile = {},
                                  .holdPurchases = false});
        EXPECT_FALSE(platform.hasSocialProfile());
        EXPECT_EQ(countLinesStartingWith("DesktopPlatform: social profile " + path), 1u);
        RecordingCarrier scene;
        // A carrier is present and a frame passes, the conditions under which a usable profile
        // would sign in.
        platform.pump();
        EXPECT_FALSE(FaceBookUtil::getInstance()->getIsFbLogin());
    }
}

TEST_F(DesktopPlatformTest, GoingAwayRestoresThePreviousReceiver) {
    {
        // The inner scope destroys the platform before the carrier sends, so the message must
        // arrive at the fixture's receiver again.
        DesktopPlatform platform({});
    }
    VelmoraUtil carrier;
    carrier.addAdEvent(UA_RATING);
    EXPECT_EQ(m_sent.size(), 1u);
}

}  // namespace
