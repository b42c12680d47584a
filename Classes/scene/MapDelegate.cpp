/*
 * Runs the level map: it binds the level buttons and the avatar from the layout, marks the current
 * level with a light ring, scrolls the map to a level and plays the walk to the next one. Loading
 * comes first: names arrive through assignMember(), then onNodeLoaded() numbers the buttons and
 * tries to set the player's picture. Scrolling looks up the enclosing scroll view at each call, so
 * it does nothing while the map stands outside one. The walk moves the stored level on at its
 * start, and a chain of actions on the avatar then drives the unlock effects, the ring and the
 * start dialog.
 */
#include "scene/MapDelegate.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "bridge/FaceBookUtil.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MemberBinding.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "scene/GameLevelScene.h"
#include "shell/EffectFiles.h"

using engine::RefPtr;

MapDelegate* MapDelegate::s_instance = nullptr;

namespace {

constexpr std::string_view kButtonPrefix = "level";

}  // namespace

RefPtr<MapDelegate> MapDelegate::create() { return RefPtr<MapDelegate>(new MapDelegate()); }

MapDelegate* MapDelegate::getInstance() { return s_instance; }

MapDelegate::MapDelegate() {
    // Every level from 1 to kLevelCount has an entry from the start, null until its button is
    // bound, so users of the map must test the pointer as well as the key.
    for (int level = 1; level <= DataHandle::kLevelCount; ++level) m_LevelBtns[level] = nullptr;
    s_instance = this;
}

MapDelegate::~MapDelegate() {
    // A newer instance may have taken the pointer over in its constructor; clearing it without
    // this test would hide that one.
    if (s_instance == this) s_instance = nullptr;
}

const engine::MemberTable<MapDelegate>& MapDelegate::members() {
    static constexpr engine::MemberRow<MapDelegate> kRows[] = {
        engine::member<&MapDelegate::m_RoleHit>("m_RoleHit"),
        engine::numbered<&MapDelegate::m_LevelBtns>(kButtonPrefix, DataHandle::kLevelCount),
    };
    static constexpr engine::MemberTable<MapDelegate> kTable{kFile, kRows};
    return kTable;
}

bool MapDelegate::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    return target == this && members().bind(*this, name, node);
}

int MapDelegate::levelOfButtonName(std::string_view name) {
    // Uses the same prefix and count as the table in members(), so a name bound there and a name
    // parsed here agree on the level.
    return engine::numberedMember(name, kButtonPrefix, DataHandle::kLevelCount);
}

void MapDelegate::onNodeLoaded(engine::Node* node, engine::NodeLoader*) {
    if (node != this) return;
    // The map key is the level number, and this is where a button first learns it; unbound entries
    // are skipped.
    for (auto& [level, button] : m_LevelBtns) {
        if (button) button->setLevelId(level);
    }
    resetRoleImage();
}

LevelHitNode* MapDelegate::getLevelBtn(int level) const {
    const auto found = m_LevelBtns.find(level);
    return found == m_LevelBtns.end() ? nullptr : found->second.get();
}

engine::Vec2 MapDelegate::getLevelBtnPos(int level) const {
    const LevelHitNode* button = getLevelBtn(level);
    return button ? button->position() : engine::Vec2{};
}

engine::ScrollView* MapDelegate::scrollView() const {
    // The search starts at the parent and goes up to the nearest scroll view, so any number of
    // containers may stand between it and the map.
    for (engine::Node* node = parent(); node; node = node->parent()) {
        if (auto* view = dynamic_cast<engine::ScrollView*>(node)) return view;
    }
    return nullptr;
}

void MapDelegate::setDelegateOffsetByLevel(int level, float duration) {
    engine::ScrollView* view = scrollView();
    if (!view) return;
    // A button at y = 1000 gives 640 - 1000 = -360, which moves the content down by 360. One at y
    // = 400 gives 240, which is cut to 0 so that the map's bottom edge stays put. An unbound level
    // counts as y = 0 and also gives 0.
    const engine::Vec2 offset{0, std::min(0.0f, kLevelViewHeight - getLevelBtnPos(level).y)};
    if (duration <= 0) {
        view->setContentOffset(offset, false);
    } else {
        view->setContentOffsetInDuration(offset, duration);
    }
}

void MapDelegate::letRoleAtLevelPos(int level) {
    if (m_RoleHit) m_RoleHit->setPosition(getLevelBtnPos(level));
    letLightQuanShow(level);
    setDelegateOffsetByLevel(level, 0);
}

void MapDelegate::letLightQuanShow(int level) {
    // The old ring is put out only when the level changes; m_LightQuanLevel still names the old
    // button here, so it must be overwritten after this test.
    if (LevelHitNode* previous = getLevelBtn(m_LightQuanLevel); previous && m_LightQuanLevel != level)
        previous->setLightQuanVisible(false);
    m_LightQuanLevel = level;
    if (LevelHitNode* button = getLevelBtn(level)) button->setLightQuanVisible(true);
}

