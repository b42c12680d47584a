// The text panel of every step of every lesson: on screen, its message inside it, and clear of
// the cells the matching lessons and level 5's booster light (the booster lessons that light a
// whole row or the whole board stand over lit cells: the panel is opaque paper there).
#include "TutorialTestSupport.h"
#include "engine/Label.h"
#include "engine/LayoutReader.h"
#include "engine/ui/Text.h"

namespace tutorialtest {
namespace {

struct Level {
    int level;
    bool keepsClearOfLitCells;
};

const Level kLevels[] = {{1, true}, {2, true},  {3, true},   {4, true},
                         {5, true}, {9, false}, {11, false}, {13, false}};

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect both = a.intersection(b);
    return both.size.width > 0.5f && both.size.height > 0.5f;
}

TEST_F(TutorialTest, EveryPanelIsOnScreenWithItsTextInsideAndClearOfTheLesson) {
    const engine::Rect screen{0, 0, 800, 1280};
    for (const Level& level : kLevels) {
        m_game.reset();
        startLevel(level.level);
        ASSERT_NE(help(), nullptr) << level.level;
        for (int index = 1; help(); ++index) {
            SCOPED_TRACE("level " + std::to_string(level.level) + " step " + std::to_string(index));
            const engine::Rect box = help()->textBox();
            EXPECT_FALSE(box.empty());
            EXPECT_GE(box.minX(), screen.minX());
            EXPECT_GE(box.minY(), screen.minY());
            EXPECT_LE(box.maxX(), screen.maxX());
            EXPECT_LE(box.maxY(), screen.maxY());

            auto* text = dynamic_cast<engine::ui::Text*>(
                engine::LayoutReader::findWidgetByName(help()->getTextNode(), "hintStr"));
            ASSERT_NE(text, nullptr);
            const engine::Size written = text->label()->contentSize();
            EXPECT_LE(written.width, box.size.width - 20) << "the message fits the panel";
            EXPECT_LE(written.height, box.size.height - 20) << "the message fits the panel";

            const bool cellStep = !step().lightCells.empty();
            if (level.keepsClearOfLitCells && cellStep) {
                for (const engine::Rect& lit : step().lightRects) EXPECT_FALSE(overlaps(box, lit));
            }
            if (engine::Sprite* arrow = help()->getArrow()) {
                const engine::Rect arrowBox = arrow->boundingBox();
                EXPECT_FALSE(overlaps(box, arrowBox)) << "the arrow stays readable beside the text";
            }
            help()->nextHelpOpt();
        }
    }
}

}  // namespace
}  // namespace tutorialtest
