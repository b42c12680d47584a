#pragma once

#include <deque>

#include "board/BoardTutorial.h"
#include "data/GameDefine.h"
#include "engine/DrawNode.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "scene/HelpInfo.h"

class GameLogicLayer;
class GamePlayLayer;

// The first-play tutorial of levels 1 to 4 (matching) and 5, 9, 11 and 13 (boosters 1 to 4):
// a veil over the play scene with holes over the lit areas, a text panel and, for a swap, an
// arrow; it lets through only what the current step teaches. After the last step it stores
// the level's tutorial flag and removes itself.
//
// The board makes it through the factory that install() sets (when isNeedNewComerHelp() is
// true), adds it to the play layer at z-order 10 and consults it until this layer clears the
// board's reference at its end. The layer stands at (0, 0), unscaled, in the full-screen play
// layer, so its space is screen space. Engine thread only.
class NewComerHelp : public engine::Layer, public BoardTutorial {
public:
    using HelpInfo = ::HelpInfo;

    static constexpr const char* kTextFile = "csb/zhidao.csb";
    static constexpr const char* kTextName = "hintStr";
    static constexpr int kArrowZ = 8;
    static constexpr int kTextZ = 3;
    static constexpr engine::Color4B kVeilColour{0, 0, 0, 100};

    // The swap a first-play lesson teaches (levels 1 to 4): the lit cells, and the piece the
    // player moves with its way (HelpInfo::SwapDir).
    struct SwapLesson {
        int level;
        std::vector<CellPos> lit;
        CellPos piece;
        int dir;
    };
    [[nodiscard]] static const std::vector<SwapLesson>& swapLessons();
    // The cell the hammer lesson (level 5) lights, and the row the row booster's lesson
    // (level 9) lights.
    static constexpr CellPos kHammerLessonCell{7, 5};
    static constexpr int kRowLessonRow = 6;

    // Sets the board's tutorial factory to make this layer when the current level is due.
    static void install();
    // True when the current level teaches something and its tutorial flag is not set.
    [[nodiscard]] static bool isNeedNewComerHelp();
    // The tutorial of the current level over `board`; `play` gives the booster buttons. Both
    // must outlive the layer (they share its scene). Null when the level has no steps.
    [[nodiscard]] static engine::RefPtr<NewComerHelp> create(GameLogicLayer& board,
                                                             GamePlayLayer& play);

    // ---- what the board asks (BoardTutorial)
    [[nodiscard]] bool isHighLightNode(int row, int col) override;
    [[nodiscard]] bool isHelpOptOk(CellPos first, CellPos second) override;
    // The current step is done: shows the next, or ends the tutorial (flag stored, layer
    // removed from its parent, the board's reference cleared). Safe from inside this layer's
    // own touch handler and from the board's swap.
    void nextHelpOpt() override;

    void initLevelComerHelp();
    void initHelperShow();

    // ---- state tools and tests read; the current step is the front
    [[nodiscard]] const std::deque<HelpInfo>& getHelpInfos() const { return m_HelpInfos; }
    // The current step's number in the level's lesson, 1 for the first.
    [[nodiscard]] int getStepNumber() const { return m_StepCount - static_cast<int>(m_HelpInfos.size()) + 1; }
    [[nodiscard]] engine::DrawNode* getStencil() const { return m_Stencil.get(); }
    [[nodiscard]] engine::Sprite* getArrow() const { return m_Arrow; }
    [[nodiscard]] engine::Node* getTextNode() const { return m_TextNode; }
    // The text panel's box in screen space (empty without a panel).
    [[nodiscard]] engine::Rect textBox() const;

    ~NewComerHelp() override;

protected:
    // Of the director's design size.
    NewComerHelp(GameLogicLayer& board, GamePlayLayer& play);

private:
    bool init();
    void addVeil();
    void addBoosterSteps(ToolType tool, const char* text, engine::Vec2 buttonTextPos,
                         engine::Vec2 cellTextPos, std::vector<CellPos> cells);
    // The step of the level's swap lesson (none, and a log line, when it has none).
    void addSwapStep(int level, const char* text, engine::Vec2 textPos);
    // The lit rectangle of the booster's button; none (and a log line) without a button.
    void lightButton(HelpInfo& step, ToolType tool) const;
    // A tap-on-lit-area step with nothing lit (no button, no such piece) goes on at any tap.
    static void keepPassable(HelpInfo& step);
    void drawStencil(const HelpInfo& step);
    void replaceTouchListener();
    bool onTouchBegan(engine::Touch& touch);
    void showArrow(const HelpInfo& step);
    void showText(const HelpInfo& step);
    void finish();

    GameLogicLayer& m_Board;
    GamePlayLayer& m_Play;

    // ---- fields, in order
    std::deque<HelpInfo> m_HelpInfos;
    engine::RefPtr<engine::DrawNode> m_Stencil;  // held by the veil too; never drawn itself
    engine::RefPtr<engine::TouchListener> m_TouchListener;
    engine::Sprite* m_Arrow = nullptr;   // child at kArrowZ
    engine::Node* m_TextNode = nullptr;  // child at kTextZ, made at the first step
    int m_StepCount = 0;                 // the steps the level's lesson began with
};
