// The play layer's banners and veils: super star time, the completed, warning, great and
// no-possible-move banners, and the out-of-moves offer.
#include "scene/GamePlayScene.h"

#include "board/BorderNode.h"
#include "board/GameLogicLayer.h"
#include "dialog/HintNode.h"
#include "dialog/NoMoreNode.h"
#include "shell/NoTouchLayer.h"

using engine::RefPtr;

namespace {

constexpr const char* kCompletedBanner = "ccbi/hint/completed.ccbi";
constexpr const char* kSuperTimeBanner = "ccbi/hint/supertime.ccbi";
constexpr const char* kFiveMovesBanner = "ccbi/hint/leftFiveStep.ccbi";
constexpr const char* kTenSecondsBanner = "ccbi/hint/leftTenSec.ccbi";
constexpr const char* kGreatBanner = "ccbi/hint/great.ccbi";
constexpr const char* kNoPossibleBanner = "ccbi/hint/no_possible.ccbi";

}  // namespace

// ======================================================================== banners and veils

engine::Node* GamePlayLayer::showBanner(const char* file, bool removeWhenDone, std::function<void()> done) {
    RefPtr<HintNode> banner = HintNode::create(file, std::move(done), removeWhenDone);
    engine::Node* node = banner.get();
    addChild(std::move(banner), kDialogZ);
    return node;
}

void GamePlayLayer::addSuperTimeHint() {
    if (m_LogicLayer) m_LogicLayer->setSuperStarRunning(true);
    ++m_PendingBanners;
    // The banner's action runs after it has left: it reaches the layer through getInstance(),
    // so a layer that has gone meanwhile is not touched.
    showBanner(kSuperTimeBanner, true, [] {
        GamePlayLayer* layer = getInstance();
        if (!layer) return;
        --layer->m_PendingBanners;
        layer->m_IsSuperTime = true;
        layer->showSuperMask();
        if (layer->m_LogicLayer) {
            layer->m_LogicLayer->startSuperStarTime();
            layer->m_LogicLayer->getBorderNode()->setEffectVisible(true);
        }
    });
}

void GamePlayLayer::showSuperMask() {
    if (isSettingShowing()) m_SettingNode->disappear({});
    m_SuperMask->setVisible(true);
    m_SuperMask->addChild(NoTouchLayer::createNoTouchLayerLucency());
}

void GamePlayLayer::hideSuperMask() { m_SuperMask->setVisible(false); }

void GamePlayLayer::addCompletedHint() {
    recordCost();
    ++m_PendingBanners;
    showBanner(kCompletedBanner, true, [] {
        GamePlayLayer* layer = getInstance();
        if (!layer) return;
        --layer->m_PendingBanners;
        layer->addShowRatePage();
        layer->addSucceedNode();
    });
}

void GamePlayLayer::addLeftFiveStepHint() { showBanner(kFiveMovesBanner, true, nullptr); }

void GamePlayLayer::addLeftTenSecHint() { showBanner(kTenSecondsBanner, true, nullptr); }

void GamePlayLayer::addGreatHint() {
    playMascotAnimation(kMascotCheer);
    showBanner(kGreatBanner, true, nullptr);
}

// The banner is made once and shown again on later needs. A new banner shows itself; asking
// it to show once more would run the reshuffle twice.
void GamePlayLayer::addNoPossibleHint() {
    const bool made = m_NoPossibleNode == nullptr;
    if (made) {
        m_NoPossibleNode = showBanner(kNoPossibleBanner, false, [] {
            GamePlayLayer* layer = getInstance();
            if (!layer) return;
            --layer->m_PendingBanners;
            if (layer->m_LogicLayer) layer->m_LogicLayer->refreshSwapItem();
        });
    }
    m_IsNoPossibleShow = true;
    ++m_PendingBanners;
    if (!made) static_cast<HintNode*>(m_NoPossibleNode)->appear();
}

void GamePlayLayer::addNoMoreMoveNode() {
    Dialog::madeOnce(*this, m_NoMoreNode)->appear();
}
