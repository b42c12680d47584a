// The play layer's life cycle, the bindings of its interface file and its set-up: the level's
// rules, the head-up display, the goal panel, the progress bar, the mascot, the booster tray
// and the board.
#include "scene/GamePlayScene.h"

#include <algorithm>
#include <cstdio>

#include "board/GameLogicLayer.h"
#include "board/ItemSp.h"
#include "board/LevelSource.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "engine/ArmatureDataCache.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MemberBinding.h"
#include "engine/SpriteLoader.h"
#include "scene/ToolBoxSp.h"
#include "shell/GameRandom.h"
#include "shell/GoalPanel.h"
#include "shell/LayerClassLoader.h"

using engine::RefPtr;
using engine::Vec2;

// The constructor sets this and the destructor clears it, so getInstance() returns null while no
// play layer exists.
GamePlayLayer* GamePlayLayer::s_instance = nullptr;

namespace {

constexpr const char* kFont = "fonts/DejaVuSans-Bold.ttf";
constexpr const char* kBarFillPicture = "ui/game/progres_bar.png";
constexpr const char* kBoyFile = "active/boy/boy.csb";
constexpr const char* kBoyName = "boy";
// In mHud's coordinates, since setUpMascot adds the mascot as a child of mHud.
constexpr Vec2 kBoyAt{650, 110};
constexpr float kBoyScale = 0.36f;

}  // namespace

// ======================================================================== life cycle

GamePlayLayer::GamePlayLayer() {
    // Slots count from 1, and every entry must exist before the interface file is read: the
    // numbered bindings fill fields inside these AimInfo objects, and setUp dereferences each slot
    // without a null check.
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot)
        m_AimInfos[slot] = std::make_unique<AimInfo>();
    s_instance = this;
}

GamePlayLayer::~GamePlayLayer() {
    // Only the registered layer clears the pointer. If a second layer is constructed before the
    // first one is destroyed, the pointer already names the second, and the first one's end leaves
    // it alone.
    if (s_instance == this) s_instance = nullptr;
    MusicHandle::playBackgroundMusic();
}

GamePlayLayer* GamePlayLayer::getInstance() {
    return s_instance;
}

// The loader of the booster buttons the file nests.
struct ToolBoxLoader final : engine::SpriteLoader {
    // Neither the load context nor the properties are used here; a button learns which booster it
    // is later, when setUpToolBoxes calls setToolType.
    [[nodiscard]] RefPtr<engine::Node> createNode(const engine::LoadContext&,
                                                  const engine::NodeProperties&) const override {
        return ToolBoxSp::create();
    }
};

// Adds two loaders to the defaults, so that the class names "GamePlayLayer" and "ToolBoxSp" in the
// interface file produce this program's own classes. The layer sets itself up from onNodeLoaded,
// once its file has been read.
RefPtr<engine::Scene> GamePlayLayer::createScene() {
    engine::NodeLoaderLibrary library = engine::NodeLoaderLibrary::withDefaults();
    library.registerLoader(kLoaderName, std::make_shared<LayerClassLoader<GamePlayLayer>>());
    library.registerLoader(ToolBoxSp::kLoaderName, std::make_shared<ToolBoxLoader>());
    return createSceneFromFile(kFile, library);
}

RefPtr<GamePlayLayer> GamePlayLayer::create() {
    return RefPtr<GamePlayLayer>(new GamePlayLayer());
}

void GamePlayLayer::onExit() {
    BaseLayer::onExit();
    // Runs on every exit, including that of a level without a boss or one whose set-up never ran,
    // so the release must cope with nothing having been loaded.
    releaseBossData();
}

RefPtr<engine::Label> GamePlayLayer::makeLabel(const std::string& text, float size) const {
    RefPtr<engine::Label> label = engine::Label::create(text, kFont, size);
    label->enableOutline({60, 30, 10, 255}, 2);
    return label;
}

// ======================================================================== the file's bindings

