/*
 * Teaches a level's first move by darkening the screen except for lit areas and filtering touches
 * until the player does what the current step asks. The steps are built once into a queue whose
 * front is the current step; the stencil, arrow, text, touch filter and answers to the board all
 * read that front. Tap steps advance from this layer's own touch handler, while a swap step waits
 * for an outside call to nextHelpOpt(). Advancing pops the front and shows the next step, and an
 * empty queue ends the tutorial. The steps must exist before the veil, and the veil's stencil
 * before the first step is shown.
 */
#include "scene/NewComerHelp.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/GameLogicLayer.h"
#include "board/ToolButton.h"
#include "data/DataHandle.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "scene/GamePlayScene.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Must agree with the cases in initLevelComerHelp(): a level listed here without a case gives no
// steps and so no layer, and a case whose level is not listed is not reached through install().
constexpr std::array<int, 8> kTutorialLevels = {1, 2, 3, 4, 5, 9, 11, 13};
constexpr engine::Rect kTopPanel{0, 1060, 800, 220};
constexpr engine::Color4B kHoleColour{255, 255, 255, 255};
constexpr float kHoleBorder = 1;

// The anchor is the point of the picture that lands on the offset point. With a half cell of 40
// and a centre of (200, 300), the first entry puts the middle of the picture's left edge at (240,
// 300), so the arrow begins at the cell's right edge and points away from it.
struct ArrowLook {
    const char* picture;
    Vec2 anchor;
    Vec2 offset;  // from the cell's centre, in half cells
};

// By swapDir: the arrow stands beside the cell on the side the piece leaves from.
constexpr std::array<ArrowLook, 4> kArrows = {{
    {"ui/help/l.png", {0, 0.5f}, {1, 0}},
    {"ui/help/r.png", {1, 0.5f}, {-1, 0}},
    {"ui/help/t.png", {0.5f, 1}, {0, -1}},
    {"ui/help/d.png", {0.5f, 0}, {0, 1}},
}};

}  // namespace

void NewComerHelp::install() {
    // The conditions are tested each time the factory is called, not at install time, so one
    // installation serves all levels; null means that no tutorial is due.
    BoardTutorial::setFactory([]() -> RefPtr<engine::Node> {
        GameLogicLayer* board = GameLogicLayer::getInstance();
        GamePlayLayer* play = GamePlayLayer::getInstance();
        if (!board || !play || !isNeedNewComerHelp()) return nullptr;
        return create(*board, *play);
    });
}

bool NewComerHelp::isNeedNewComerHelp() {
    DataHandle* data = DataHandle::getInstance();
    const int level = data->getLevelInd();
    return std::find(kTutorialLevels.begin(), kTutorialLevels.end(), level) !=
               kTutorialLevels.end() &&
           !data->getNewComerHelp();
}

RefPtr<NewComerHelp> NewComerHelp::create(GameLogicLayer& board, GamePlayLayer& play) {
    RefPtr<NewComerHelp> layer(new NewComerHelp(board, play));
    // A failed init() drops the only reference, so the half-made layer is destroyed here.
    if (!layer->init()) return nullptr;
    return layer;
}

NewComerHelp::NewComerHelp(GameLogicLayer& board, GamePlayLayer& play)
    : engine::Layer(engine::Director::instance().designSize()), m_Board(board), m_Play(play) {}

NewComerHelp::~NewComerHelp() {
    // Covers a layer that goes away before its last step: the listener's callback holds a plain
    // pointer to this object. After finish() the member is null and nothing is removed twice.
    if (m_TouchListener)
        engine::Director::instance().eventDispatcher().removeListener(m_TouchListener.get());
}

bool NewComerHelp::init() {
    initLevelComerHelp();
    // Leaves before any node is built when the level teaches nothing.
    if (m_HelpInfos.empty()) return false;
    addVeil();
    initHelperShow();
    return true;
}

void NewComerHelp::addVeil() {
    // Kept as a member because drawStencil() redraws the same node for each step, which moves the
    // holes without rebuilding the veil.
    m_Stencil = engine::DrawNode::create();
    RefPtr<engine::ClippingNode> veil = engine::ClippingNode::create(m_Stencil);
    const engine::Size screen = engine::Director::instance().visibleSize();
    veil->setContentSize(screen);
    veil->setAnchorPoint({0, 0});
    veil->setPosition(0, 0);
    // Inverted, the clip draws the dark colour everywhere except on the stencil's shapes; without
    // this the lit areas would be the dark ones.
    veil->setInverted(true);
    veil->addChild(engine::LayerColor::create(kVeilColour, screen.width, screen.height));
    addChild(std::move(veil));
}

