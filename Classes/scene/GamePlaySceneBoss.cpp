// The play layer on boss levels: the boss in the top panel with its life bar, its hits and
// its animations.
#include <cstdio>

#include "data/MusicHandle.h"
#include "engine/ArmatureDataCache.h"
#include "engine/Director.h"
#include "scene/GamePlayScene.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float kBossBoxDrop = 20.0f;
constexpr const char* kLifeFramePicture = "ui/game/xue1.png";
constexpr const char* kLifeTroughPicture = "ui/game/xue2.png";
constexpr const char* kLifeFillPicture = "ui/game/xue3.png";
constexpr Vec2 kLifeBarAt{630, 130};
constexpr const char* kBossNameFormat = "boss%d";
constexpr Vec2 kBossAt{700, 110};
constexpr float kBossScale = 0.85f;

}  // namespace

std::string GamePlayLayer::bossAnimationFile(int bossType) {
    char file[64];
    // Both numbers are the boss type: type 2 gives "active/boss2/boss2.csb".
    std::snprintf(file, sizeof file, "active/boss%d/boss%d.csb", bossType, bossType);
    return file;
}

void GamePlayLayer::setUpBoss(const LevelInfo&) {
    // The move is relative to the box's present place, so a second call would lower it again.
    n_TargetBox->setPositionY(n_TargetBox->positionY() - kBossBoxDrop);

    engine::TextureCache& textures = engine::Director::instance().textureCache();
    RefPtr<engine::Sprite> frame = engine::Sprite::create(textures, kLifeFramePicture);
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(kLifeBarAt);
    mHud->addChild(frame);
    // Trough and fill are children of the frame, so their centre is half the frame's size in its
    // own space. A frame of 60 by 200 would give {30, 100}.
    const Vec2 centre{frame->contentSize().width * 0.5f, frame->contentSize().height * 0.5f};
    RefPtr<engine::Sprite> trough = engine::Sprite::create(textures, kLifeTroughPicture);
    trough->setAnchorPoint({0.5f, 0.5f});
    trough->setPosition(centre);
    frame->addChild(trough, 1);
    RefPtr<engine::ProgressBar> fill = engine::ProgressBar::create(textures, kLifeFillPicture);
    fill->setDirection(engine::ProgressBar::Direction::Vertical);
    // The midpoint on the bottom edge and a change rate in y alone make the bar shrink downwards
    // at full width.
    fill->setMidpoint({0.5f, 0.0f});
    fill->setBarChangeRate({0.0f, 1.0f});
    fill->setPercentage(100);
    fill->setAnchorPoint({0.5f, 0.5f});
    fill->setPosition(centre);
    // A plain pointer: the frame owns the bar once it is added.
    m_BossLifeBar = fill.get();
    frame->addChild(fill, 2);

    // The name is kept so that releaseBossData can remove the same file. The file must be added
    // before the armature is created, since that is made by name from the cached data.
    m_BossDataFile = bossAnimationFile(m_BossType);
    engine::ArmatureDataCache::instance().addArmatureFile(m_BossDataFile);
    char name[32];
    std::snprintf(name, sizeof name, kBossNameFormat, m_BossType);
    RefPtr<engine::Armature> boss = engine::Armature::create(textures, name);
    boss->setPosition(kBossAt);
    boss->setScale(kBossScale);
    boss->play(kBossWaiting, 1);
    // The callback holds a plain this, so the layer must be alive whenever the armature reports an
    // event.
    boss->setMovementEventCallback(
        [this](engine::Armature* armature, engine::MovementEvent event,
               const std::string& animation) { bossMovementCallback(armature, event, animation); });
    m_BossArmature = boss.get();
    mHud->addChild(boss);
}

void GamePlayLayer::subBossLife(int damage) {
    // The sound comes before the test, so it is heard even when the account does not accept the
    // hit.
    MusicHandle::playHitBossEffect();
    if (!m_Account.hitBoss(damage)) return;
    // A hit animation already running is left to finish, so quick hits do not keep restarting it.
    // The life bar still follows each accepted hit.
    if (m_BossArmature && m_BossArmature->currentAnimation() != kBossHit)
        m_BossArmature->play(kBossHit, 0);
    if (m_BossLifeBar) m_BossLifeBar->setPercentage(m_Account.bossLifePercent());
}

void GamePlayLayer::resetScoreInfoAfterHitBoss(int value) {
    // This credits the score alone; the boss's life is taken down in subBossLife.
    m_Account.creditBossHit(value);
    resetHudScore();
}

void GamePlayLayer::bossMovementCallback(engine::Armature* armature, engine::MovementEvent event,
                                         const std::string& name) {
    // A finished hit leads back to waiting unless the boss is dead, in which case no further
    // animation is started here.
    if (event != engine::MovementEvent::Complete || name != kBossHit || m_Account.isBossDead())
        return;
    armature->play(kBossWaiting, 1);
}

// The boss's data goes with the layer; armatures still on screen keep their own copy.
void GamePlayLayer::releaseBossData() {
    // An empty name means no boss data was added or it is already released, so levels without a
    // boss and repeated calls do nothing.
    if (m_BossDataFile.empty()) return;
    engine::ArmatureDataCache::instance().removeArmatureFile(m_BossDataFile);
    m_BossDataFile.clear();
}
