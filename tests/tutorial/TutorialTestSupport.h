#pragma once

#include <cstdio>
#include <string>

#include "board/GameLogicLayer.h"
#include "engine/LayoutReader.h"
#include "engine/ui/Text.h"
#include "scene/GamePlayScene.h"
#include "scene/NewComerHelp.h"
#include "shell/ShellTestSupport.h"

namespace tutorialtest {

// The play scene's parts; valid while a play scene runs.
[[nodiscard]] inline GameLogicLayer& board() {
    return *GameLogicLayer::getInstance();
}
[[nodiscard]] inline GamePlayLayer& playLayer() {
    return *GamePlayLayer::getInstance();
}
// The tutorial the board holds; null when none runs.
[[nodiscard]] inline NewComerHelp* help() {
    GameLogicLayer* logic = GameLogicLayer::getInstance();
    return logic ? dynamic_cast<NewComerHelp*>(logic->getTutorialLayer()) : nullptr;
}
// Tutorial layers among the play layer's children (the layer is gone when it ended).
[[nodiscard]] inline int tutorialLayers() {
    int count = 0;
    for (const auto& child : playLayer().children())
        count += dynamic_cast<NewComerHelp*>(child.get()) != nullptr;
    return count;
}
[[nodiscard]] inline const NewComerHelp::HelpInfo& step() {
    return help()->getHelpInfos().front();
}
[[nodiscard]] inline engine::Vec2 cellCentre(int row, int col) {
    return board().getMapBoxPosByRowCol(row, col);
}

// The message the text panel shows now.
[[nodiscard]] inline std::string panelText() {
    auto* text = dynamic_cast<engine::ui::Text*>(
        engine::LayoutReader::findWidgetByName(help()->getTextNode(), "hintStr"));
    return text ? text->string() : "(no hintStr)";
}

// A level's play scene played through the script driver with a fresh store; the tutorial is
// the one the board holds.
class TutorialTest : public shelltest::ShellTest {
protected:
    // Starts `level` and lets the board's opening end (the tutorial comes with it).
    void startLevel(int level) {
        start(level);
        play("wait 1");
    }
    // Ends the game as a player who closes it, then starts `level` again on the same store.
    void restartLevel(int level) {
        m_game.reset();
        startLevel(level);
    }

    void tapAt(engine::Vec2 point) {
        char line[64];
        std::snprintf(line, sizeof line, "tap %.2f %.2f", point.x, point.y);
        play(line);
    }
    [[nodiscard]] std::string storeKey(const char* key) const {
        const rapidjson::Document s = state();
        const auto& keys = s["store"]["keys"];
        return keys.HasMember(key) ? keys[key].GetString() : "";
    }
    [[nodiscard]] int movesLeft() const { return state()["board"]["moves_left"].GetInt(); }
    // The state's "tutorial" shows step `number` with the current step's lit rectangles.
    void expectDumpedStep(int number, std::size_t rects) const {
        const rapidjson::Document s = state();
        ASSERT_TRUE(s["tutorial"].IsObject());
        EXPECT_EQ(s["tutorial"]["step"].GetInt(), number);
        ASSERT_EQ(s["tutorial"]["lit"].Size(), rects);
        for (std::size_t i = 0; i < rects; ++i) {
            const engine::Rect lit = boxOf(s["tutorial"]["lit"][static_cast<rapidjson::SizeType>(i)]);
            const engine::Rect held = step().lightRects[i];
            EXPECT_NEAR(lit.minX(), held.minX(), 0.05f);
            EXPECT_NEAR(lit.minY(), held.minY(), 0.05f);
            EXPECT_NEAR(lit.size.width, held.size.width, 0.05f);
            EXPECT_NEAR(lit.size.height, held.size.height, 0.05f);
        }
    }
};

}  // namespace tutorialtest