// ---- the steps

void NewComerHelp::initLevelComerHelp() {
    // Starting from an empty queue keeps a repeated call from adding the lesson twice.
    m_HelpInfos.clear();
    switch (DataHandle::getInstance()->getLevelInd()) {
        // The one lesson that opens with a greeting: a tap anywhere moves on from it, and the swap
        // step follows. The second text is placed by a board cell instead of by fixed numbers.
        case 1: {
            HelpInfo welcome;
            welcome.isTapStep = true;
            welcome.tapMode = HelpInfo::kTapAnywhere;
            welcome.lightRects.push_back(kTopPanel);
            welcome.hintText = "Hello there! We need to collect fruit for the festival!";
            welcome.textPos = {484, 474};
            m_HelpInfos.push_back(std::move(welcome));
            addSwapStep(1, "Match 3 of the same fruit to collect them!",
                        m_Board.getMapBoxPosByRowCol(6, 5));
            break;
        }
        case 2:
            addSwapStep(2, "Try matching 4 of the same fruit and see what happens!", {320, 80});
            break;
        case 3:
            addSwapStep(3, "Now make an L shape!", {549, 84});
            break;
        case 4:
            addSwapStep(4, "Match 5 fruits for a very special treat!", {297, 720});
            break;
        case 5:
            addBoosterSteps(TOOL_HIT, "Then tap on any piece to smash it! Try one now.", {491, 298},
                            {297, 750}, {kHammerLessonCell});
            break;
        case 9: {
            // The whole row is lit, so a tap on any of its cells ends the step, and
            // isHighLightNode() is true for all of them.
            std::vector<CellPos> row;
            for (int col = 0; col < GameLogicLayer::kCols; ++col) row.emplace_back(kRowLessonRow, col);
            addBoosterSteps(TOOL_ROW, "Tap any row to unleash! Try one now.", {451, 261},
                            {447, 780}, std::move(row));
            break;
        }
        case 11:
            // The cells to light are taken from the board as it stands when the lesson is built,
            // before the button step is shown. Level 13 does the same.
            addBoosterSteps(TOOL_VALUE, "All of this fruit +1. Try one now.", {321, 270},
                            {447, 800}, m_Board.getValidItemArray());
            break;
        case 13:
            addBoosterSteps(TOOL_COLOR, "Destroy all of one fruit. Try one now.", {321, 270},
                            {447, 800}, m_Board.getAimItemArray());
            break;
        default:
            break;
    }
    // Runs after all steps are in place, so one check covers both halves of a booster lesson.
    for (HelpInfo& step : m_HelpInfos) keepPassable(step);
    // Fixed here while the queue shrinks, which gives getStepNumber() its answer: with two steps,
    // 2 - 2 + 1 = 1 at first and 2 - 1 + 1 = 2 after one pop.
    m_StepCount = static_cast<int>(m_HelpInfos.size());
}

// Rows hold the level, the lit cells, the piece to move and its direction. In level 1 the piece at
// (3, 3) moves down to (2, 3), since down lowers the row, and completes (2, 1), (2, 2), (2, 3).
// Both the piece and its target must be among the lit cells, because touches that begin outside
// the lit area are blocked during a swap step.
const std::vector<NewComerHelp::SwapLesson>& NewComerHelp::swapLessons() {
    static const std::vector<SwapLesson> lessons = {
        {1, {{2, 1}, {2, 2}, {2, 3}, {3, 3}}, {3, 3}, HelpInfo::kDown},
        {2, {{5, 1}, {5, 2}, {6, 2}, {5, 3}, {5, 4}}, {6, 2}, HelpInfo::kDown},
        {3, {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {5, 3}, {5, 4}}, {6, 2}, HelpInfo::kDown},
        {4, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {4, 6}}, {4, 6}, HelpInfo::kLeft},
    };
    return lessons;
}

void NewComerHelp::addSwapStep(int level, const char* text, Vec2 textPos) {
    const auto& lessons = swapLessons();
    const auto lesson = std::find_if(lessons.begin(), lessons.end(),
                                     [level](const SwapLesson& l) { return l.level == level; });
    // No step is added in this case, so a level with nothing else to teach ends up without a
    // tutorial.
    if (lesson == lessons.end()) {
        engine::log::error("tutorial: level %d has no swap lesson", level);
        return;
    }
    HelpInfo step;
    step.lightCells = lesson->lit;
    step.swapRow = lesson->piece.first;
    step.swapCol = lesson->piece.second;
    step.swapDir = lesson->dir;
    step.hintText = text;
    step.textPos = textPos;
    step.initHighLightRect(m_Board);
    m_HelpInfos.push_back(std::move(step));
}

