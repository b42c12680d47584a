// The out-of-moves offer: short of gems, bought, declined, closed by the back key over the gem
// shop, and a purchase whose close is refused.
#include "ResultsTestSupport.h"
#include "engine/TimelineManager.h"

namespace resultstest {
namespace {

// The length is compared first because the subtraction is unsigned: a text shorter than the tail
// would wrap to a huge offset and make compare throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class OfferTest : public ResultsTest {};

TEST_F(OfferTest, ShortOfGemsOpensTheGemShopAboveAndTakesNothing) {
    startLevel(1);
    // 400 gems are 100 short of the offer's price of 500.
    setEconomy(5, 400);
    runOutOfMoves();
    play("tap touchBuyMoveBtn\nuntil rest");
    EXPECT_EQ(dialogs(), "NoMoreNode BuyGemNode") << "the gem shop is front-most";
    EXPECT_EQ(layer()->getGemShop()->zOrder(), NoMoreNode::kGemShopZ);
    EXPECT_EQ(gems(), 400);
    EXPECT_EQ(layer()->getLeftSteps(), 0);
    EXPECT_TRUE(layer()->getIsGameOver());
}

TEST_F(OfferTest, BuyingGivesFiveMovesForFiveHundredGemsAndTheSameOfferComesBack) {
    startLevel(1);
    runOutOfMoves();
    // Kept to show at the end that running out again brings back this very node, not a new one.
    NoMoreNode* offer = layer()->getNoMoreNode();
    EXPECT_TRUE(endsWith(offer->getCostSprite()->texture()->key(), NoMoreNode::kMovesPicture));
    EXPECT_EQ(offer->getCostLabel()->string(), "500");
    EXPECT_TRUE(showsLabel("Out of moves!"));
    play("tap touchBuyMoveBtn\nwait 0.7");
    // The fresh store holds 800 gems, and 800 - 500 leaves 300.
    EXPECT_EQ(gems(), 300);
    EXPECT_EQ(layer()->getLeftSteps(), 5);
    EXPECT_FALSE(layer()->getIsGameOver());
    EXPECT_FALSE(offer->getIsShow());
    EXPECT_EQ(dialogs(), "HintNode") << "the five-moves warning";
    // The board's last update is noted so that a later, higher frame proves it is being updated
    // again.
    const std::uint64_t frame = layer()->getLogicLayer()->lastUpdateFrame();
    play("wait 0.2");
    EXPECT_GT(layer()->getLogicLayer()->lastUpdateFrame(), frame) << "the board runs again";

    play("wait 1.5");
    runOutOfMoves();
    EXPECT_EQ(layer()->getNoMoreNode(), offer);
}

TEST_F(OfferTest, OnATimeLevelBuyingGivesFifteenSeconds) {
    startLevel(10);
    // Takes off far more time than the level has, so the offer opens without waiting for the
    // clock.
    layer()->subTime(1000.0f);
    play("until dialog NoMoreNode 10\nuntil rest");
    EXPECT_TRUE(endsWith(layer()->getNoMoreNode()->getCostSprite()->texture()->key(), NoMoreNode::kSecondsPicture));
    EXPECT_TRUE(showsLabel("Out of time!"));
    EXPECT_FALSE(showsLabel("Out of moves!"));
    play("tap touchBuyMoveBtn\nwait 0.7");
    EXPECT_EQ(gems(), 300);
    const float left = layer()->getLeftTime();
    // The 15 bought seconds have begun to run within the 0.7 second wait, so the value must lie
    // strictly between 14 and 15.
    EXPECT_GT(left, 14.0f);
    EXPECT_LT(left, 15.0f) << "the clock runs again";
    EXPECT_FALSE(layer()->getIsGameOver());
    play("wait 0.5");
    EXPECT_NEAR(layer()->getLeftTime(), left - 0.5f, 0.05f);
}

TEST_F(OfferTest, EndingTheLevelOpensTheLostDialogAndForgetsTheOffer) {
    startLevel(1);
    runOutOfMoves();
    play("tap touchEndGameBtn\nuntil dialog FailedNode\nuntil rest");
    EXPECT_EQ(dialogs(), "FailedNode");
    // Declining drops the node, unlike buying, which keeps it for the next time.
    EXPECT_EQ(layer()->getNoMoreNode(), nullptr);
    EXPECT_EQ(gems(), 800);
    EXPECT_EQ(lives(), 4);
    EXPECT_EQ(storeKey("FailedCount"), "1");
}

// With 100 gems the buy button opens the shop over the offer. The first back press takes away only
// the front-most dialog, and the second declines the offer.
TEST_F(OfferTest, BackKeyOverTheGemShopClosesOnlyTheShopThenTheOfferEnds) {
    startLevel(1);
    setEconomy(5, 100);
    runOutOfMoves();
    play("tap touchBuyMoveBtn\nuntil rest\nback\nuntil rest");
    EXPECT_EQ(dialogs(), "NoMoreNode");
    play("back\nuntil dialog FailedNode\nuntil rest");
    EXPECT_EQ(dialogs(), "FailedNode");
    EXPECT_EQ(layer()->getNoMoreNode(), nullptr);
    EXPECT_EQ(gems(), 100);
}

// A purchase whose close the dialog base refuses (a timeline still runs when the button's press
// ends) takes no gems; pressed again later, it buys.
TEST_F(OfferTest, ARefusedCloseCostsNoGems) {
    startLevel(1);
    runOutOfMoves();
    NoMoreNode* offer = layer()->getNoMoreNode();
    play("tap touchBuyMoveBtn\nwait 0.1");
    // Started 0.1 seconds after the tap, while the button's press is still playing, so that a
    // timeline is running on the offer at the moment it tries to close.
    engine::TimelineManager::of(offer->getContentNode())->runTimeline("appear");
    play("wait 0.3");
    EXPECT_EQ(gems(), 800);
    EXPECT_EQ(layer()->getLeftSteps(), 0);
    EXPECT_TRUE(offer->getIsShow());
    // Waiting for rest lets that timeline finish, so this close is accepted. The 300 gems left
    // show that the two presses together were charged once.
    play("until rest\ntap touchBuyMoveBtn\nwait 0.7");
    EXPECT_EQ(gems(), 300);
    EXPECT_EQ(layer()->getLeftSteps(), 5);
}

}  // namespace
}  // namespace resultstest
