// The banners over the board and the gem button's pause.
#include "ResultsTestSupport.h"
#include "dialog/BuyGemNode.h"
#include "dialog/HintNode.h"
#include "engine/MenuItem.h"

namespace resultstest {
namespace {

constexpr const char* kNoPossibleFile = "ccbi/hint/no_possible.ccbi";
constexpr const char* kFiveMovesFile = "ccbi/hint/leftFiveStep.ccbi";

// The banners of one file among the node's children.
std::vector<HintNode*> bannersIn(engine::Node* node, const std::string& file) {
    std::vector<HintNode*> banners;
    for (const auto& child : node->children()) {
        auto* banner = dynamic_cast<HintNode*>(child.get());
        if (banner && banner->getFile() == file) banners.push_back(banner);
    }
    return banners;
}

// The no-possible-move banner is made once and shown again; each showing holds the board until
// it has played and then reshuffles once.
TEST_F(ResultsTest, TheNoPossibleMoveBannerIsReusedAndEndsHidden) {
    startLevel(1);
    for (int showing = 1; showing <= 2; ++showing) {
        layer()->addNoPossibleHint();
        play("wait 0.5");
        EXPECT_TRUE(layer()->hasPendingBanner()) << "showing " << showing;
        EXPECT_TRUE(layer()->getIsNoPossibleShow()) << "showing " << showing;
        ASSERT_EQ(bannersIn(layer(), kNoPossibleFile).size(), 1u) << "one banner, kept";
        EXPECT_TRUE(bannersIn(layer(), kNoPossibleFile)[0]->getIsShow());
        play("wait 2.6");  // the banner, then the reshuffle's own second
        EXPECT_FALSE(layer()->hasPendingBanner()) << "showing " << showing;
        EXPECT_FALSE(layer()->getIsNoPossibleShow()) << "the reshuffle cleared it";
        ASSERT_EQ(bannersIn(layer(), kNoPossibleFile).size(), 1u);
        HintNode* banner = bannersIn(layer(), kNoPossibleFile)[0];
        EXPECT_FALSE(banner->getIsShow()) << "it ends hidden";
        EXPECT_FALSE(banner->getContentNode()->isVisible());
    }
}

TEST_F(ResultsTest, WarningBannersLeaveWhenTheyHavePlayed) {
    startLevel(1);
    spendMoves(layer()->getLeftSteps() - 5);
    EXPECT_EQ(bannersIn(layer(), kFiveMovesFile).size(), 1u);
    play("wait 2");
    EXPECT_EQ(bannersIn(layer(), kFiveMovesFile).size(), 0u);
}

TEST_F(ResultsTest, TheGemButtonPausesForOneSecond) {
    startLevel(1);
    engine::RefPtr<engine::MenuItem> button = engine::MenuItem::create();
    layer()->addChild(button);
    layer()->touchAddCoinBtn(button.get());
    EXPECT_FALSE(button->isEnabled());
    play("until dialog BuyGemNode\nwait 0.6");
    EXPECT_FALSE(button->isEnabled());
    play("wait 0.5");
    EXPECT_TRUE(button->isEnabled());
}

}  // namespace
}  // namespace resultstest
