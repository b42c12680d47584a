// The level start dialog: what it shows for a level, and where play leads with and without
// lives.
#include "MapTestSupport.h"
#include "shell/AimInfo.h"

namespace maptest {
namespace {

// The first level of the catalogue with `goals` goals (and no boss, unless `boss`), or 0.
int levelWithGoals(std::size_t goals, bool boss = false) {
    // Levels are numbered from 1, which leaves 0 free to mean that no level fits.
    for (int level = 1; level <= DataHandle::kLevelCount; ++level) {
        const LevelInfo& info = DataHandle::getInstance()->getLevelInfo(level);
        // The boss test compares two booleans, so the default passes over a boss level even when
        // its goal count fits, and `boss` set to true accepts boss levels only.
        if (info.targets.size() == goals && (info.bossType != 0) == boss) return level;
    }
    return 0;
}

// `positions` holds one point for each shown goal, so slot n reads entry n - 1 and a hidden slot
// has no entry.
struct GoalCase {
    std::size_t goals;
    std::vector<engine::Vec2> positions;
};

// Each row is centred on x = 223: two goals stand 70 to either side, three are 93.5 apart, and the
// outer pair of four, 83 and 363, has its middle at 223 too.
const GoalCase kGoalCases[] = {
    {1, {{223, 106}}},
    {2, {{153, 106}, {293, 106}}},
    {3, {{129.5f, 106}, {223, 106}, {316.5f, 106}}},
    {4, {{83, 106}, {176, 106}, {270, 106}, {363, 106}}},
};

class StartLevelTest : public MapTest {
protected:
    // The dialog is asked for through the map, not by a tap on the level's button, so the button
    // need not be on the screen. Waiting for rest lets the checks read the settled layout.
    void open(int level) {
        map()->addStartLevelNode(level);
        play("until dialog NewLevelNode\nuntil rest");
    }
    void close() { play("tap touchCloseBtn\nuntil rest"); }
    static NewLevelNode* dialog() { return map()->getStartLevelNode(); }
};

// The dialog is reused: each layout starts again from the fixed points, whatever came before.
TEST_F(StartLevelTest, GoalPicturesStandAtTheirPointsForOneToFourGoals) {
    toMapWithMaxLevel(DataHandle::kLevelCount);
    // The second pass goes from four goals back to one where the catalogue has both: the first
    // picture must return from x = 83 to 223, and slots 2 to 4 must be hidden again.
    for (int pass = 0; pass < 2; ++pass) {
        for (const GoalCase& c : kGoalCases) {
            const int level = levelWithGoals(c.goals);
            if (level == 0) continue;  // the catalogue has no such level
            SCOPED_TRACE(testing::Message() << c.goals << " goals, level " << level);
            open(level);
            for (int slot = 1; slot <= 4; ++slot) {
                engine::Sprite* picture = dialog()->getAimSp(slot);
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(picture->isVisible(), static_cast<std::size_t>(slot) <= c.goals);
                // The guard also keeps the indexes in range: with two goals, slot 3 would read
                // past the end of `positions` and `targets`.
                if (static_cast<std::size_t>(slot) <= c.goals) {
                    EXPECT_EQ(picture->position(), c.positions[slot - 1]);
                    const auto& goal = DataHandle::getInstance()->getLevelInfo(level).targets[slot - 1];
                    EXPECT_TRUE(shows(picture, getAimImageName(goal.taskType, goal.subType)));
                    EXPECT_EQ(dialog()->getAimLa(slot)->string(), std::to_string(goal.taskCount));
                }
            }
            EXPECT_EQ(dialog()->getLevel(), level);
            close();
        }
    }
    // The loop skips goal counts the catalogue lacks, so without this check it could pass without
    // having opened a dialog.
    EXPECT_NE(levelWithGoals(1), 0);
}

TEST_F(StartLevelTest, StarsAndBossAmounts) {
    start();
    toTitle();
    DataHandle* data = DataHandle::getInstance();
    // The steps of toMapWithMaxLevel are written out here because level 3's result must be stored
    // before the map is opened.
    for (int level = 2; level <= DataHandle::kLevelCount; ++level) data->unlock(level);
    data->setLevelResult(3, 3);
    play("tap touchPlayBtn\nuntil scene GameLevelLayer");
    open(3);
    for (int star = 1; star <= 3; ++star) EXPECT_TRUE(dialog()->getStarSp(star)->isVisible());
    close();
    open(4);
    for (int star = 1; star <= 3; ++star) EXPECT_FALSE(dialog()->getStarSp(star)->isVisible());
    // Level 4 has no result, so its stars are hidden, but its four amount labels are visible. This
    // is the contrast to the boss level below, where the same labels must be hidden.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(dialog()->getAimLa(slot)->isVisible());
    close();
    // The search stops at the first boss level, and 0 means none was found.
    int boss = 0;
    for (int level = 1; level <= DataHandle::kLevelCount && !boss; ++level)
        if (data->getLevelInfo(level).bossType != 0) boss = level;
    ASSERT_NE(boss, 0);
    open(boss);
    EXPECT_TRUE(dialog()->getAimSp(1)->isVisible());
    // A boss level keeps its first picture but shows no amounts.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_FALSE(dialog()->getAimLa(slot)->isVisible()) << slot;
}

TEST_F(StartLevelTest, ATimeLevelSaysItIsTimedAndAMoveLevelDoesNot) {
    toMapWithMaxLevel(DataHandle::kLevelCount);
    const LevelInfo& timed = DataHandle::getInstance()->getLevelInfo(10);
    // On a level of type 2 the step limit is a number of seconds, which is why the label can be
    // built from it.
    ASSERT_EQ(timed.type, 2);
    open(10);
    EXPECT_TRUE(showsLabel("Timed level: " + std::to_string(timed.stepLimit) + " seconds"));
    close();
    open(1);
    // The same dialog showed the timed text just before, so a label left over from level 10 would
    // be caught here.
    for (const ShownLabel& label : labels()) EXPECT_FALSE(label.text.starts_with("Timed")) << label.text;
}

// The first menu item of the dialog bound to `handler`, or null.
engine::Node* itemFor(engine::Node& node, std::string_view handler) {
    // The node itself is tested before its children, and the search ends at the first match, depth
    // first.
    if (node.handlerName() == handler) return &node;
    for (const auto& child : node.children()) {
        if (engine::Node* found = itemFor(*child, handler)) return found;
    }
    return nullptr;
}

TEST_F(StartLevelTest, ThePlayButtonPlaysItsPress) {
    toMapWithMaxLevel(9);
    open(9);
    engine::Node* button = itemFor(*dialog(), "touchPlayBtn");
    ASSERT_NE(button, nullptr);
    // No action runs on the settled button, so the single one counted after the tap must be the
    // press.
    EXPECT_EQ(button->numberOfRunningActions(), 0u);
    play("tap touchPlayBtn");
    EXPECT_EQ(button->numberOfRunningActions(), 1u) << "the press runs while the dialog closes";
    play("until scene GamePlayLayer");
}

TEST_F(StartLevelTest, PlayWithALifeStartsTheLevelAndSpendsNone) {
    toMapWithMaxLevel(9);
    // With exactly one life, spending it on entry would show as 0. The round trip test sees the
    // life go on the way back to the map.
    setEconomy(1, 800);
    play("tap level9\nuntil dialog NewLevelNode\nuntil rest\ntap touchPlayBtn\nuntil scene GamePlayLayer");
    EXPECT_EQ(lives(), 1);
    EXPECT_EQ(DataHandle::getInstance()->getLevelInd(), 9);
    EXPECT_TRUE(DataHandle::getInstance()->isToolUnlock(TOOL_ROW));
    EXPECT_EQ(DataHandle::getInstance()->getToolCount(TOOL_ROW), 3) << "level 9 grants booster 2 with 3 uses";
}

TEST_F(StartLevelTest, PlayWithoutLivesOpensTheLivesShop) {
    toMapWithMaxLevel(1);
    // The same tap as in the test above leads to the shop when there are no lives. The start
    // dialog is then no longer listed, and the map stays the running scene.
    setEconomy(0, 800);
    play("tap level1\nuntil dialog NewLevelNode\nuntil rest\ntap touchPlayBtn\nuntil dialog BuyLifeNode\nuntil rest");
    EXPECT_EQ(dialogs(), "BuyLifeNode");
    EXPECT_EQ(scene(), "GameLevelLayer");
}

TEST_F(StartLevelTest, InviteAsksTheSocialSide) {
    toMapWithMaxLevel(1);
    open(1);
    play("tap touchInviteBtn");
    // The invitation neither closes the start dialog nor opens another one over it.
    EXPECT_EQ(dialogs(), "NewLevelNode");
}

}  // namespace
}  // namespace maptest
