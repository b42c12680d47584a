// The play layer's life cycle and set-up: the scene, the head-up display, the level's rules, the
// goal panel, the progress bar and the board.
#include "scene/GamePlayScene.h"

#include <algorithm>
#include <cstdio>

#include "board/GameLogicLayer.h"
#include "board/ItemSp.h"
#include "board/LevelSource.h"
#include "data/DataHandle.h"
#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/Log.h"
#include "shell/GameRandom.h"
#include "shell/GoalPanel.h"
#include "shell/LayerClassLoader.h"

using engine::RefPtr;
using engine::Vec2;

GamePlayLayer* GamePlayLayer::s_instance = nullptr;

namespace {

constexpr const char* kFont = "fonts/DejaVuSans-Bold.ttf";
constexpr const char* kBackgroundPicture = "ui/game/play_bg.jpg";
constexpr const char* kTopPanelPicture = "ui/game/top_panel.png";
constexpr const char* kLevelTitlePicture = "ui/game/level_title.png";
constexpr const char* kCounterPicture = "ui/game/moves_bg.png";
constexpr const char* kBarFramePicture = "ui/game/progress_bg.png";
constexpr const char* kBarFillPicture = "ui/game/progres_bar.png";
constexpr const char* kStarMarkPicture = "ui/game/star_mark_off.png";
constexpr const char* kTickPicture = "ui/game/tick.png";
constexpr const char* kGemPicture = "ui/map/diamond1.png";
constexpr const char* kBossFramePicture = "ui/game/xue1.png";
constexpr const char* kBossTroughPicture = "ui/game/xue2.png";
constexpr const char* kBossPicture = "active/boss%d/body.png";
// Where the head-up display puts things, in the top panel's space (800 x 230).
constexpr float kHudHeight = 230.0f;
constexpr Vec2 kLevelTitleAt{90, 200};
constexpr Vec2 kLevelNumberAt{200, 200};
constexpr Vec2 kCounterAt{400, 120};
constexpr Vec2 kScoreAt{400, 30};
constexpr Vec2 kBarAt{160, 60};
constexpr Vec2 kGemAt{70, 120};
constexpr Vec2 kGemNumberAt{130, 120};
constexpr float kGoalLeft = 520.0f;
constexpr float kGoalRight = 740.0f;
constexpr float kGoalY = 150.0f;
constexpr float kGoalScale = 0.7f;
constexpr float kBossBoxDrop = 20.0f;
constexpr Vec2 kBossBarAt{630, 130};
constexpr Vec2 kBossAt{700, 110};
constexpr float kBossScale = 0.85f;

}  // namespace

// ======================================================================== life cycle

GamePlayLayer::GamePlayLayer() {
    for (int slot = 1; slot <= 4; ++slot) m_AimInfos[slot] = std::make_unique<AimInfo>();
    s_instance = this;
}

GamePlayLayer::~GamePlayLayer() {
    if (s_instance == this) s_instance = nullptr;
}

GamePlayLayer* GamePlayLayer::getInstance() { return s_instance; }

// The booster buttons the file will name once the tray is built from it.
struct ToolBoxPlaceholder {
    static RefPtr<engine::Node> create() { return engine::Node::create(); }
};

RefPtr<engine::Scene> GamePlayLayer::createScene() {
    engine::NodeLoaderLibrary library = engine::NodeLoaderLibrary::withDefaults();
    library.registerLoader(kLoaderName, std::make_shared<LayerClassLoader<GamePlayLayer>>());
    library.registerLoader("ToolBoxSp", std::make_shared<NodeClassLoader<ToolBoxPlaceholder>>());
    return createSceneFromFile(kFile, library);
}

