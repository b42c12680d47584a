/*
 * Sells lives for gems and shows the life count with the time to the next life. Both buy buttons
 * lead to buyLives, which checks for full lives first and then for enough gems, and either spends
 * and closes or closes and asks the host for the gem shop. Lives and gems are read from DataHandle
 * at each use, so no copy here can go stale. The tint of the buttons has to be refreshed after a
 * change in lives.
 */
#include "dialog/BuyLifeNode.h"

#include <cstdio>

#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "data/PriceList.h"
#include "dialog/DialogHost.h"
#include "engine/MemberBinding.h"
#include "shell/EffectFiles.h"

using engine::RefPtr;

namespace {

int lives() { return static_cast<int>(DataHandle::getInstance()->getStoreInfo(ENERGY_NUM)); }

std::int64_t gems() { return DataHandle::getInstance()->getStoreInfo(GEMS_NUM); }

}  // namespace

RefPtr<BuyLifeNode> BuyLifeNode::create() { return RefPtr<BuyLifeNode>(new BuyLifeNode()); }

BuyLifeNode::BuyLifeNode() { m_CcbiFile = kFile; }

engine::MenuItem::Callback BuyLifeNode::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    if (name == "touchCloseBtn") return [this](engine::Ref* sender) { close(sender); };
    if (name == "touchBuyOneBtn") return [this](engine::Ref* sender) { touchBuyOneBtn(sender); };
    if (name == "touchBuyFullBtn") return [this](engine::Ref* sender) { touchBuyFullBtn(sender); };
    if (name == "touchAskFriendBtn") return [this](engine::Ref* sender) { touchAskFriendBtn(sender); };
    return {};
}

const engine::MemberTable<BuyLifeNode>& BuyLifeNode::members() {
    static constexpr engine::MemberRow<BuyLifeNode> kRows[] = {
        engine::member<&BuyLifeNode::mLeftEnergyExplainLa>("mLeftEnergyExplainLa"),
        engine::member<&BuyLifeNode::mLeftTimeExplainLa>("mLeftTimeExplainLa"),
        engine::member<&BuyLifeNode::mBuyOneBtn>("mBuyOneBtn"),
        engine::member<&BuyLifeNode::mBuyFullBtn>("mBuyFullBtn"),
        engine::member<&BuyLifeNode::m_BuyOneEnergyCostLa>("m_BuyOneEnergyCostLa"),
        engine::member<&BuyLifeNode::m_BuyFiveEnergyCostLa>("m_BuyFiveEnergyCostLa"),
        engine::member<&BuyLifeNode::mAddOneLifeGoldSp>("mAddOneLifeGoldSp"),
        engine::member<&BuyLifeNode::mAddFullLifeGoldSp>("mAddFullLifeGoldSp"),
    };
    static constexpr engine::MemberTable<BuyLifeNode> kTable{kFile, kRows};
    return kTable;
}

bool BuyLifeNode::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    return target == this && members().bind(*this, name, node);
}

void BuyLifeNode::initContent() {
    int minutes = 0;
    int seconds = 0;
    DataHandle::getInstance()->getLifeCountDownTime(minutes, seconds);
    showTime(minutes, seconds);
    EffectFiles::setText(m_BuyOneEnergyCostLa.get(), std::to_string(price::kOneLife));
    EffectFiles::setText(m_BuyFiveEnergyCostLa.get(), std::to_string(price::kRefill));
    // The tint is set on the button node; cascading passes it on to the button's children, so
    // picture and text darken together.
    for (engine::Node* button : {mBuyOneBtn.get(), mBuyFullBtn.get()}) {
        if (button) button->setCascadeColorEnabled(true);
    }
    resetEnergyBtnState();
}

void BuyLifeNode::showTime(int minutes, int seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "you have %d", lives());
    EffectFiles::setText(mLeftEnergyExplainLa.get(), text);
    // "%.2d" pads to two digits: 4 minutes and 7 seconds read "+ 1 in 04:07".
    std::snprintf(text, sizeof text, "+ 1 in %.2d:%.2d", minutes, seconds);
    EffectFiles::setText(mLeftTimeExplainLa.get(), text);
}

void BuyLifeNode::resetEnergyBtnState() {
    // The grey tint is a sign to the player and disables nothing. A grey button still calls
    // buyLives, which has its own check.
    const engine::Color3B tint = lives() >= DataHandle::kMaxEnergy ? kFullTint : kBuyableTint;
    for (engine::Node* button : {mBuyOneBtn.get(), mBuyFullBtn.get()}) {
        if (button) button->setColor(tint);
    }
}

void BuyLifeNode::touchBuyOneBtn(engine::Ref*) { buyLives(price::kOneLife, price::kOneLifeCount); }

void BuyLifeNode::touchBuyFullBtn(engine::Ref*) { buyLives(price::kRefill, price::kRefillCount); }

void BuyLifeNode::buyLives(int price, int count) {
    MusicHandle::playTouchBtnEffect();
    // Full lives end the tap before the gems are looked at, so nothing is spent and the shop stays
    // open.
    if (lives() >= DataHandle::kMaxEnergy) return;
    // Having exactly the price is enough: 500 gems buy the refill, 499 lead to the gem shop.
    if (gems() >= price) {
        DataHandle::getInstance()->spendGemsToBuyEnergy(price, count);
        resetEnergyBtnState();
        // The host shows a gem count of its own, which has to be told about the spending. There
        // may be no host, hence the test.
        if (DialogHost* host = DialogHost::current()) host->showGemsCount();
        disappear({});
        return;
    }
    // The gem shop is asked for once this dialog has finished closing, so the two are not open
    // together. If disappear refuses because a timeline is still running, the request is dropped
    // and the player has to tap again.
    disappearToHost([](DialogHost& host) { host.addGemsNode(); });
}

void BuyLifeNode::touchAskFriendBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    addFaceBookEvent(UA_FB_ASK_LIVES, {}, {});
}