const engine::MemberTable<GamePlayLayer>& GamePlayLayer::members() {
    using Self = GamePlayLayer;
    // Each string must match a name in the interface file. A numbered row covers one AimInfo field
    // across all the goal slots. A new row also becomes a condition for playing: onNodeLoaded
    // refuses to set the level up while any row is unbound.
    static constexpr engine::MemberRow<Self> kRows[] = {
        engine::member<&Self::m_PlayBgSp>("m_PlayBgSp"),
        engine::member<&Self::m_BoxLayer>("m_BoxLayer"),
        engine::member<&Self::mLevelSp>("mLevelSp"),
        engine::member<&Self::mLevelLa>("mLevelLa"),
        engine::member<&Self::mScoreLa>("mScoreLa"),
        engine::member<&Self::mMoveLa>("mMoveLa"),
        engine::member<&Self::mTimeLa>("mTimeLa"),
        engine::member<&Self::m_MoveSp>("m_MoveSp"),
        engine::member<&Self::m_TimeSp>("m_TimeSp"),
        engine::numbered<&Self::m_AimInfos, &AimInfo::aimSp>("n_AimSp", LevelAccount::kSlots),
        engine::numbered<&Self::m_AimInfos, &AimInfo::aimLa>("n_AimLa", LevelAccount::kSlots),
        engine::numbered<&Self::m_AimInfos, &AimInfo::aimRight>("n_AimRight", LevelAccount::kSlots),
        engine::member<&Self::mHud>("mHud"),
        engine::member<&Self::m_ToolMask>("m_ToolMask"),
        engine::member<&Self::m_SuperMask>("m_SuperMask"),
        engine::member<&Self::xing01>("xing01"),
        engine::member<&Self::xing02>("xing02"),
        engine::member<&Self::xing03>("xing03"),
        engine::member<&Self::n_progress_bar>("n_progress_bar"),
        engine::member<&Self::n_JinBiLanSp>("n_JinBiLanSp"),
        engine::member<&Self::n_GemNumLa>("n_GemNumLa"),
        engine::member<&Self::n_TargetBox>("n_TargetBox"),
    };
    static constexpr engine::MemberTable<Self> kTable{kFile, kRows};
    return kTable;
}

bool GamePlayLayer::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    return target == this && members().bind(*this, name, node);
}

engine::MenuItem::Callback GamePlayLayer::resolveMenuItemSelector(engine::Ref* target,
                                                                  std::string_view name) {
    // An empty callback is the answer for another target or an unknown name. The two handlers
    // capture a plain this, so they must not be called after the layer is gone.
    if (target != this) return {};
    if (name == "touchSettingBtn") return [this](engine::Ref* sender) { touchSettingBtn(sender); };
    if (name == "touchAddCoinBtn") return [this](engine::Ref* sender) { touchAddCoinBtn(sender); };
    return {};
}

void GamePlayLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader*) {
    // The notice can concern other nodes too; set-up starts only when the loaded node is this
    // layer itself.
    if (node != this) return;
    // Set-up needs every member: a damaged file leaves the level unplayed, not crashed.
    if (!members().checkAllBound(*this, "the level is not set up")) return;
    setUp();
}

// ======================================================================== set-up