RefPtr<GamePlayLayer> GamePlayLayer::create() {
    RefPtr<GamePlayLayer> layer(new GamePlayLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool GamePlayLayer::init() {
    buildHud();
    setUp();
    return m_LogicLayer != nullptr;
}

RefPtr<engine::Label> GamePlayLayer::makeLabel(const std::string& text, float size) const {
    RefPtr<engine::Label> label = engine::Label::create(text, kFont, size);
    label->enableOutline({60, 30, 10, 255}, 2);
    return label;
}

// The members the play scene's interface file names, laid out plainly.
void GamePlayLayer::buildHud() {
    const engine::Size window = engine::Director::instance().visibleSize();
    RefPtr<engine::Sprite> background = engine::Sprite::create(kBackgroundPicture);
    background->setPosition(window.width * 0.5f, window.height * 0.5f);
    m_PlayBgSp = background.get();
    addChild(background, 0);

    RefPtr<engine::Layer> box = engine::Layer::create();
    m_BoxLayer = box.get();
    addChild(box, 1);

    RefPtr<engine::Sprite> hud = engine::Sprite::create(kTopPanelPicture);
    hud->setContentSize({window.width, kHudHeight});
    hud->setPosition(window.width * 0.5f, window.height - kHudHeight * 0.5f);
    mHud = hud.get();
    addChild(hud, 4);

    RefPtr<engine::Sprite> title = engine::Sprite::create(kLevelTitlePicture);
    title->setPosition(kLevelTitleAt);
    mLevelSp = title.get();
    hud->addChild(title);
    RefPtr<engine::Label> levelNumber = makeLabel("0", 40);
    levelNumber->setPosition(kLevelNumberAt);
    mLevelLa = levelNumber.get();
    hud->addChild(levelNumber);

    for (engine::Sprite** counter : {&m_MoveSp, &m_TimeSp}) {
        RefPtr<engine::Sprite> sprite = engine::Sprite::create(kCounterPicture);
        sprite->setPosition(kCounterAt);
        *counter = sprite.get();
        hud->addChild(sprite);
        RefPtr<engine::Label> number = makeLabel("0", 56);
        number->setPosition(sprite->contentSize().width * 0.5f, sprite->contentSize().height * 0.5f);
        (counter == &m_MoveSp ? mMoveLa : mTimeLa) = number.get();
        sprite->addChild(number);
    }
    RefPtr<engine::Label> score = makeLabel("0", 32);
    score->setPosition(kScoreAt);
    mScoreLa = score.get();
    hud->addChild(score);

    RefPtr<engine::Sprite> bar = engine::Sprite::create(kBarFramePicture);
    bar->setPosition(kBarAt);
    n_progress_bar = bar.get();
    hud->addChild(bar);
    for (engine::Sprite** mark : {&xing01, &xing02, &xing03}) {
        RefPtr<engine::Sprite> star = engine::Sprite::create(kStarMarkPicture);
        *mark = star.get();
        hud->addChild(star, 2);
    }

    RefPtr<engine::Sprite> gem = engine::Sprite::create(kGemPicture);
    gem->setPosition(kGemAt);
    n_JinBiLanSp = gem.get();
    hud->addChild(gem);
    RefPtr<engine::Label> gems = makeLabel("0", 28);
    gems->setAnchorPoint({0, 0.5f});
    gems->setPosition(kGemNumberAt);
    n_GemNumLa = gems.get();
    hud->addChild(gems);

    RefPtr<engine::Node> targets = engine::Node::create();
    n_TargetBox = targets.get();
    hud->addChild(targets);
    for (int slot = 1; slot <= 4; ++slot) {
        AimInfo& aim = *m_AimInfos[slot];
        RefPtr<engine::Sprite> picture = engine::Sprite::create();
        picture->setTexture(ItemSp::kBaseSpriteFile);
        const float x = kGoalLeft + (kGoalRight - kGoalLeft) * static_cast<float>(slot - 1) / 3.0f;
        picture->setPosition(x, kGoalY);
        picture->setScale(kGoalScale);
        aim.aimSp = picture.get();
        targets->addChild(picture);
        RefPtr<engine::Label> count = makeLabel("0/0", 30);
        count->setPosition(picture->contentSize().width * 0.5f, -14.0f);
        aim.aimLa = count.get();
        picture->addChild(count);
        RefPtr<engine::Sprite> tick = engine::Sprite::create(kTickPicture);
        tick->setPosition(picture->contentSize().width * 0.8f, picture->contentSize().height * 0.2f);
        aim.aimRight = tick.get();
        picture->addChild(tick, 1);
    }

    RefPtr<engine::LayerColor> toolMask = engine::LayerColor::create({0, 0, 0, 120});
    toolMask->setVisible(false);
    m_ToolMask = toolMask.get();
    addChild(toolMask, 2);
    RefPtr<engine::LayerColor> superMask = engine::LayerColor::create({0, 0, 0, 90});
    superMask->setVisible(false);
    m_SuperMask = superMask.get();
    addChild(superMask, 2);
}

void GamePlayLayer::setUp() {
    DataHandle* data = DataHandle::getInstance();
    m_CurLevel = data->getLevelInd();
    GameRandom::seedFromClock();
    const LevelInfo& info = LevelSource::levelInfo(m_CurLevel);
    m_BossType = info.bossType;
    m_BossLife = info.bossLife;
    m_BossFullLife = info.bossLife;
    if (m_BossType != 0) {
        n_TargetBox->setPositionY(n_TargetBox->positionY() - kBossBoxDrop);
        RefPtr<engine::Sprite> frame = engine::Sprite::create(kBossFramePicture);
        frame->setPosition(kBossBarAt);
        mHud->addChild(frame);
        RefPtr<engine::Sprite> trough = engine::Sprite::create(kBossTroughPicture);
        trough->setPosition(frame->contentSize().width * 0.5f, frame->contentSize().height * 0.5f);
        frame->addChild(trough, 1);
        char picture[64];
        std::snprintf(picture, sizeof picture, kBossPicture, m_BossType);
        RefPtr<engine::Sprite> boss = engine::Sprite::create(picture);
        boss->setPosition(kBossAt);
        boss->setScale(kBossScale);
        m_BossArmature = boss.get();
        mHud->addChild(boss);
    }
    mLevelLa->setString(std::to_string(m_CurLevel));
    m_Score = 0;
    resetHudScore();
    m_LevelType = info.type;
    if (m_LevelType == kLevelTimeLimit) {
        m_MoveSp->setVisible(false);
        m_TimeSp->setVisible(true);
        m_LeftTime = static_cast<float>(info.stepLimit);
        resetHudTime();
    } else if (m_LevelType == kLevelMoveLimit) {
        m_MoveSp->setVisible(true);
        m_TimeSp->setVisible(false);
        m_LeftSteps = info.stepLimit;
        resetHudMove();
    } else if (m_LevelType == kLevelNoLimit) {
        m_MoveSp->setVisible(false);
        m_TimeSp->setVisible(false);
    }
    const int goals = std::min(static_cast<int>(info.targets.size()), 4);
    for (int i = 1; i <= goals; ++i) {
        const LevelInfo::TargetInfo& target = info.targets[static_cast<std::size_t>(i - 1)];
        AimInfo& aim = *m_AimInfos[i];
        aim.taskType = target.taskType;
        aim.taskCount = target.taskCount;
        aim.subType = target.subType;
    }
    for (int slot = 1; slot <= 4; ++slot) m_AimInfos[slot]->init(m_BossType != 0);
    initLevelFruits(info);
    layoutLevelTitle();
    func::initAimRectPosInfo(info, aimSlots());
    setUpProgressBar();
    n_GemNumLa->setString(std::to_string(data->getStoreInfo(GEMS_NUM)));

    RefPtr<GameLogicLayer> board = GameLogicLayer::create(*this);
    if (!board) {
        engine::log::error("level %d: the board could not be built", m_CurLevel);
        return;
    }
    m_LogicLayer = board.get();
    m_BoxLayer->addChild(board, kBoardZ);
    m_BoxLayer->setZOrder(kBoxLayerZ);
    m_SuperMask->setZOrder(kSuperMaskZ);
    addSettingNode();
    addKeyboardListener();
}

void GamePlayLayer::initLevelFruits(const LevelInfo& info) {
    bool wanted[8] = {};
    for (int n : info.requiredColours) {
        if (n >= 1 && n <= 7) wanted[n] = true;
    }
    m_LevelFruits.clear();
    for (int mapType = MAP_FRUIT_1; mapType <= MAP_BLANK; ++mapType) {
        if (wanted[mapType - MAP_UNUSED_24]) m_LevelFruits.push_back(mapType);
    }
    const std::vector<int> colours = {MAP_FRUIT_1, MAP_FRUIT_2, MAP_FRUIT_3, MAP_FRUIT_4, MAP_FRUIT_5, MAP_FRUIT_6};
    while (static_cast<int>(m_LevelFruits.size()) < info.itemNum) {
        const bool anyLeft = std::any_of(colours.begin(), colours.end(), [this](int c) {
            return std::find(m_LevelFruits.begin(), m_LevelFruits.end(), c) == m_LevelFruits.end();
        });
        if (!anyLeft) break;  // more kinds asked for than there are colours
        m_LevelFruits.push_back(ItemSp::randomMapType(colours, m_LevelFruits));
    }
}

void GamePlayLayer::layoutLevelTitle() {
    engine::Node* parent = mLevelSp->parent();
    const float width = parent->contentSize().width;
    const float x = mLevelSp->positionX();
    const float labelX = mLevelLa->positionX();
    const float labelWidth = mLevelLa->boundingBox().size.width;
    const float left = (width - (labelX - x + labelWidth)) * 0.5f;
    mLevelSp->setPositionX(left);
    mLevelLa->setPositionX(left + (labelX - x));
}

std::map<int, AimInfo*> GamePlayLayer::aimSlots() const {
    std::map<int, AimInfo*> slots;
    for (const auto& [slot, aim] : m_AimInfos) slots[slot] = aim.get();
    return slots;
}

void GamePlayLayer::setUpProgressBar() {
    const engine::Size size = n_progress_bar->contentSize();
    engine::Sprite* marks[3] = {xing01, xing02, xing03};
    for (int i = 0; i < 3; ++i) {
        const Vec2 local{size.width * kStarThresholds[i] / 100.0f, size.height * 0.5f};
        const Vec2 world = n_progress_bar->convertToWorldSpace(local);
        marks[i]->setPosition(marks[i]->parent()->convertToNodeSpace(world));
    }
    // Only the fill shows: the bar's own picture is transparent, and its opacity does not
    // reach the fill (sprites do not cascade it).
    n_progress_bar->setOpacity(0);
    RefPtr<engine::ProgressBar> fill = engine::ProgressBar::create(kBarFillPicture);
    fill->setPosition(size.width * 0.5f, size.height * 0.5f);
    fill->setPercentage(0);
    m_ProgressTimer = fill.get();
    n_progress_bar->addChild(fill);
}

