// The lives shop and the gem shop on the level map, and the purchase replies of the Java
// side: each paid purchase is credited exactly once, whenever and however its reply comes.
#include "ShellTestSupport.h"
#include "data/GameStore.h"
#include "engine/UserDefault.h"
#include "support/LogCapture.h"
#include "dialog/BuyGemNode.h"
#include "dialog/PurchaseLedger.h"
#include "scene/GameLevelScene.h"

namespace shelltest {
namespace {

// What the player has before, the button pressed in the lives shop, and what must be left
// afterwards. dialogsAfter is the space-separated list from dialogs(), empty when no dialog is
// open.
struct LivesCase {
    const char* name;
    int lives, gems;
    const char* button;
    int livesAfter, gemsAfter;
    const char* dialogsAfter;
};

// A life costs 200: 250 gems become 50, while 199 is one short and changes nothing. The refill
// takes 2 lives to 5 for 500, from 600 gems to 100. A purchase the player cannot pay for leaves
// both counts alone and ends in the gem shop. Each row starts below 5 lives, because the map does
// not open the lives shop at 5.
const LivesCase kLivesCases[] = {
    {"one_life", 3, 250, "touchBuyOneBtn", 4, 50, ""},
    {"refill_short_of_gems_opens_gem_shop", 4, 50, "touchBuyFullBtn", 4, 50, "BuyGemNode"},
    {"refill_capped_at_five", 2, 600, "touchBuyFullBtn", 5, 100, ""},
    {"one_life_short_of_gems", 2, 199, "touchBuyOneBtn", 2, 199, "BuyGemNode"},
};

class LivesShopTest : public ShellTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LivesShopTest, BuysOrSendsToTheGemShop) {
    const LivesCase& c = GetParam();
    start();
    toMap();
    // Set before the shop is opened, since the map looks at the number of lives when its button is
    // tapped.
    setEconomy(c.lives, c.gems);
    play("tap touchAddLifeBtn\nuntil dialog BuyLifeNode\nuntil rest");
    // The second wait for rest covers the rows where the gem shop follows the lives shop: the
    // first rest may come between the one closing and the other opening.
    play(std::string("tap ") + c.button + "\nuntil rest\nwait 0.1\nuntil rest");
    EXPECT_EQ(lives(), c.livesAfter);
    EXPECT_EQ(gems(), c.gemsAfter);
    EXPECT_EQ(dialogs(), c.dialogsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, LivesShopTest, ::testing::ValuesIn(kLivesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, LivesShopWithFullLivesDoesNotOpenAndItsButtonsAreGrey) {
    start();
    toMap();
    play("tap touchAddLifeBtn\nwait 0.5");
    EXPECT_EQ(dialogs(), "") << "the map opens no lives shop with 5 lives";
    // Opens the shop directly, past the map's own check, to reach the buttons in a state the map
    // does not lead to.
    layer<GameLevelLayer>()->addEnergyNode();
    // The tap is carried out but buys nothing: a sale would have left 600 gems.
    play("until rest\ntap touchBuyOneBtn\nwait 0.5");
    EXPECT_EQ(gems(), 800);
    EXPECT_EQ(dialogs(), "BuyLifeNode");
}

TEST_F(ShellTest, LivesShopAsksFriendsOnlyWhenSignedIn) {
    start();
    toMap();
    setEconomy(3, 800);
    play("tap touchAddLifeBtn\nuntil rest\ntap touchAskFriendBtn");
    // Looks through all messages sent since the start, so a request sent at any earlier point
    // would count too.
    EXPECT_EQ(sentCount("fb_askLives"), 0) << "signed out: the request is refused";
}

class GemShopTest : public ShellTest {
protected:
    // Each test starts with the gem shop open and at rest, the 800 gems of a first start and no
    // order made. The sums and the order numbers below rely on that.
    void SetUp() override {
        ShellTest::SetUp();
        start();
        toMap();
        play("tap touchAddCoinBtn\nuntil dialog BuyGemNode\nuntil rest");
    }
    // The parameters of the purchase request sent last.
    rapidjson::Document lastRequest() {
        // Goes from the newest message back, so the first purchase request found is the latest
        // one, whatever other messages were sent after it.
        for (auto it = game().sent().rbegin(); it != game().sent().rend(); ++it) {
            rapidjson::Document message;
            message.Parse(it->c_str());
            if (std::string(message["calling_method_params"]["eventcode"].GetString()) != "buyGoods") continue;
            rapidjson::Document params;
            // Copied with the result's own allocator, because the parsed message and its memory go
            // at the end of this round of the loop.
            params.CopyFrom(message["calling_method_params"], params.GetAllocator());
            return params;
        }
        ADD_FAILURE() << "no purchase request was sent";
        return {};
    }
    // The order number of the last request, as the Java side echoes it.
    std::string lastOrder() { return lastRequest()["order"].GetString(); }
    // Builds a reply as text. reply(1, 4, "1") gives
    // {"calling_method_params":{"buyCallBack":{"resultCode":1,"sku":4,"order":"1"}}}. The result
    // is left open until the last line, whose three braces close it and the two objects around it.
    // Without an order the member is left out altogether, not sent empty.
    static std::string reply(int resultCode, int sku, const std::string& order = {}) {
        std::string result = "{\"resultCode\":" + std::to_string(resultCode) + ",\"sku\":" + std::to_string(sku);
        if (!order.empty()) result += ",\"order\":\"" + order + "\"";
        return "{\"calling_method_params\":{\"buyCallBack\":" + result + "}}}";
    }
    // Sends the reply as a message to a group. substr(1) drops the reply's opening brace, so its
    // member joins the group and method name in one object. The parts are not escaped and must
    // hold no quotes or backslashes.
    static void deliverTo(const std::string& group, int resultCode, int sku, const std::string& order = {}) {
        ScriptedGame::deliver("{\"to_group\":\"" + group + "\",\"calling_method_name\":\"BuyCallBack\"," +
                              reply(resultCode, sku, order).substr(1));
    }
    // The gem shop's own group: the mix-in's reply path.
    std::string shopGroup() { return layer<GameLevelLayer>()->getGemsNode()->getGroupName(); }
};

TEST_F(GemShopTest, RowsShowTheirPacks) {
    BuyGemNode* shop = layer<GameLevelLayer>()->getGemsNode();
    ASSERT_NE(shop, nullptr);
    // Rows are found by tag: 700 plus the pack number, so 706 is pack 6.
    engine::Node* row6 = shop->getContentNode()->descendantByTag(706);
    ASSERT_NE(row6, nullptr);
    EXPECT_FALSE(row6->childByTag(BuyGemNode::kBonusTag)->isVisible()) << "pack 6 has no bonus";
    EXPECT_TRUE(shop->getContentNode()->descendantByTag(704)->childByTag(BuyGemNode::kBonusTag)->isVisible());
    EXPECT_TRUE(showsLabel("x90,000")) << "amounts with their thousands grouped";
    EXPECT_TRUE(showsLabel("x1,000"));
    EXPECT_TRUE(showsLabel("800")) << "the shop shows the player's gems";
    // Each bonus tag stands inside its row, clear of the pack's picture.
    for (int pack = 1; pack <= 5; ++pack) {
        engine::Node* row = shop->getContentNode()->descendantByTag(700 + pack);
        const engine::Rect bonus = row->childByTag(BuyGemNode::kBonusTag)->boundingBox();
        const engine::Rect picture = row->childByTag(BuyGemNode::kPictureTag)->boundingBox();
        // The row's first child is its background, which here stands for the row's own bounds. All
        // three boxes belong to children of the same row, so they can be compared directly.
        const engine::Rect back = row->children().front()->boundingBox();
        EXPECT_EQ(bonus.intersection(picture).size.width, 0) << "pack " << pack;
        // Joining the bonus box to the background leaves the background unchanged only if the
        // bonus lies wholly inside it.
        EXPECT_EQ(bonus.unionWith(back), back) << "pack " << pack;
    }
    // Nothing in the rows lies over anything else: bonus, amount and price each on their own.
    const std::vector<ShownLabel> shown = labels();
    // Compares each pair of labels once. Boxes that merely touch have an overlap without width or
    // height and are allowed.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const engine::Rect overlap = shown[i].box.intersection(shown[j].box);
            EXPECT_TRUE(overlap.size.width == 0 || overlap.size.height == 0)
                << shown[i].text << " lies over " << shown[j].text;
        }
    }
    EXPECT_EQ(BuyGemNode::ProductNum(1), 90000);
    EXPECT_EQ(BuyGemNode::ProductNum(6), 1000);
    // Numbers just outside the packs 1 to 6 give 0 gems and do not reach into another pack.
    EXPECT_EQ(BuyGemNode::ProductNum(0), 0);
    EXPECT_EQ(BuyGemNode::ProductNum(7), 0);
}

// The request leaves from the ledger's group with an order number, written before it is sent.
TEST_F(GemShopTest, TheRequestIsStoredThenSentWithItsOrder) {
    play("tap buyPack4");
    EXPECT_EQ(dialogs(), "BuyGemNode") << "the shop stays open";
    const rapidjson::Document request = lastRequest();
    EXPECT_STREQ(request["to_group"].GetString(), PurchaseLedger::kGroup);
    EXPECT_STREQ(request["info"].GetString(), "4");
    EXPECT_STREQ(request["to_be_called"].GetString(), "BuyCallBack");
    EXPECT_STREQ(request["order"].GetString(), "1");
    // The stored text starts with the next order number, then lists each open request as
    // order|pack. After the first order, for pack 4, that is 2 and then 1|4.
    EXPECT_EQ(gameStore().getString(PurchaseLedger::kStoreKey), "2;1|4;");
}

TEST_F(GemShopTest, ASuccessReplyForPack4Adds6000AndAFailureNothing) {
    play("tap buyPack4");
    deliverTo(PurchaseLedger::kGroup, 1, 4, lastOrder());
    EXPECT_EQ(gems(), 6800);
    EXPECT_TRUE(showsLabel("6,800")) << "the shop's own count";
    EXPECT_TRUE(showsLabel("+6,000")) << "and what the purchase added";
    play("wait 2");
    EXPECT_FALSE(showsLabel("+6,000")) << "for a moment";
    play("tap buyPack4");
    // A result code of 0 adds no gems and also does not close the order, so the success that
    // follows for the same order still counts: 6800 + 6000 = 12800.
    deliverTo(PurchaseLedger::kGroup, 0, 4, lastOrder());
    EXPECT_EQ(gems(), 6800);
    EXPECT_EQ(PurchaseLedger::getInstance()->openRequests(4), 1) << "a payment still pending may succeed later";
    deliverTo(PurchaseLedger::kGroup, 1, 4, lastOrder());
    EXPECT_EQ(gems(), 12800);
}

// One order is credited once, whichever of the two paths (the ledger's "BuyCallBack", the
// shop group's hook) its replies take and however often they come.
TEST_F(GemShopTest, ReplyPathsNeverBothCreditOnePurchase) {
    // First round, ledger first: the reply through the ledger settles the order and adds 1000 to
    // the 800, and the two later replies for the same order change nothing.
    play("tap buyPack6");
    deliverTo(PurchaseLedger::kGroup, 1, 6, lastOrder());
    deliverTo(shopGroup(), 1, 6, lastOrder());
    BuyGemNode::buySkuCallBack(reply(1, 6, lastOrder()));
    EXPECT_EQ(gems(), 1800);

    // Second round with a new order and the shop's path first, so that neither path depends on the
    // other having run before it.
    play("tap buyPack6");
    deliverTo(shopGroup(), 1, 6, lastOrder());
    deliverTo(PurchaseLedger::kGroup, 1, 6, lastOrder());
    EXPECT_EQ(gems(), 2800);
    EXPECT_EQ(PurchaseLedger::getInstance()->openRequests(6), 0);
}

// The Java side is trusted: a paid purchase it delivers without an open request is credited
// (one log line); a reply without an order settles the oldest open request of its pack.
TEST_F(GemShopTest, APaidPurchaseWithoutARequestIsCreditedOnce) {
    // Has to exist before the first delivery, since that is the one expected to log.
    LogCapture log;
    // No order and no open request, yet the pack's 2750 gems are added.
    deliverTo(PurchaseLedger::kGroup, 1, 5);
    EXPECT_EQ(gems(), 800 + 2750);
    play("tap buyPack5\ntap buyPack5");
    // Two requests are open now and the reply names neither. It settles order 1, which leaves
    // order 2 open and does not count as unrequested, so there is still just one log line.
    deliverTo(shopGroup(), 1, 5);
    EXPECT_EQ(gems(), 800 + 2 * 2750);
    EXPECT_EQ(PurchaseLedger::getInstance()->openRequests(5), 1);
    EXPECT_EQ(gameStore().getString(PurchaseLedger::kStoreKey), "3;2|5;") << "order 1 was the oldest";
    int unrequested = 0;
    for (const std::string& line : log.lines()) unrequested += line.find("without a request") != std::string::npos;
    EXPECT_EQ(unrequested, 1);
}

TEST_F(GemShopTest, AReplyAfterTheSceneChangedIsCreditedOnce) {
    // The first back closes the shop and the second leaves the map, so neither the shop nor its
    // layer is there when the reply arrives.
    play("tap buyPack5\nback\nuntil rest\nback\nuntil scene GameMainLayer");
    EXPECT_EQ(layer<GameLevelLayer>(), nullptr);
    // lastOrder() reads the game's list of sent messages, not the shop, so it still works on the
    // title.
    deliverTo(PurchaseLedger::kGroup, 1, 5, lastOrder());
    EXPECT_EQ(gems(), 800 + 2750);
    deliverTo(PurchaseLedger::kGroup, 1, 5, lastOrder());
    EXPECT_EQ(gems(), 800 + 2750);
}

// The open request is in the store: a ledger made anew (a restart) settles its reply once.
TEST_F(GemShopTest, AnOpenRequestOutlivesTheLedger) {
    play("tap buyPack3");
    const std::string order = lastOrder();
    // Drops the ledger object, so the next getInstance() has to take the open request from the
    // store.
    PurchaseLedger::clean();
    EXPECT_EQ(PurchaseLedger::getInstance()->openRequests(3), 1);
    deliverTo(PurchaseLedger::kGroup, 1, 3, order);
    EXPECT_EQ(gems(), 800 + 13500);
    // The second restart shows that the settling was stored as well: the same order comes again
    // and adds nothing to the 14300 gems.
    PurchaseLedger::clean();
    deliverTo(PurchaseLedger::kGroup, 1, 3, order);
    EXPECT_EQ(gems(), 800 + 13500);
}

TEST_F(GemShopTest, MalformedRepliesCreditNothingAndLeaveThePurchaseOpen) {
    play("tap buyPack4");
    // In turn: no text, broken JSON, a root that is not an object, parameters without a result,
    // and a result code given as a string instead of a number. The last would be a valid success
    // for pack 4 but for its type.
    for (const char* text : {"", "{not json", "[1,2]", "{\"calling_method_params\":{}}",
                             "{\"calling_method_params\":{\"buyCallBack\":{\"resultCode\":\"1\",\"sku\":4}}}"}) {
        BuyGemNode::buySkuCallBack(text);
    }
    // The same through the ledger's group: a message that names the method but has no parameters.
    ScriptedGame::deliver(std::string("{\"to_group\":\"") + PurchaseLedger::kGroup + "\",\"calling_method_name\":\"BuyCallBack\"}");
    EXPECT_EQ(gems(), 800);
    EXPECT_EQ(PurchaseLedger::getInstance()->openRequests(4), 1);
    // A proper reply still settles the order, so the bad ones neither used it up nor damaged it.
    deliverTo(PurchaseLedger::kGroup, 1, 4, lastOrder());
    EXPECT_EQ(gems(), 6800);
}

TEST_F(GemShopTest, APackOutsideOneToSixCreditsNothing) {
    play("tap buyPack4");
    // The order is a real open one, but pack 7 does not exist: the reply adds nothing and must not
    // close the request for pack 4 either.
    deliverTo(PurchaseLedger::kGroup, 1, 7, lastOrder());
    // Pack 0, the other side of the range, without an order and through the shop's hook.
    BuyGemNode::buySkuCallBack(reply(1, 0));
    EXPECT_EQ(gems(), 800);
    EXPECT_EQ(PurchaseLedger::getInstance()->openRequests(4), 1);
}

}  // namespace
}  // namespace shelltest
