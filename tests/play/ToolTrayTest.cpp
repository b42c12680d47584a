// The booster tray as the player uses it: the buttons pressed through the script driver by
// their names "tool1" to "tool4", with the stock and gems set in the real store.
#include "PlayTestSupport.h"
#include "data/DataHandle.h"
#include "scene/ToolBoxSp.h"

namespace playtest {
namespace {

// Starts level 6 before the test body runs and gives the tests short ways to set up a booster and
// read its state. The tests change the store through stock(), press buttons with play(), then
// compare the button, the board's selection, the mask and the store.
class ToolTrayTest : public PlayTest {
protected:
    // Level 6 teaches nothing; its tray starts as the store says.
    void SetUp() override {
        PlayTest::SetUp();
        startLevel(6);
    }
    // Unlocks `tool` with `stock` uses and sets the gems, then refreshes the button.
    static ToolBoxSp& stock(ToolType tool, int uses, int gemsWanted) {
        // The store is changed by differences: with 3 uses held and 1 wanted, -2 is added. The
        // count is read after the unlock, so it ends at `uses` whatever the unlock did to it. Gems
        // are shared by the boosters, so with several stock() calls the last gem amount holds.
        DataHandle* data = DataHandle::getInstance();
        data->toolUnlock(tool);
        data->addToolCount(tool, uses - data->getToolCount(tool));
        data->addGemsNum(gemsWanted - static_cast<int>(gems()));
        ToolBoxSp& box = *layer().getToolBox(tool);
        // The store was changed directly here, so the button must be refreshed before a test reads
        // its labels and colours.
        box.resetHudToolState();
        return box;
    }
    static GameLogicLayer& board() { return *layer().getLogicLayer(); }
    // The booster selected on the board, or TOOL_NONE.
    static int selected() { return board().getToolSelected() ? board().getArmedTool() : TOOL_NONE; }
    // Counts the nodes running under the button's flash node: 2 while the booster is selected, 0
    // once it is used, replaced or cancelled.
    static int effects(const ToolBoxSp& box) {
        return static_cast<int>(box.getFlashCricle()->childrenCount());
    }
    // Whether the button draws its price pill: the pill and every node above it visible.
    static bool pillShown(engine::Node& node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(&node);
        if (sprite && sprite->texture() && sprite->texture()->key().ends_with("ui/game/tool_price.png")) {
            for (const engine::Node* at = sprite; at; at = at->parent()) {
                if (!at->isVisible()) return false;
            }
            return true;
        }
        for (const auto& child : node.children()) {
            if (pillShown(*child)) return true;
        }
        return false;
    }
};

TEST_F(ToolTrayTest, StockedBoosterIsSelectedOnTheBoard) {
    ToolBoxSp& box = stock(TOOL_ROW, 2, 800);
    EXPECT_TRUE(box.getToolShow()->isVisible());
    EXPECT_TRUE(box.getCricle()->isVisible());
    EXPECT_EQ(box.getNumLa()->string(), "2");
    EXPECT_FALSE(box.getBuyToolCostLa()->isVisible());
    EXPECT_FALSE(pillShown(box)) << "no empty price pill under a stocked booster";
    EXPECT_EQ(box.getToolImage()->color().r, 255);
    play("tap tool2");
    EXPECT_EQ(selected(), TOOL_ROW);
    EXPECT_EQ(effects(box), 2);  // the ring and the flash
    EXPECT_TRUE(layer().getToolMask()->isVisible());
    EXPECT_EQ(gems(), 800);
    // Pressed again (after its pause): still selected, the effects started again.
    play("wait 1.3\ntap tool2");
    EXPECT_EQ(selected(), TOOL_ROW);
    EXPECT_EQ(effects(box), 2);
    EXPECT_TRUE(layer().getToolMask()->isVisible());
}

TEST_F(ToolTrayTest, UsedOnACellTheBoosterLosesAUseAndItsEffects) {
    ToolBoxSp& box = stock(TOOL_ROW, 2, 800);
    // The first tap selects and the second picks a board cell. Resting first lets the booster's
    // work finish before the count, 2 less 1, is read.
    play("tap tool2\ntap 400 640\nuntil rest");
    EXPECT_EQ(DataHandle::getInstance()->getToolCount(TOOL_ROW), 1);
    EXPECT_EQ(box.getNumLa()->string(), "1");
    EXPECT_EQ(selected(), TOOL_NONE);
    EXPECT_EQ(effects(box), 0);
    EXPECT_FALSE(layer().getToolMask()->isVisible());
}

TEST_F(ToolTrayTest, AnotherStockedBoosterTakesOverTheSelection) {
    ToolBoxSp& row = stock(TOOL_ROW, 2, 800);
    ToolBoxSp& hit = stock(TOOL_HIT, 1, 800);
    // No wait is needed between the taps, because the pause after a press holds for the pressed
    // button and not for its neighbour.
    play("tap tool2\ntap tool1");
    EXPECT_EQ(selected(), TOOL_HIT);
    EXPECT_EQ(effects(row), 0);
    EXPECT_EQ(effects(hit), 2);
    EXPECT_TRUE(layer().getToolMask()->isVisible());
}

TEST_F(ToolTrayTest, EmptyBoosterIsBoughtWithGemsAndNotSelected) {
    ToolBoxSp& box = stock(TOOL_HIT, 0, 800);
    EXPECT_FALSE(box.getCricle()->isVisible());
    EXPECT_TRUE(box.getBuyToolCostLa()->isVisible());
    EXPECT_EQ(box.getBuyToolCostLa()->string(), "500");
    EXPECT_TRUE(pillShown(box));
    EXPECT_TRUE(showsLabel("500"));
    EXPECT_LT(box.getToolImage()->color().r, 255);  // grey
    // Buying costs 500 gems, 800 to 300, and brings 3 uses. It does not select the booster; that
    // takes another press after the pause.
    play("tap tool1");
    EXPECT_EQ(gems(), 300);
    EXPECT_EQ(DataHandle::getInstance()->getToolCount(TOOL_HIT), 3);
    EXPECT_EQ(box.getNumLa()->string(), "3");
    EXPECT_TRUE(box.getCricle()->isVisible());
    EXPECT_EQ(box.getToolImage()->color().r, 255);
    EXPECT_EQ(selected(), TOOL_NONE);
    EXPECT_EQ(effects(box), 0);
    play("wait 1.3\ntap tool1");
    EXPECT_EQ(selected(), TOOL_HIT);
}

TEST_F(ToolTrayTest, TooFewGemsOpenTheGemShopAndTakeNothing) {
    stock(TOOL_COLOR, 0, 1999);
    play("tap tool4\nuntil dialog BuyGemNode\nuntil rest");
    EXPECT_EQ(gems(), 1999);
    EXPECT_EQ(DataHandle::getInstance()->getToolCount(TOOL_COLOR), 0);
    EXPECT_NE(dialogs().find("BuyGemNode"), std::string::npos);
}

TEST_F(ToolTrayTest, PressOnAnEmptyBoosterCancelsTheSelectedOne) {
    // The second call replaces the 0 gems of the first with 1600, enough for the purchase below,
    // which leaves 100.
    ToolBoxSp& row = stock(TOOL_ROW, 2, 0);
    ToolBoxSp& value = stock(TOOL_VALUE, 0, 1600);
    play("tap tool2");
    ASSERT_EQ(selected(), TOOL_ROW);
    play("tap tool3");
    EXPECT_EQ(selected(), TOOL_NONE);
    EXPECT_FALSE(layer().getToolMask()->isVisible());
    EXPECT_EQ(effects(row), 0);
    EXPECT_EQ(gems(), 100);
    EXPECT_EQ(value.getNumLa()->string(), "3");
}

TEST_F(ToolTrayTest, LockedBoosterShowsNoFaceAndAPressDoesNothing) {
    DataHandle* data = DataHandle::getInstance();
    // Checks the starting point: the test relies on the fresh store still having this booster
    // locked.
    ASSERT_FALSE(data->isToolUnlock(TOOL_VALUE));
    ToolBoxSp& box = *layer().getToolBox(TOOL_VALUE);
    EXPECT_FALSE(box.getToolShow()->isVisible());
    const std::int64_t before = gems();
    play("tap tool3");
    EXPECT_EQ(gems(), before);
    EXPECT_EQ(selected(), TOOL_NONE);
    EXPECT_FALSE(box.getMenuItem()->isEnabled());  // only the pause
}

// The first press buys 3 uses, so a later press that gets through would select the booster. That
// makes the selection a sign of whether a tap was delivered.
TEST_F(ToolTrayTest, APressedButtonTakesNoPressForOnePointTwoSeconds) {
    ToolBoxSp& box = stock(TOOL_HIT, 0, 2000);
    play("tap tool1");
    EXPECT_EQ(gems(), 1500);
    engine::MenuItem& item = *box.getMenuItem();
    EXPECT_FALSE(item.isEnabled());
    // The middle of the button in world coordinates, so that the taps below are aimed at a point
    // and not at a button name.
    const engine::Vec2 centre =
        item.convertToWorldSpace({item.contentSize().width / 2, item.contentSize().height / 2});
    const std::string tapAt = "tap " + std::to_string(centre.x) + " " + std::to_string(centre.y);
    play(tapAt);  // not delivered: no selection
    EXPECT_EQ(selected(), TOOL_NONE);
    play("wait 1.0\n" + tapAt);  // 1.0 s later: still paused
    EXPECT_EQ(selected(), TOOL_NONE);
    // Together with the 1.0 second above this makes 1.3, just past the pause.
    play("wait 0.3");
    EXPECT_TRUE(item.isEnabled());
    play(tapAt);
    EXPECT_EQ(selected(), TOOL_HIT);
    EXPECT_EQ(gems(), 1500);
}

}  // namespace
}  // namespace playtest