// Queues two steps with the same text at different places: first the booster's button, then the
// cells to use it on. Both accept a tap on the lit area alone, and that tap also goes through to
// the button or the board, so the player really uses the booster while the lesson advances.
void NewComerHelp::addBoosterSteps(ToolType tool, const char* text, Vec2 buttonTextPos,
                                   Vec2 cellTextPos, std::vector<CellPos> cells) {
    HelpInfo button;
    button.isTapStep = true;
    button.tapMode = HelpInfo::kTapLitArea;
    button.hintText = text;
    button.textPos = buttonTextPos;
    lightButton(button, tool);
    m_HelpInfos.push_back(std::move(button));

    HelpInfo cell;
    cell.isTapStep = true;
    cell.tapMode = HelpInfo::kTapLitArea;
    // The cells must be in place before initHighLightRect() is called on the step.
    cell.lightCells = std::move(cells);
    cell.hintText = text;
    cell.textPos = cellTextPos;
    cell.initHighLightRect(m_Board);
    m_HelpInfos.push_back(std::move(cell));
}

void NewComerHelp::lightButton(HelpInfo& step, ToolType tool) const {
    const auto* button = dynamic_cast<const engine::Node*>(m_Play.getHudToolNode(tool));
    // Leaving the step without a rectangle is allowed here: keepPassable() later turns it into one
    // that any tap completes.
    if (!button) {
        engine::log::error("tutorial: no button for booster %d", static_cast<int>(tool));
        return;
    }
    // The button's box where it is drawn, in this layer's space (the tap the step lets through
    // is the tap that reaches the button).
    const engine::Size size = button->contentSize();
    // When init() builds the steps the layer has no parent yet, so this conversion depends on the
    // layer standing unscaled at (0, 0), as it does later in the play layer.
    const Vec2 a = convertToNodeSpace(button->convertToWorldSpace({0, 0}));
    const Vec2 b = convertToNodeSpace(button->convertToWorldSpace({size.width, size.height}));
    // Taking the minimum and the absolute difference keeps the size positive even if the button is
    // mirrored: corners (300, 40) and (200, 140) give origin (200, 40) and size 100 x 100.
    step.lightRects.emplace_back(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

void NewComerHelp::keepPassable(HelpInfo& step) {
    if (!step.isTapStep || step.tapMode != HelpInfo::kTapLitArea || !step.lightRects.empty())
        return;
    // Nothing to tap would lock the player in the level (the back key waits too): any tap
    // goes on instead.
    engine::log::error("tutorial: step \"%s\" lights nothing; it goes on at any tap",
                       step.hintText.c_str());
    step.tapMode = HelpInfo::kTapAnywhere;
}

// ---- the board's questions

bool NewComerHelp::isHighLightNode(int row, int col) {
    if (m_HelpInfos.empty()) return false;
    // Cells of later steps do not count until their step reaches the front.
    const std::vector<CellPos>& cells = m_HelpInfos.front().lightCells;
    return std::find(cells.begin(), cells.end(), CellPos{row, col}) != cells.end();
}

bool NewComerHelp::isHelpOptOk(CellPos first, CellPos second) {
    if (m_HelpInfos.empty()) return false;
    const HelpInfo& step = m_HelpInfos.front();
    // A tap step refuses every swap; for a swap step the step itself judges the pair of cells.
    return !step.isTapStep && step.isHelpOptOk(first, second);
}

void NewComerHelp::nextHelpOpt() {
    if (m_HelpInfos.empty()) return;
    // Destroys the current step, so a reference to the front taken before this call must not be
    // used after it.
    m_HelpInfos.pop_front();
    if (m_HelpInfos.empty()) {
        finish();
        return;
    }
    initHelperShow();
}

void NewComerHelp::finish() {
    // The last reference may be the parent's: stay alive until this function is done.
    const RefPtr<NewComerHelp> keepAlive(this);
    // The flag is stored before the layer is taken down; once it is set, isNeedNewComerHelp() is
    // false and the level's lesson is not made again.
    DataHandle::getInstance()->setNewComerHelp();
    if (m_TouchListener) {
        engine::Director::instance().eventDispatcher().removeListener(m_TouchListener.get());
        // Cleared so that the destructor does not remove the same listener again.
        m_TouchListener = nullptr;
    }
    // The board gives up its reference before the parent does, so it cannot consult a layer that
    // has left the scene.
    m_Board.clearTutorialLayer();
    removeFromParent();
}

// ---- showing a step

void NewComerHelp::initHelperShow() {
    if (m_HelpInfos.empty()) return;
    const HelpInfo& step = m_HelpInfos.front();
    drawStencil(step);
    replaceTouchListener();
    showArrow(step);
    showText(step);
}

void NewComerHelp::drawStencil(const HelpInfo& step) {
    // Without clearing, the holes of the previous step would stay open.
    m_Stencil->clear();
    for (const engine::Rect& rect : step.lightRects) {
        const Vec2 corner = rect.origin;
        const Vec2 opposite{rect.maxX(), rect.maxY()};
        // The corners go round the rectangle in order, so the polygon does not cross itself: the
        // top panel gives (0, 1060), (800, 1060), (800, 1280), (0, 1280).
        const std::array<Vec2, 4> points = {corner, Vec2{opposite.x, corner.y}, opposite,
                                            Vec2{corner.x, opposite.y}};
        m_Stencil->drawPolygon(points, kHoleColour, kHoleBorder, kHoleColour);
    }
}

void NewComerHelp::replaceTouchListener() {
    engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
    // The old listener goes first; with two registered, one tap could be handled twice and skip a
    // step.
    if (m_TouchListener) dispatcher.removeListener(m_TouchListener.get());
    RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    dispatcher.addListenerWithSceneGraphPriority(listener, this);
    m_TouchListener = std::move(listener);
}

// Claiming a touch stops it here; a touch not claimed goes on to the button or the board.
bool NewComerHelp::onTouchBegan(engine::Touch& touch) {
    // With no step left, touches are still claimed, so nothing below reacts to them.
    if (m_HelpInfos.empty()) return true;
    // The last step removes this layer from its parent, which may hold the last reference.
    const RefPtr<NewComerHelp> keepAlive(this);
    const HelpInfo& step = m_HelpInfos.front();
    const bool lit = step.isInLightRect(convertToNodeSpace(touch.location));
    // In a swap step, touches on the lit cells go to the board and all others stop here; neither
    // advances the lesson.
    if (!step.isTapStep) return !lit;
    if (step.tapMode == HelpInfo::kTapAnywhere) {
        nextHelpOpt();
        return true;
    }
    // A tap beside the lit area is swallowed and the step stays.
    if (!lit) return true;
    // The tap was judged beforehand, and "step" is not read after this call because the call has
    // popped it. Returning false then lets the same tap reach the lit button or cell.
    nextHelpOpt();
    return false;
}

void NewComerHelp::showArrow(const HelpInfo& step) {
    // The arrow belongs to its step, so the old one goes even when the next step shows none.
    if (m_Arrow) {
        m_Arrow->removeFromParent();
        m_Arrow = nullptr;
    }
    // The direction indexes kArrows, so a value outside the table gives no arrow instead of a read
    // past its end.
    if (step.isTapStep || step.swapDir < 0 || step.swapDir >= static_cast<int>(kArrows.size()))
        return;
    const ArrowLook& look = kArrows[static_cast<std::size_t>(step.swapDir)];
    RefPtr<engine::Sprite> arrow =
        engine::Sprite::create(engine::Director::instance().textureCache(), look.picture);
    if (!arrow) return;
    const float half = HelpInfo::halfCellOnScreen(m_Board);
    const Vec2 centre = m_Board.getMapBoxPosByRowCol(step.swapRow, step.swapCol);
    arrow->setAnchorPoint(look.anchor);
    arrow->setPosition(centre.x + look.offset.x * half, centre.y + look.offset.y * half);
    // Taken before the move below empties the RefPtr; from then on the parent's reference keeps
    // the arrow alive.
    m_Arrow = arrow.get();
    addChild(std::move(arrow), kArrowZ);
}

void NewComerHelp::showText(const HelpInfo& step) {
    // The panel is made at the first step and reused, so later steps change just its text and
    // place.
    if (!m_TextNode) {
        RefPtr<engine::Node> panel = engine::LayoutReader::createNode(
            engine::Director::instance().services().loadContext(), kTextFile);
        // An empty node stands in, so m_TextNode is never null below and the failing load is not
        // tried again at each step; the lesson then runs without text.
        if (!panel) panel = engine::Node::create();  // the reader has logged why
        m_TextNode = panel.get();
        addChild(std::move(panel), kTextZ);
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(
            engine::LayoutReader::findWidgetByName(m_TextNode, kTextName)))
        text->setString(step.hintText);
    m_TextNode->setPosition(step.textPos);
}

engine::Rect NewComerHelp::textBox() const {
    if (!m_TextNode) return {};
    const engine::Rect box = m_TextNode->boundingBox();
    // The origin alone is converted; the size can be kept because the layer is unscaled.
    return {convertToWorldSpace(box.origin), box.size};
}