// The steps in the order the level has always been set up in; each relies on the ones before.
void GamePlayLayer::setUp() {
    DataHandle* data = DataHandle::getInstance();
    m_CurLevel = data->getLevelInd();
    addSettingNode();
    // Seeded ahead of the random colour picks in initLevelFruits and the creation of the board,
    // both further down.
    GameRandom::seedFromClock();
    const LevelInfo& info = LevelSource::levelInfo(m_CurLevel);
    // Must precede the display resets and the goal loop below, which show or copy what the account
    // holds.
    m_Account = LevelAccount(info);
    m_BossType = info.bossType;
    if (m_BossType != 0) setUpBoss(info);
    // The text has to be in place before layoutLevelTitle, which measures the label's width.
    mLevelLa->setString(std::to_string(m_CurLevel));
    resetHudScore();
    m_LevelType = info.type;
    // Shows the counter that matches the level's limit and hides the other. A type outside these
    // three leaves both as the interface file placed them.
    if (m_LevelType == kLevelTimeLimit) {
        m_MoveSp->setVisible(false);
        m_TimeSp->setVisible(true);
        resetHudTime();
    } else if (m_LevelType == kLevelMoveLimit) {
        m_MoveSp->setVisible(true);
        m_TimeSp->setVisible(false);
        resetHudMove();
    } else if (m_LevelType == kLevelNoLimit) {
        m_MoveSp->setVisible(false);
        m_TimeSp->setVisible(false);
    }
    // Copies each goal from the account into its display slot. The three fields are assigned
    // before init, which is also told whether this is a boss level.
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        AimInfo& aim = *m_AimInfos[slot];
        const GoalCount& goal = m_Account.goal(slot);
        aim.taskType = goal.taskType;
        aim.taskCount = goal.taskCount;
        aim.subType = goal.subType;
        aim.init(m_BossType != 0);
    }
    initLevelFruits(info);
    layoutLevelTitle();
    func::initAimRectPosInfo(info, aimSlots());
    setUpProgressBar();
    // Boss and mascot exclude each other: type 0 means no boss, and only then is the mascot made.
    if (m_BossType == 0) setUpMascot();
    showGemsCount();
    setUpToolBoxes();

    // The board comes last because it receives this layer as its host and may ask it for colours,
    // goals and display nodes, all of which are ready by now.
    RefPtr<GameLogicLayer> board = GameLogicLayer::create(*this);
    // Without a board the displays stay up, but m_LogicLayer remains null and the keyboard
    // listener is not added.
    if (!board) {
        engine::log::error("level %d: the board could not be built", m_CurLevel);
        return;
    }
    // A plain pointer is enough because m_BoxLayer holds the board as its child from the next line
    // on.
    m_LogicLayer = board.get();
    m_BoxLayer->addChild(board, kBoardZ);
    m_BoxLayer->setZOrder(kBoxLayerZ);
    m_SuperMask->setZOrder(kSuperMaskZ);
    addKeyboardListerner();
}

// Builds the list of item kinds for the level: first the required ones, then random colours until
// there are itemNum. If the required ones alone reach or exceed itemNum, all of them stay and
// nothing is added.
void GamePlayLayer::initLevelFruits(const LevelInfo& info) {
    bool wanted[8] = {};
    for (int n : info.requiredColours) {
        // Numbers outside 1 to 7 are ignored and duplicates collapse: {3, 1, 3, 9} marks only 1
        // and 3. The bound also keeps the index inside the array.
        if (n >= 1 && n <= 7) wanted[n] = true;
    }
    m_LevelFruits.clear();
    for (int mapType = MAP_FRUIT_1; mapType <= MAP_BLANK; ++mapType) {
        // Turns a map type back into its colour number, so the constants from MAP_FRUIT_1 to
        // MAP_BLANK must stay within 7 of MAP_UNUSED_24. The list comes out in map type order, not
        // in the order the level names them.
        if (wanted[mapType - MAP_UNUSED_24]) m_LevelFruits.push_back(mapType);
    }
    // MAP_BLANK is absent, so it can enter the list only as a required kind, never as a random
    // pick.
    const std::vector<int> colours = {MAP_FRUIT_1, MAP_FRUIT_2, MAP_FRUIT_3,
                                      MAP_FRUIT_4, MAP_FRUIT_5, MAP_FRUIT_6};
    while (static_cast<int>(m_LevelFruits.size()) < info.itemNum) {
        // Checks that an unused colour remains before drawing one; without this the loop could not
        // reach an itemNum larger than the supply.
        const bool anyLeft = std::any_of(colours.begin(), colours.end(), [this](int c) {
            return std::find(m_LevelFruits.begin(), m_LevelFruits.end(), c) == m_LevelFruits.end();
        });
        if (!anyLeft) break;  // more kinds asked for than there are colours
        m_LevelFruits.push_back(ItemSp::randomMapType(colours, m_LevelFruits));
    }
}

