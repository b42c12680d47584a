// The booster lessons of levels 5, 9, 11 and 13: the booster's button in the tray, then the
// cells it is used on.
#include "TutorialTestSupport.h"
#include "board/ToolButton.h"
#include "driver/SceneView.h"
#include "engine/LayoutReader.h"
#include "engine/ui/Text.h"

namespace tutorialtest {
namespace {

struct BoosterLesson {
    int level;
    ToolType tool;
    const char* text;
    engine::Vec2 buttonTextPos;
    engine::Vec2 cellTextPos;
    const char* flag;
};

const BoosterLesson kBoosterLessons[] = {
    {5,
     TOOL_HIT,
     "Then tap on any piece to smash it! Try one now.",
     {491, 298},
     {297, 750},
     "NewComerHelp5"},
    {9, TOOL_ROW, "Tap any row to unleash! Try one now.", {451, 261}, {447, 780}, "NewComerHelp9"},
    {11,
     TOOL_VALUE,
     "All of this fruit +1. Try one now.",
     {321, 270},
     {447, 800},
     "NewComerHelp11"},
    {13,
     TOOL_COLOR,
     "Destroy all of one fruit. Try one now.",
     {321, 270},
     {447, 800},
     "NewComerHelp13"},
};

// The cells the second step must light, as the board holds them now.
std::vector<CellPos> expectedCells(int level) {
    switch (level) {
        case 5:
            return {{7, 5}};
        case 9: {
            std::vector<CellPos> row;
            for (int col = 0; col < GameLogicLayer::kCols; ++col) row.emplace_back(6, col);
            return row;
        }
        case 11:
            return board().getValidItemArray();
        default:
            return board().getAimItemArray();
    }
}

class BoosterTutorialTest : public TutorialTest {
protected:
    // As the driver shows it: the step's one lit rectangle holds the button a finger presses
    // ("toolN") and the stock count drawn on it.
    void expectButtonLit(ToolType tool) {
        const rapidjson::Document s = state();
        ASSERT_TRUE(s["tutorial"].IsObject());
        EXPECT_EQ(s["tutorial"]["step"].GetInt(), 1);
        ASSERT_EQ(s["tutorial"]["lit"].Size(), 1u);
        const engine::Rect lit = boxOf(s["tutorial"]["lit"][0]);
        const std::vector<SceneView::Touchable> all = SceneView::touchables();
        const SceneView::Touchable* button = SceneView::find(all, "tool" + std::to_string(static_cast<int>(tool)));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(contains(lit, button->box)) << "the button's box is lit";
        int counts = 0;
        for (const ShownLabel& label : labels()) {
            if (label.text != "3" || !label.box.intersects(button->box)) continue;
            ++counts;
            EXPECT_TRUE(contains(lit, label.box)) << "and so is its count";
        }
        EXPECT_EQ(counts, 1);
        // Nothing the button draws (badge, price pill) hangs out of the light.
        auto* drawn = dynamic_cast<engine::Node*>(playLayer().getHudToolNode(tool));
        ASSERT_NE(drawn, nullptr);
        expectPicturesInside(*drawn, lit);
    }
    static void expectPicturesInside(engine::Node& node, const engine::Rect& lit) {
        if (!node.isVisible()) return;
        if (auto* picture = dynamic_cast<engine::Sprite*>(&node); picture && picture->texture()) {
            const engine::Size size = node.contentSize();
            const engine::Vec2 low = node.convertToWorldSpace({0, 0});
            const engine::Vec2 high = node.convertToWorldSpace({size.width, size.height});
            const engine::Rect box{low, {high.x - low.x, high.y - low.y}};
            EXPECT_TRUE(contains(lit, box)) << picture->texture()->key() << " reaches out of the light";
        }
        for (const auto& child : node.children()) expectPicturesInside(*child, lit);
    }
    static bool contains(const engine::Rect& outer, const engine::Rect& inner) {
        constexpr float kRounding = 0.05f;  // the state rounds boxes to a tenth
        return inner.minX() >= outer.minX() - kRounding && inner.minY() >= outer.minY() - kRounding &&
               inner.maxX() <= outer.maxX() + kRounding && inner.maxY() <= outer.maxY() + kRounding;
    }
    // Step 1: the booster's button: a tap beside it does nothing, a tap on it selects the
    // booster.
    void passButtonStep(ToolType tool) {
        auto* button = dynamic_cast<engine::Node*>(playLayer().getHudToolNode(tool));
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(step().lightRects.size(), 1u);
        const engine::Rect lit = step().lightRects[0];
        EXPECT_EQ(lit.size, button->contentSize());
        expectButtonLit(tool);
        tapAt({400, 40});
        EXPECT_EQ(help()->getHelpInfos().size(), 2u) << "a tap beside the button does nothing";
        EXPECT_FALSE(board().getToolSelected());
        tapAt({lit.midX(), lit.midY()});
        EXPECT_TRUE(board().getToolSelected()) << "the tap reached the button";
        ASSERT_EQ(help()->getHelpInfos().size(), 1u);
        EXPECT_EQ(board().getArmedTool(), tool);
    }
};

TEST_F(BoosterTutorialTest, EachLessonUsesItsBoosterOnALitCellAndEnds) {
    for (const BoosterLesson& lesson : kBoosterLessons) {
        SCOPED_TRACE(lesson.level);
        m_game.reset();
        startLevel(lesson.level);
        DataHandle* data = DataHandle::getInstance();
        EXPECT_TRUE(data->isToolCanUse(lesson.tool))
            << "the level grants its booster before the lesson";
        EXPECT_EQ(data->getToolCount(lesson.tool), 3);
        ASSERT_NE(help(), nullptr);
        ASSERT_EQ(help()->getHelpInfos().size(), 2u);
        EXPECT_TRUE(step().isTapStep);
        EXPECT_EQ(panelText(), lesson.text);
        EXPECT_EQ(help()->getTextNode()->position(), lesson.buttonTextPos);
        const std::vector<CellPos> cells = expectedCells(lesson.level);
        ASSERT_FALSE(cells.empty());

        passButtonStep(lesson.tool);
        if (HasFatalFailure()) return;
        EXPECT_EQ(step().tapMode, 2);
        EXPECT_EQ(step().lightCells, cells);
        EXPECT_EQ(step().lightRects.size(), cells.size());
        EXPECT_EQ(panelText(), lesson.text);
        EXPECT_EQ(help()->getTextNode()->position(), lesson.cellTextPos);

        // Below the board nothing is lit: the tap stops at the veil, the booster stays armed.
        tapAt({400, 40});
        EXPECT_EQ(help()->getHelpInfos().size(), 1u);
        EXPECT_TRUE(board().getToolSelected());
        EXPECT_FALSE(board().hasToolEffect());

        const auto [row, col] = cells.front();
        tapAt(cellCentre(row, col));
        EXPECT_EQ(help(), nullptr) << "the tap on a lit cell ends the lesson";
        EXPECT_EQ(tutorialLayers(), 0);
        play("until rest 20");
        EXPECT_EQ(data->getToolCount(lesson.tool), 2)
            << "the tap reached the board, which used the booster";
        EXPECT_FALSE(board().getToolSelected());
        EXPECT_EQ(storeKey(lesson.flag), "true");
    }
}

// Level 5's piece at (7, 5) is smashed by the tap that ends the lesson.
TEST_F(BoosterTutorialTest, LevelFiveSmashesThePieceOfItsLitCell) {
    startLevel(5);
    ASSERT_NE(help(), nullptr);
    passButtonStep(TOOL_HIT);
    const engine::RefPtr<ItemSp> before(board().pieceAt(7, 5));
    ASSERT_NE(before, nullptr);
    tapAt(cellCentre(7, 5));
    EXPECT_TRUE(board().hasToolEffect()) << "the booster plays on the tapped piece";
    for (int frame = 0; frame < 600 && board().hasToolEffect(); ++frame) game().stepFrames(1);
    ASSERT_FALSE(board().hasToolEffect());
    EXPECT_TRUE(before->getIsNeedRemove() || board().pieceAt(7, 5) != before.get())
        << "the piece is smashed";
}

}  // namespace
}  // namespace tutorialtest

namespace tutorialtest {
namespace {

// The script's `level` step starts a level as --level does: its booster is there for the lesson.
TEST_F(BoosterTutorialTest, TheLevelStepGrantsTheBoosterItsLessonNeeds) {
    start();
    play("until scene GameMainLayer 5\nlevel 13\nwait 1");
    EXPECT_EQ(scene(), "GamePlayLayer");
    EXPECT_EQ(DataHandle::getInstance()->getLevelInd(), 13);
    EXPECT_TRUE(DataHandle::getInstance()->isToolCanUse(TOOL_COLOR));
    ASSERT_NE(help(), nullptr);
    EXPECT_EQ(panelText(), "Destroy all of one fruit. Try one now.");
}

}  // namespace
}  // namespace tutorialtest
