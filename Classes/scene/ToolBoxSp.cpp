/*
 * Runs one booster slot of the play screen: it shows the booster's picture, stock or price, and
 * turns a press into using or buying it. setToolType() comes after the layout's members are bound,
 * as it fills them in and draws the first state. The stock and gems live in DataHandle; the slot
 * keeps no copy and redraws from there through resetHudToolState(). A press on a usable booster
 * goes to the board, and otherwise to the purchase, which redraws the slot afterwards.
 */
#include "scene/ToolBoxSp.h"

#include <cstdio>
#include <string>

#include "board/GameLogicLayer.h"
#include "data/DataHandle.h"
#include "data/PriceList.h"
#include "engine/Director.h"
#include "engine/MemberBinding.h"
#include "scene/GamePlayScene.h"
#include "shell/EffectFiles.h"
#include "shell/Func.h"

using engine::RefPtr;

namespace {

constexpr engine::Color3B kStockedTint{255, 255, 255};
constexpr engine::Color3B kEmptyTint{128, 128, 128};

// Searches depth first and tests the node itself before its children, so the first item in child
// order wins; null when the subtree has none.
engine::MenuItem* findMenuItem(engine::Node& node) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(&node)) return item;
    for (const RefPtr<engine::Node>& child : node.children()) {
        if (engine::MenuItem* item = findMenuItem(*child)) return item;
    }
    return nullptr;
}

GameLogicLayer* playBoard() {
    GamePlayLayer* play = GamePlayLayer::getInstance();
    return play ? play->getLogicLayer() : nullptr;
}

}  // namespace

RefPtr<ToolBoxSp> ToolBoxSp::create() {
    return RefPtr<ToolBoxSp>(new ToolBoxSp());
}

const engine::MemberTable<ToolBoxSp>& ToolBoxSp::members() {
    using engine::MemberNeed;
    // The rows marked Optional may be absent from a layout, so code that uses those members tests
    // them itself, as setSelected() does with m_FlashCricle.
    static constexpr engine::MemberRow<ToolBoxSp> kRows[] = {
        engine::member<&ToolBoxSp::m_ToolShow>("m_ToolShow"),
        engine::member<&ToolBoxSp::m_ToolImage>("m_ToolImage"),
        engine::member<&ToolBoxSp::m_Cricle>("m_Cricle"),
        engine::member<&ToolBoxSp::m_NumLa>("m_NumLa"),
        engine::member<&ToolBoxSp::m_FlashCricle>("m_FlashCricle", MemberNeed::Optional),
        engine::member<&ToolBoxSp::m_BuyToolCostLa>("m_BuyToolCostLa"),
        engine::member<&ToolBoxSp::mToolGoldSp>("mToolGoldSp", MemberNeed::Optional),
    };
    static constexpr engine::MemberTable<ToolBoxSp> kTable{kFile, kRows};
    return kTable;
}

bool ToolBoxSp::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    return target == this && members().bind(*this, name, node);
}

engine::MenuItem::Callback ToolBoxSp::resolveMenuItemSelector(engine::Ref* target,
                                                              std::string_view name) {
    // An empty callback tells the caller that the name is not handled here.
    if (target != this || name != "touchToolMenu") return {};
    return [this](engine::Ref* sender) { touchToolMenu(sender); };
}

int ToolBoxSp::getPrice() const {
    // A booster without a listed price counts as costing 0.
    return price::tool(m_ToolType).value_or(0);
}

void ToolBoxSp::setToolType(ToolType toolType) {
    m_ToolType = toolType;
    char text[64];
    // The buffer holds 63 characters and the end mark; a longer picture path would be cut off.
    std::snprintf(text, sizeof text, kPictureFormat, static_cast<int>(toolType));
    if (m_ToolImage) m_ToolImage->setTexture(engine::Director::instance().textureCache(), text);
    if (m_BuyToolCostLa) m_BuyToolCostLa->setString(std::to_string(getPrice()));
    m_MenuItem = findMenuItem(*this);
    // The name carries the booster's number, so the type with value 3 gives "tool3" and the slots'
    // items can be told apart.
    if (m_MenuItem) m_MenuItem->setName("tool" + std::to_string(static_cast<int>(toolType)));
    resetHudToolState();
}

void ToolBoxSp::resetHudToolState() {
    DataHandle* data = DataHandle::getInstance();
    // The lines below use the bound nodes without testing them, so a slot with incomplete members
    // is left untouched.
    if (!members().allBound(*this)) return;
    if (!data->isToolUnlock(m_ToolType)) {
        m_ToolShow->setVisible(false);
        return;
    }
    m_ToolShow->setVisible(true);
    const int stock = data->getToolCount(m_ToolType);
    // Any count other than 0 shows as stocked; at exactly 0 the picture is dimmed and the price
    // takes the place of the count.
    if (stock != 0) {
        m_ToolImage->setColor(kStockedTint);
        m_BuyToolCostLa->setVisible(false);
        m_Cricle->setVisible(true);
        m_NumLa->setString(std::to_string(stock));
    } else {
        m_ToolImage->setColor(kEmptyTint);
        m_BuyToolCostLa->setVisible(true);
        m_Cricle->setVisible(false);
    }
}

void ToolBoxSp::touchToolMenu(engine::Ref* sender) {
    // Comes before every exit, so the item is paused even when the press leads to nothing.
    func::pauseMenuItem(sender, kPressPause);
    DataHandle* data = DataHandle::getInstance();
    if (!data->isToolUnlock(m_ToolType)) return;
    GameLogicLayer* board = playBoard();
    if (data->isToolCanUse(m_ToolType)) {
        if (board) board->useTool(m_ToolType);
        return;
    }
    // A booster already chosen on the board is called off before the purchase. Buying does not use
    // the new booster; that takes another press.
    if (board) board->useToolCancel();
    buyTool();
}

void ToolBoxSp::buyTool() {
    DataHandle* data = DataHandle::getInstance();
    GamePlayLayer* play = GamePlayLayer::getInstance();
    const int cost = getPrice();
    // Having exactly the price is enough: 10 gems buy a booster that costs 10, while 9 open the
    // gems panel and spend nothing.
    if (data->getStoreInfo(GEMS_NUM) < cost) {
        if (play) play->addGemsNode();
        return;
    }
    data->spendGemsToBuyTool(cost, m_ToolType, price::kToolUses);
    // Must follow the spending, since it reads the new stock to replace the price with the count.
    resetHudToolState();
    if (play) play->showGemsCount();
}

void ToolBoxSp::setSelected(bool selected) {
    if (!m_FlashCricle) return;
    // Old effects go first in both cases, so selecting twice does not stack them and deselecting
    // needs nothing more.
    m_FlashCricle->removeAllChildren();
    if (!selected) return;
    // The two effects are independent: if one fails to load, the other is still shown.
    if (RefPtr<engine::Node> cycle = EffectFiles::load(kCycleEffect, this))
        m_FlashCricle->addChild(cycle, kCycleZ);
    if (RefPtr<engine::Node> click = EffectFiles::load(kClickEffect, this))
        m_FlashCricle->addChild(click, kClickZ);
}