void MapDelegate::nextLevelMoveOpt() {
    DataHandle* data = DataHandle::getInstance();
    // Read before data->nextLevel() below, because both ends of the walk are worked out from the
    // level being left.
    const int current = data->getLevelInd();
    const int next = current + 1;
    if (LevelHitNode* ring = getLevelBtn(m_LightQuanLevel)) ring->setLightQuanVisible(false);
    // With 0 stored, no button counts as lit during the walk; endUnlockEffects() lights the new
    // one.
    m_LightQuanLevel = 0;
    if (LevelHitNode* button = getLevelBtn(next)) button->hideLevelLockState();
    data->nextLevel();
    if (m_RoleHit) m_RoleHit->setPosition(getLevelBtnPos(current));
    // The view first jumps to the level being left, so the timed scroll to the next level starts
    // from there wherever the player had scrolled.
    setDelegateOffsetByLevel(current, 0);
    setDelegateOffsetByLevel(next, kWalkScrollDuration);
    // Both effects are loaded ahead of the walk and held here without a parent until the avatar
    // arrives.
    m_UnlockLight = EffectFiles::load(kUnlockLightFile);
    m_UnlockStar = EffectFiles::load(kUnlockStarFile);
    if (!m_RoleHit) return;
    // The steps run one after another: the walk ends at 2.5 s, the effects play until 3.35 s, and
    // the dialog is asked for at 3.85 s, shortly before the 4 s scroll ends. The last callback
    // looks the game level layer up when it fires, so a layer that is gone by then is simply
    // skipped.
    m_RoleHit->runAction(engine::Sequence::create(
        engine::MoveTo::create(kWalkDuration, getLevelBtnPos(next)),
        engine::CallFunc::create([this, next] { showUnlockEffects(next); }),
        engine::DelayTime::create(kUnlockEffectDuration),
        engine::CallFunc::create([this, next] { endUnlockEffects(next); }),
        engine::DelayTime::create(kStartDialogDelay), engine::CallFunc::create([next] {
            if (GameLevelLayer* layer = GameLevelLayer::getInstance()) layer->addStartLevelNode(next);
        })));
}

void MapDelegate::showUnlockEffects(int level) {
    LevelHitNode* button = getLevelBtn(level);
    // Without a button the effects never get a parent, which is why endUnlockEffects() tests for
    // one before removing them.
    if (!button) return;
    if (m_UnlockLight) button->addChild(m_UnlockLight, -1);
    if (m_UnlockStar) button->addChild(m_UnlockStar, 1);
    MusicHandle::playUnlockEffect();
}

void MapDelegate::endUnlockEffects(int level) {
    for (RefPtr<engine::Node>* effect : {&m_UnlockLight, &m_UnlockStar}) {
        if (*effect && (*effect)->parent()) (*effect)->removeFromParent();
        *effect = nullptr;
    }
    // The number is the one the button already has; it is set again now that the walk has moved
    // the stored level on and the effects are gone.
    if (LevelHitNode* button = getLevelBtn(level)) button->setLevelId(level);
    letLightQuanShow(level);
}

namespace {

// The picture's name comes from the platform side: only a relative name that stays inside
// the writable folder is taken.
bool isNameInsideFolder(const std::filesystem::path& name) {
    // On Windows a name such as "C:pic.png" is not absolute yet has a root name, and joining it to
    // the folder would drop the folder; hence the separate test.
    if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
    // Whole path parts are compared, so "a/../b.png" is refused while "a..b.png" passes.
    for (const std::filesystem::path& part : name) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

// The picture is a file the platform side wrote into the writable folder; the user record
// holds its name relative to that folder.
void MapDelegate::resetRoleImage() {
    FaceBookUtil* social = FaceBookUtil::getInstance();
    // Each early return from here to the texture check leaves the avatar with the picture it
    // already shows.
    if (!m_RoleHit || !social->getIsFbLogin()) return;
    const RefPtr<UserInfo> me = social->getMyUserInfo();
    if (!me || me->getPicPath().empty()) return;
    const std::filesystem::path name(me->getPicPath());
    if (!isNameInsideFolder(name)) {
        engine::log::warning("map: the player's picture \"%s\" is not a name inside the writable folder (ignored)",
                             me->getPicPath().c_str());
        return;
    }
    // Absolute, as FileUtils would look a relative name up among the assets.
    std::error_code error;
    const std::filesystem::path file =
        std::filesystem::absolute(engine::FileUtils::instance().writablePath() / name, error);
    if (error || !engine::FileUtils::instance().exists(file.string())) return;
    auto* picture = dynamic_cast<engine::Sprite*>(m_RoleHit->descendantByTag(kAvatarPictureTag));
    if (!picture) return;
    RefPtr<engine::Texture> texture = engine::Director::instance().textureCache().addImage(file.string());
    if (!texture) return;
    picture->setTexture(texture);
    const engine::Size size = picture->contentSize();
    // An empty size would make the divisions below divide by zero.
    if (size.width <= 0 || size.height <= 0) return;
    // The smaller ratio fits the whole picture into the square and keeps its shape: 200 x 100
    // gives min(0.55, 1.1) = 0.55, so it shows as 110 x 55.
    picture->setScale(std::min(kAvatarPictureSide / size.width, kAvatarPictureSide / size.height));
}