// Centres the level picture and its number as one group, keeping the distance between them. The
// sums take both x positions as left edges in the same parent.
void GamePlayLayer::layoutLevelTitle() {
    engine::Node* parent = mLevelSp->parent();
    const float width = parent->contentSize().width;
    const float x = mLevelSp->positionX();
    const float labelX = mLevelLa->positionX();
    const float labelWidth = mLevelLa->boundingBox().size.width;
    // For a parent 200 wide, a picture at 10 and a label at 70 that is 40 wide, the group measures
    // 70 - 10 + 40 = 100. It then starts at 50 and the label moves to 110, leaving 50 free on
    // either side.
    const float left = (width - (labelX - x + labelWidth)) * 0.5f;
    mLevelSp->setPositionX(left);
    mLevelLa->setPositionX(left + (labelX - x));
}

std::map<int, AimInfo*> GamePlayLayer::aimSlots() const {
    std::map<int, AimInfo*> slots;
    // The pointers are borrowed: m_AimInfos keeps ownership, so they are valid only as long as the
    // layer.
    for (const auto& [slot, aim] : m_AimInfos) slots[slot] = aim.get();
    return slots;
}

void GamePlayLayer::setUpProgressBar() {
    const engine::Size size = n_progress_bar->contentSize();
    const std::array<engine::Sprite*, 3> marks = starMarks();
    for (int i = 0; i < 3; ++i) {
        // The threshold is a percentage of the bar's width: on a bar 200 wide the marks stand at
        // 50, 110 and 180, half way up.
        const Vec2 local{size.width * kStarThresholds[i] / 100.0f, size.height * 0.5f};
        // The marks need not be children of the bar, so the point goes through world space into
        // each mark's own parent.
        const Vec2 world = n_progress_bar->convertToWorldSpace(local);
        marks[i]->setPosition(marks[i]->parent()->convertToNodeSpace(world));
    }
    // Only the fill shows: the bar's own picture is transparent, and its opacity does not
    // reach the fill (sprites do not cascade it).
    n_progress_bar->setOpacity(0);
    RefPtr<engine::ProgressBar> fill =
        engine::ProgressBar::create(engine::Director::instance().textureCache(), kBarFillPicture);
    fill->setPosition(size.width * 0.5f, size.height * 0.5f);
    fill->setPercentage(0);
    // Kept for later updates of the fill; the bar owns the node as its child.
    m_ProgressTimer = fill.get();
    n_progress_bar->addChild(fill);
}

void GamePlayLayer::setUpMascot() {
    engine::ArmatureDataCache& cache = engine::ArmatureDataCache::instance();
    // The loading scene registers the mascot; a level started directly (tools, tests) has not
    // been through it.
    if (!cache.armature(kBoyName)) cache.addArmatureFile(kBoyFile);
    // Built by name from the cache, so the armature data must be registered before this.
    RefPtr<engine::Armature> boy =
        engine::Armature::create(engine::Director::instance().textureCache(), kBoyName);
    boy->setPosition(kBoyAt);
    boy->setScale(kBoyScale);
    boy->play(kMascotIdle, 1);
    boy->setMovementEventCallback([this](engine::Armature* armature, engine::MovementEvent event,
                                         const std::string& name) { ArmatureMovementCallback(armature, event, name); });
    // Stays null on boss levels, where this method is not called, so users of the field must check
    // it.
    m_BoyArmature = boy.get();
    mHud->addChild(boy);
}

void GamePlayLayer::setUpToolBoxes() {
    for (int tool = 1; tool <= kToolButtons; ++tool) {
        // The tags run from 2001 to 2004. The cast gives null both when no node has the tag and
        // when the node is of another class; that booster is then logged and skipped, and the
        // others are still set up.
        auto* button = dynamic_cast<ToolBoxSp*>(descendantByTag(kToolTagBase + tool));
        if (!button) {
            engine::log::error("%s: no booster button with the tag %d", kFile, kToolTagBase + tool);
            continue;
        }
        m_ToolBoxes[tool] = button;
        // The loop number serves as tag offset, map key and ToolType value at once, so the enum
        // and the tags in the interface file must keep the same numbering.
        button->setToolType(static_cast<ToolType>(tool));
    }
}

ToolBoxSp* GamePlayLayer::getToolBox(int toolType) const {
    // Uses find because operator[] would insert an empty entry and is not available in a const
    // method. Null means an unknown type or a button that set-up did not find.
    auto found = m_ToolBoxes.find(toolType);
    return found == m_ToolBoxes.end() ? nullptr : found->second;
}
