// The play layer's banners and veils: super star time, the completed, warning, great and
// no-possible-move banners, and the panels shown at the level's end.
#include "scene/GamePlayScene.h"

#include "board/BorderNode.h"
#include "board/GameLogicLayer.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "shell/NoTouchLayer.h"

using engine::RefPtr;

namespace {

// Banners (the pictures of the banner files' looks) and their time on screen.
constexpr const char* kCompletedBanner = "ui/hint/completed.png";
constexpr const char* kSuperTimeBanner = "ui/hint/supertime.png";
constexpr const char* kFiveMovesBanner = "ui/hint/moves5.png";
constexpr const char* kTenSecondsBanner = "ui/hint/sec10.png";
constexpr const char* kGreatBanner = "ui/hint/great.png";
constexpr const char* kNoPossibleBanner = "ui/hint/no_possible.png";
constexpr float kBannerSeconds = 1.5f;

}  // namespace

// ======================================================================== banners and veils

void GamePlayLayer::addSuperTimeHint() {
    if (m_LogicLayer) m_LogicLayer->setSuperStarRunning(true);
    ++m_PendingBanners;
    showBanner(kSuperTimeBanner, true, [this] {
        --m_PendingBanners;
        m_IsSuperTime = true;
        showSuperMask();
        if (m_LogicLayer) {
            m_LogicLayer->startSuperStarTime();
            m_LogicLayer->getBorderNode()->setEffectVisible(true);
        }
    });
}

void GamePlayLayer::showSuperMask() {
    if (m_SettingNode) m_SettingNode->setVisible(false);
    m_SuperMask->setVisible(true);
    m_SuperMask->addChild(NoTouchLayer::createNoTouchLayerLucency());
}

void GamePlayLayer::hideSuperMask() { m_SuperMask->setVisible(false); }

void GamePlayLayer::addCompletedHint() {
    recordCost();
    ++m_PendingBanners;
    showBanner(kCompletedBanner, true, [this] {
        --m_PendingBanners;
        addSucceedNode();
    });
}

void GamePlayLayer::addLeftFiveStepHint() { showBanner(kFiveMovesBanner, true, nullptr); }

void GamePlayLayer::addLeftTenSecHint() { showBanner(kTenSecondsBanner, true, nullptr); }

void GamePlayLayer::addGreatHint() { showBanner(kGreatBanner, true, nullptr); }

void GamePlayLayer::addNoPossibleHint() {
    if (!m_NoPossibleNode) {
        RefPtr<engine::Sprite> banner = engine::Sprite::create(kNoPossibleBanner);
        const engine::Size window = engine::Director::instance().visibleSize();
        banner->setPosition(window.width * 0.5f, window.height * 0.5f);
        banner->setVisible(false);
        m_NoPossibleNode = banner.get();
        addChild(banner, kDialogZ);
    }
    m_IsNoPossibleShow = true;
    ++m_PendingBanners;
    replayBanner(m_NoPossibleNode, [this] {
        --m_PendingBanners;
        if (m_LogicLayer) m_LogicLayer->refreshSwapItem();
    });
}

void GamePlayLayer::addNoMoreMoveNode() {
    if (m_NoMoreNode) {
        m_NoMoreNode->setVisible(true);
        return;
    }
    RefPtr<engine::Node> panel =
        makePanel(m_LevelType == kLevelTimeLimit ? "Out of time" : "Out of moves", "Level " + std::to_string(m_CurLevel));
    m_NoMoreNode = panel.get();
    addChild(panel, kDialogZ);
}

void GamePlayLayer::addSucceedNode() {
    if (m_SucceedNode) return;
    RefPtr<engine::Node> panel = makePanel("Level complete", "Score " + std::to_string(m_Score));
    m_SucceedNode = panel.get();
    addChild(panel, kDialogZ);
}

engine::RefPtr<engine::Node> GamePlayLayer::makePanel(const std::string& title, const std::string& detail) {
    RefPtr<NoTouchLayer> veil = NoTouchLayer::createNoTouchLayer();
    const engine::Size window = engine::Director::instance().visibleSize();
    RefPtr<engine::Label> heading = makeLabel(title, 64);
    heading->setPosition(window.width * 0.5f, window.height * 0.55f);
    veil->addChild(heading);
    RefPtr<engine::Label> line = makeLabel(detail, 40);
    line->setPosition(window.width * 0.5f, window.height * 0.47f);
    veil->addChild(line);
    return veil;
}

engine::Node* GamePlayLayer::showBanner(const char* picture, bool removeWhenDone, std::function<void()> done) {
    RefPtr<engine::Sprite> banner = engine::Sprite::create(picture);
    const engine::Size window = engine::Director::instance().visibleSize();
    banner->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(banner, kDialogZ);
    engine::Node* node = banner.get();
    node->setScale(0.2f);
    engine::ActionList steps;
    steps.push_back(engine::EaseOut::create(engine::ScaleTo::create(0.25f, 1.0f), 2.0f));
    steps.push_back(engine::DelayTime::create(kBannerSeconds - 0.25f));
    // The callback runs from the layer: the banner may be gone by then.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBannerSeconds), engine::CallFunc::create(std::move(done))));
    if (removeWhenDone) steps.push_back(engine::RemoveSelf::create());
    node->runAction(engine::Sequence::create(std::move(steps)));
    return node;
}

void GamePlayLayer::replayBanner(engine::Node* banner, std::function<void()> done) {
    banner->stopAllActions();
    banner->setVisible(true);
    banner->setScale(0.2f);
    banner->runAction(engine::Sequence::create(engine::EaseOut::create(engine::ScaleTo::create(0.25f, 1.0f), 2.0f),
                                               engine::DelayTime::create(kBannerSeconds - 0.25f),
                                               engine::Hide::create()));
    runAction(engine::Sequence::create(engine::DelayTime::create(kBannerSeconds), engine::CallFunc::create(std::move(done))));
}
