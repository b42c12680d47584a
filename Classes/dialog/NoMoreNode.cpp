/*
 * Offers extra moves or seconds for gems when a level has run out, or ends the level. Both buttons
 * wait for the host's shake, then close the dialog, and the host acts from the closing callback.
 * The gem count is checked at the press and again after the shake, and payment is taken only once
 * closing has begun. A player short of gems is sent to the gem shop and the offer stays open
 * beneath it.
 */
#include "dialog/NoMoreNode.h"

#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "data/PriceList.h"
#include "dialog/DialogHost.h"
#include "engine/Director.h"
#include "engine/MemberBinding.h"
#include "shell/LevelAccount.h"

using engine::RefPtr;

RefPtr<NoMoreNode> NoMoreNode::create() { return RefPtr<NoMoreNode>(new NoMoreNode()); }

NoMoreNode::NoMoreNode() { m_CcbiFile = kFile; }

// The button names must match the layout's text exactly; anything else, or another target, yields
// an empty callback.
engine::MenuItem::Callback NoMoreNode::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    if (name == "touchBuyMoveBtn") return [this](engine::Ref* sender) { touchBuyMoveBtn(sender); };
    if (name == "touchEndGameBtn") return [this](engine::Ref* sender) { touchEndGameBtn(sender); };
    return {};
}

const engine::MemberTable<NoMoreNode>& NoMoreNode::members() {
    using engine::MemberNeed;
    static constexpr engine::MemberRow<NoMoreNode> kRows[] = {
        engine::member<&NoMoreNode::n_NoMoveCostLa>("n_NoMoveCostLa"),
        engine::member<&NoMoreNode::n_NoMoveCostSp>("n_NoMoveCostSp"),
        engine::member<&NoMoreNode::mNoMoreCostGoldSp>("mNoMoreCostGoldSp"),
        engine::member<&NoMoreNode::n_NoMoreTitleLa>("n_NoMoreTitleLa", MemberNeed::Optional),
    };
    static constexpr engine::MemberTable<NoMoreNode> kTable{kFile, kRows};
    return kTable;
}

bool NoMoreNode::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    return target == this && members().bind(*this, name, node);
}

void NoMoreNode::initContent() {
    if (n_NoMoveCostLa) n_NoMoveCostLa->setString(std::to_string(price::kExtraMoves));
    DialogHost* host = DialogHost::current();
    // Without a host this is false, so the offer falls back to the picture and title for seconds.
    const bool moves = host && host->getLevelOutcome().levelType == LevelAccount::kMoveLimit;
    if (n_NoMoveCostSp)
        n_NoMoveCostSp->setTexture(engine::Director::instance().textureCache(),
                                   moves ? kMovesPicture : kSecondsPicture);
    if (n_NoMoreTitleLa) n_NoMoreTitleLa->setString(moves ? kMovesTitle : kSecondsTitle);
}

void NoMoreNode::touchBuyMoveBtn(engine::Ref* sender) {
    DialogHost* host = DialogHost::current();
    if (!host) return;
    // Exactly the price is enough: at a price of 500, 499 gems open the shop and 500 go on to the
    // shake.
    if (DataHandle::getInstance()->getStoreInfo(GEMS_NUM) < price::kExtraMoves) {
        openGemShopAbove();
        return;
    }
    MusicHandle::playTouchBtnEffect();
    // The shake calls back later, so the reference held in the lambda keeps this dialog alive
    // until then.
    RefPtr<NoMoreNode> self(this);
    host->shakeButton(dynamic_cast<engine::Node*>(sender), [self] { self->closeAndResume(); });
}

void NoMoreNode::openGemShopAbove() {
    DialogHost* host = DialogHost::current();
    host->addGemsNode();
    // The shop is raised after it has been added, and only if the host really has one.
    if (Dialog* shop = host->getGemShop()) shop->setZOrder(kGemShopZ);
}

void NoMoreNode::closeAndResume() {
    // The check is repeated because time has passed since the press and the gems may have changed
    // during the shake.
    if (DataHandle::getInstance()->getStoreInfo(GEMS_NUM) < price::kExtraMoves) {
        openGemShopAbove();
        return;
    }
    // Both amounts go to the host, which gets them whichever kind of level this is; the return
    // value tells whether the closing has begun.
    const bool closing = disappearToHost([](DialogHost& host) {
        host.resumeWithExtraMoves(price::kExtraMovesCount, price::kExtraSeconds);
    });
    // A close the base refused (a timeline still running) costs nothing: the player may press
    // again.
    if (!closing) return;
    DataHandle::getInstance()->spendGems(price::kExtraMoves);
    if (DialogHost* host = DialogHost::current()) host->showGemsCount();
}

// Ending costs nothing, so there is no gem check: shake, close, then the host ends the level.
void NoMoreNode::touchEndGameBtn(engine::Ref* sender) {
    DialogHost* host = DialogHost::current();
    if (!host) return;
    MusicHandle::playTouchBtnEffect();
    RefPtr<NoMoreNode> self(this);
    host->shakeButton(dynamic_cast<engine::Node*>(sender), [self] {
        // The host takes the offer out when it has gone: `self` keeps it alive until then.
        self->disappearToHost([self](DialogHost& host) { host.endAfterNoMoreMoves(); });
    });
}
