// The play scene read from its interface file, as the player sees it: the bound display, the
// layout, the mascot or the boss, the warnings and the verdict; the account set directly where
// playing to a state would take long.
#include <cstdio>

#include "PlayTestSupport.h"
#include "data/DataHandle.h"
#include "engine/ArmatureDataCache.h"
#include "engine/FileUtils.h"
#include "engine/InterfaceDocument.h"
#include "engine/InterfaceReader.h"
#include "engine/Log.h"
#include "scene/ToolBoxSp.h"
#include "shell/LayerClassLoader.h"

namespace playtest {
namespace {

TEST_F(PlayTest, EveryMemberOfTheFileIsBound) {
    startLevel(1);
    GamePlayLayer& play = layer();
    EXPECT_NE(play.getHud(), nullptr);
    EXPECT_NE(play.getTargetBox(), nullptr);
    EXPECT_NE(play.getProgressBarNode(), nullptr);
    EXPECT_NE(play.getToolMask(), nullptr);
    EXPECT_NE(play.getCoinNode(), nullptr);
    EXPECT_NE(play.getMoveNode(), nullptr);
    for (int slot = 1; slot <= 4; ++slot) {
        // The picture, the amount and the tick of a slot must all be bound, since the layout and
        // the counting use them together.
        const AimInfo* aim = play.getAimInfo(slot);
        EXPECT_TRUE(aim->aimSp && aim->aimLa && aim->aimRight) << slot;
    }
    for (int tool = 1; tool <= 4; ++tool) {
        ToolBoxSp* box = play.getToolBox(tool);
        ASSERT_NE(box, nullptr) << tool;
        // The tag and the type both come from the slot number: the third box has tag 2003 and type
        // 3.
        EXPECT_EQ(box->tag(), 2000 + tool);
        EXPECT_EQ(box->getToolType(), tool);
        EXPECT_TRUE(box->getToolShow() && box->getToolImage() && box->getCricle() &&
                    box->getNumLa() && box->getFlashCricle() && box->getBuyToolCostLa() &&
                    box->getMenuItem())
            << tool;
        EXPECT_EQ(box->getMenuItem()->name(), "tool" + std::to_string(tool));
    }
    EXPECT_NE(play.getLogicLayer(), nullptr);
    // The board layer sits in a parent node, and it is the parent that carries the z-order.
    EXPECT_EQ(play.getLogicLayer()->parent()->zOrder(), GamePlayLayer::kBoxLayerZ);
}

TEST_F(PlayTest, BindingOfTheWrongKindLeavesTheFieldEmptyAndSaysWhere) {
    std::vector<std::string> lines;
    // The sink writes into the local `lines`, so the previous one must be put back before that
    // vector goes out of scope.
    auto previous = engine::log::setSink(
        [&lines](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
    engine::RefPtr<ToolBoxSp> box = ToolBoxSp::create();
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create();
    // True means that the name belongs to this box, not that the value was taken: a sprite is no
    // label, so the field stays null and one line is logged.
    EXPECT_TRUE(box->assignMember(box.get(), "m_NumLa", sprite.get()));
    EXPECT_EQ(box->getNumLa(), nullptr);
    // Here the node being bound is not the box itself, so the box declines the name without
    // logging. That is why exactly one line is expected below.
    EXPECT_FALSE(
        box->assignMember(sprite.get(), "m_NumLa", sprite.get()));  // aimed at another node
    engine::log::setSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("m_NumLa"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("ToolBoxSp.cpp"), std::string::npos) << lines[0];
}

// A damaged play file (a member gone) leaves the level unplayed with one error naming the
// member, and nothing crashes.
TEST_F(PlayTest, FileWithAMemberMissingIsNotSetUp) {
    // The interface file is read through the running game's services, so the game has to be
    // started first.
    start();
    toTitle();
    std::string text = engine::FileUtils::instance().readText(GamePlayLayer::kFile).value_or("");
    const std::string member = "\"mScoreLa\"";
    ASSERT_NE(text.find(member), std::string::npos);
    // Only the name is changed, so the document stays readable and the node is still made. What is
    // missing is a binding for mScoreLa.
    text.replace(text.find(member), member.size(), "\"mScoreLabel\"");
    const std::size_t comment = text.find('\n');  // the generator's one-line comment
    // If the text had no line break, npos + 1 would wrap to 0 and the whole text would be read.
    const engine::InterfaceDocumentResult read =
        engine::readInterfaceDocument(text.substr(comment + 1));
    ASSERT_TRUE(read.document) << read.error;
    std::vector<std::string> errors;
    auto previous =
        engine::log::setSink([&errors](engine::log::Level level, std::string_view line) {
            // Only errors are kept, so warnings and notices logged while reading do not upset the
            // count of one.
            if (level == engine::log::Level::Error) errors.emplace_back(line);
        });
    engine::NodeLoaderLibrary library = engine::NodeLoaderLibrary::withDefaults();
    // Without this loader the library would not know the play layer's class, and the cast of the
    // root below would give null.
    library.registerLoader(GamePlayLayer::kLoaderName,
                           std::make_shared<LayerClassLoader<GamePlayLayer>>());
    engine::InterfaceReader reader(engine::Director::instance().services().loadContext(), library);
    engine::RefPtr<engine::Node> root = reader.readNodeGraph(*read.document);
    // The sink is put back before the next ASSERT, which could leave the function while the sink
    // still points at `errors`.
    engine::log::setSink(previous);
    auto* layer = dynamic_cast<GamePlayLayer*>(root.get());
    ASSERT_NE(layer, nullptr);
    // The node graph is built in full, but the setup stops before it makes the board, so the logic
    // layer stays null.
    EXPECT_EQ(layer->getLogicLayer(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("mScoreLa"), std::string::npos) << errors[0];
}

TEST_F(PlayTest, LevelWithoutBossShowsTheMascotAndCentresItsTitle) {
    startLevel(1);
    auto* boy = dynamic_cast<engine::Armature*>(layer().getMascot());
    ASSERT_NE(boy, nullptr);
    EXPECT_EQ(boy->parent(), layer().getHud());
    EXPECT_FLOAT_EQ(boy->positionX(), 650.0f);
    EXPECT_FLOAT_EQ(boy->positionY(), 110.0f);
    EXPECT_FLOAT_EQ(boy->scale(), 0.36f);
    // The board's opening has ended: the mascot waves once, then idles again.
    EXPECT_EQ(boy->currentAnimation(), "zhaoshou");
    // The wave must have ended after this wait, and the idle animation follows it without any call
    // from the test.
    play("wait 1.1");
    EXPECT_EQ(boy->currentAnimation(), "putong");
    EXPECT_EQ(layer().getBossArmature(), nullptr);
    // One goal: its picture midway between the first and the fourth slot's places.
    const float first = 245.0f;
    // The middle of 245 and 515 is 380, which is where a single goal's picture belongs.
    const float fourth = 515.0f;
    EXPECT_FLOAT_EQ(layer().getAimInfo(1)->aimSp->positionX(), (first + fourth) / 2);
    EXPECT_FALSE(layer().getAimInfo(2)->aimSp->isVisible());
    // The label on the play scene shows the count and the goal, such as "0/15", while the start
    // dialog shows the goal alone.
    EXPECT_EQ(layer().getAimInfo(1)->aimLa->string(),
              "0/" + std::to_string(layer().getAimInfo(1)->taskCount));
}

// The boss type decides which armature is expected: type 2 must load the data named boss2.
struct BossLevel {
    int level;
    int bossType;
};

class BossLevelTest : public PlayTest, public ::testing::WithParamInterface<BossLevel> {};

TEST_P(BossLevelTest, BossStandsInTheTopPanelAndTakesHits) {
    startLevel(GetParam().level);
    GamePlayLayer& play = layer();
    // The level numbers are fixed in the list below, so this stops the test early if the catalogue
    // gives a level another boss.
    ASSERT_EQ(play.getBossType(), GetParam().bossType);
    EXPECT_EQ(play.getMascot(), nullptr);
    EXPECT_FLOAT_EQ(play.getTargetBox()->positionY(), -20.0f);
    // The boss's life takes the place of the goals, so no amount is shown in any slot.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_FALSE(play.getAimInfo(slot)->aimLa->isVisible());
    engine::Armature* boss = play.getBossArmature();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->data(), nullptr);
    EXPECT_EQ(boss->data()->name, "boss" + std::to_string(GetParam().bossType));
    EXPECT_FLOAT_EQ(boss->positionX(), 700.0f);
    EXPECT_FLOAT_EQ(boss->positionY(), 110.0f);
    EXPECT_FLOAT_EQ(boss->scale(), 0.85f);
    EXPECT_EQ(boss->currentAnimation(), "waitou");
    ASSERT_NE(play.getBossLifeBar(), nullptr);
    EXPECT_FLOAT_EQ(play.getBossLifeBar()->percentage(), 100.0f);

    const int full = play.getBossLife();
    play.subBossLife(5);
    // Life and score are changed by separate calls: the first takes 5 from the life, the second
    // adds 100 for one hit.
    play.resetScoreInfoAfterHitBoss(1);
    EXPECT_EQ(play.getBossLife(), full - 5);
    // With a full life of 50, for example, 45 would be left and the bar would stand at 90.
    EXPECT_NEAR(play.getBossLifeBar()->percentage(), (full - 5) * 100.0f / full, 1e-4);
    EXPECT_EQ(boss->currentAnimation(), "beida");
    EXPECT_EQ(play.getScore(), 100);
    // A few frames bring the hit animation under way, so that the second hit meets it while it
    // runs.
    game().stepFrames(3);
    play.subBossLife(1);  // "beida" runs: not restarted
    // These frames are enough for the hit animation to end. The return to waiting needs no further
    // call.
    game().stepFrames(240);
    EXPECT_EQ(boss->currentAnimation(), "waitou");  // waits again after the hit
}

INSTANTIATE_TEST_SUITE_P(Kinds, BossLevelTest,
                         ::testing::Values(BossLevel{12, 1}, BossLevel{45, 2}),
                         [](const auto& info) {
                             // The level is part of the test's name, as in level12, so a failure
                             // tells which boss it was.
                             return "level" + std::to_string(info.param.level);
                         });

TEST_F(PlayTest, BossDefeatedWinsAtTheNextRestAndItsDataGoesWithTheLayer) {
    startLevel(12);
    GamePlayLayer& play = layer();
    // The damage is 2 more than the life left, so the life must stop at 0 and the bar must not go
    // below empty.
    play.subBossLife(play.getBossLife() + 2);
    EXPECT_TRUE(play.getIsBossDead());
    EXPECT_FLOAT_EQ(play.getBossLifeBar()->percentage(), 0.0f);
    const int score = play.getScore();
    play.subBossLife(3);  // a dead boss takes no more hits
    EXPECT_EQ(play.getBossLife(), 0);
    EXPECT_EQ(play.getScore(), score);
    // The verdict is asked for directly, where the game would reach it when the board comes to
    // rest. No goal was counted, so the win can come only from the boss.
    play.judgeOhter();
    EXPECT_NE(play.getPlayState(), GamePlayLayer::PlayState::Playing);  // won, the goals unmet
    EXPECT_TRUE(engine::ArmatureDataCache::instance().hasFile("active/boss1/boss1.csb"));
    engine::Director& director = engine::Director::instance();
    // An empty scene takes the play scene's place, and the two frames below let the director make
    // the change and let the old layer go. `play` must not be used after that.
    director.replaceScene(engine::Scene::create(director.designSize()));
    game().stepFrames(2);
    EXPECT_FALSE(engine::ArmatureDataCache::instance().hasFile("active/boss1/boss1.csb"));
}

TEST_F(PlayTest, FiveMovesWarningComesEachTimeTheCountPassesFive) {
    startLevel(1);
    GamePlayLayer& play = layer();
    // Setting the account directly does not pass through the scene, so it brings up no warning by
    // itself.
    play.account().setLeftSteps(6);
    // The banner is recognised only by one more node at the dialogs' height, so the tests compare
    // counts.
    int shown = nodesAtDialogZ();
    play.subMove();
    EXPECT_EQ(play.getLeftSteps(), 5);
    EXPECT_EQ(static_cast<engine::Label*>(play.getMoveNode())->string(), "5");
    EXPECT_EQ(nodesAtDialogZ(), shown + 1);
    play.subMove();
    EXPECT_EQ(nodesAtDialogZ(), shown + 1);  // 4: no warning
    game().stepFrames(120);                  // the banner has gone
    // The banner has removed itself, so the old count no longer holds and a new base is needed.
    shown = nodesAtDialogZ();
    // Out of moves, then five bought: the warning again.
    play.account().setLeftSteps(0);
    // Going up from 0 to 5 gives the warning as well as going down from 6 to 5: landing on five is
    // what matters, and earlier warnings do not stop it.
    play.addExtraMoves(5);
    EXPECT_EQ(play.getLeftSteps(), 5);
    EXPECT_EQ(nodesAtDialogZ(), shown + 1);
}

TEST_F(PlayTest, GoalsMetOnTheLastMoveWinWithoutSuperStarTime) {
    startLevel(1);
    GamePlayLayer& play = layer();
    // A reference and not a copy: the checks below read it again after the scene has changed the
    // goal.
    const AimInfo& aim = *play.getAimInfo(1);
    const int stepLimit = play.getLeftSteps();
    play.account().setLeftSteps(1);
    // One unit short of the goal, so the single removal below completes it.
    play.account().goal(1).curCount = aim.taskCount - 1;
    // The move is spent before its removal is counted, so for a moment the level has no moves and
    // an unmet goal. The verdict must wait until both are done.
    play.subMove();
    play.resetHudInfoAfterRemove(aim.taskType, 1, aim.subType);
    EXPECT_TRUE(aim.isDone);
    play.judgeOhter();
    EXPECT_EQ(play.getPlayState(), GamePlayLayer::PlayState::Won);
    EXPECT_FALSE(play.getIsSuperTime());
    // Meeting the goal exactly is worth one star in the account's table, and it is stored as the
    // level's best.
    EXPECT_EQ(DataHandle::getInstance()->getLevelData(1).best, 1);
    // The level normally has more than one move, so setting one above really made it the last.
    EXPECT_GT(stepLimit, 1);
}

TEST_F(PlayTest, TenSecondsWarningComesOnce) {
    startLevel(10);
    GamePlayLayer& play = layer();
    ASSERT_EQ(play.getLevelType(), GamePlayLayer::kLevelTimeLimit);
    play.account().setLeftTime(10.5f);
    const int shown = nodesAtDialogZ();
    play.subTime(0.4f);  // 10.1 s: shows 11
    EXPECT_EQ(nodesAtDialogZ(), shown);
    play.subTime(0.2f);  // 9.9 s: shows 10
    EXPECT_EQ(nodesAtDialogZ(), shown + 1);
    // Going back above ten seconds and down again, from 10.5 to 9.9, crosses the mark a second
    // time. No frame has run since the first banner, so it still counts, and the number must not
    // rise.
    play.account().setLeftTime(10.5f);
    play.subTime(0.6f);
    EXPECT_EQ(nodesAtDialogZ(), shown + 1);  // once a level
}

TEST_F(PlayTest, ProgressBarLightsItsMarksAtTheirFills) {
    startLevel(1);
    GamePlayLayer& play = layer();
    const AimInfo& aim = *play.getAimInfo(1);
    // Only colour goals move the progress bar, so another kind of goal would leave the fill at 0.
    ASSERT_GE(aim.taskType, TASK_COLOR_1);
    ASSERT_LE(aim.taskType, TASK_COLOR_6);
    // The steps below are worked out for a goal of 15 and would light other marks with another
    // one.
    ASSERT_EQ(aim.taskCount, 15);
    struct Step {
        int counted;
        int lit;
    };
    // With a goal of 15, the marks light at 15, 22.5 and 27, which is 1, 1.5 and 1.8 times the
    // goal. 23 is the first whole count past the second mark.
    const Step steps[] = {{7, 0}, {15, 1}, {23, 2}, {27, 3}};
    for (const Step& step : steps) {
        // The call adds to the count, so the difference to the count so far is passed: 7, 8, 8 and
        // 4.
        play.resetHudInfoAfterRemove(aim.taskType, step.counted - aim.curCount, aim.subType);
        EXPECT_EQ(aim.curCount, step.counted);
        EXPECT_NEAR(play.getProgressTimer()->percentage(), play.account().progressFill(), 1e-3);
        // Marks stay lit as later ones join them, so with `lit` = 2 the first two are on and the
        // third is off.
        for (int mark = 1; mark <= 3; ++mark)
            EXPECT_EQ(play.isStarMarkLit(mark), mark <= step.lit) << step.counted;
    }
}

}  // namespace
}  // namespace playtest
