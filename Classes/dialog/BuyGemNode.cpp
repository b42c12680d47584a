/*
 * Fills the gem shop's rows from a fixed table, turns a tap into a purchase request and turns
 * replies into settlements. The pack number ties these together: pack N is the row with tag 700 +
 * N, entry N - 1 of kPacks and the sku of a reply. No gems are added here; requests and results go
 * to PurchaseLedger, and the count on screen follows when showGemsCount reads the store again.
 * buySkuCallBack is static, so a reply can be settled with no shop open.
 */
#include "dialog/BuyGemNode.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <array>
#include <cstdint>

#include "bridge/ReplyReader.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "dialog/PurchaseLedger.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeOut.h"
#include "engine/Hide.h"
#include "engine/Log.h"
#include "engine/MemberBinding.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "shell/EffectFiles.h"
#include "shell/Func.h"

using engine::RefPtr;

namespace {

struct Pack {
    int gems;
    const char* bonus;  // null: no bonus label
    const char* price;
    const char* picture;
};

// The order is the link between a pack number and its gems: pack 1 is the 90,000 entry, pack 6 the
// 1,000 one. Moving an entry changes what ProductNum returns for a sku. The price is display text;
// a purchase request carries just the pack number.
constexpr std::array<Pack, 6> kPacks{{
    {90000, "+80%", "$99.99", "ui/buy/diamond5.png"},
    {38750, "+55%", "$49.99", "ui/buy/diamond4.png"},
    {13500, "+35%", "$19.99", "ui/buy/diamond3.png"},
    {6000, "+20%", "$9.99", "ui/buy/diamond2.png"},
    {2750, "+10%", "$4.99", "ui/buy/diamond1.png"},
    {1000, nullptr, "$1.99", "ui/buy/diamond1.png"},
}};

// Marks a member that is missing or not an int. Zero or -1 would not do, since they could be taken
// for a real result code.
constexpr std::int32_t kNotANumber = INT32_MIN;

bool isPack(std::int32_t pack) { return pack >= BuyGemNode::kFirstPack && pack <= BuyGemNode::kLastPack; }

// The pack must have passed isPack or come from the loop over kFirstPack to kLastPack; the index
// is not checked here.
const Pack& packOf(std::int32_t pack) { return kPacks[static_cast<std::size_t>(pack - 1)]; }

// The member's object, or null.
const rapidjson::Value* objectMember(const rapidjson::Value& object, const char* name) {
    auto found = object.FindMember(name);
    if (found == object.MemberEnd() || !found->value.IsObject()) return nullptr;
    return &found->value;
}

// IsInt accepts whole numbers that fit 32 bits, so a quoted "3", a 3.5 or a larger number gives
// the fallback, just as a missing member does.
std::int32_t intMember(const rapidjson::Value& object, const char* name, std::int32_t fallback) {
    auto found = object.FindMember(name);
    if (found == object.MemberEnd() || !found->value.IsInt()) return fallback;
    return found->value.GetInt();
}

}  // namespace

RefPtr<BuyGemNode> BuyGemNode::create() { return RefPtr<BuyGemNode>(new BuyGemNode()); }

BuyGemNode::BuyGemNode() { m_CcbiFile = kFile; }

int BuyGemNode::ProductNum(std::int32_t pack) { return isPack(pack) ? packOf(pack).gems : 0; }

engine::MenuItem::Callback BuyGemNode::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    if (name == "touchCloseBtn") return [this](engine::Ref* sender) { close(sender); };
    if (name == "touchBuyGemsBtn") return [this](engine::Ref* sender) { buyGems(sender); };
    return {};
}

const engine::MemberTable<BuyGemNode>& BuyGemNode::members() {
    using engine::MemberNeed;
    static constexpr engine::MemberRow<BuyGemNode> kRows[] = {
        engine::member<&BuyGemNode::n_GemNumLa>("n_GemNumLa", MemberNeed::Optional),
        engine::member<&BuyGemNode::n_GemAddLa>("n_GemAddLa", MemberNeed::Optional),
    };
    static constexpr engine::MemberTable<BuyGemNode> kTable{kFile, kRows};
    return kTable;
}

bool BuyGemNode::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    return target == this && members().bind(*this, name, node);
}

std::string BuyGemNode::grouped(int number) {
    std::string digits = std::to_string(number);
    const std::size_t sign = number < 0 ? 1 : 0;
    // Commas go in from the right, so the positions still to come are not shifted. 1234567 gets
    // one at 4 and then one at 1, giving "1,234,567". The sign is left out of the count: -123 has
    // four characters but stays "-123".
    for (std::size_t at = digits.size(); at > sign + 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

void BuyGemNode::initContent() {
    for (std::int32_t pack = kFirstPack; pack <= kLastPack; ++pack) fillRow(pack);
    // Takes the present gems as the baseline, so gems gained before this opening are not flashed
    // as new.
    m_ShownGems = DataHandle::getInstance()->getStoreInfo(GEMS_NUM);
    if (n_GemNumLa) n_GemNumLa->setString(grouped(m_ShownGems));
    if (n_GemAddLa) {
        n_GemAddLa->stopAllActions();
        n_GemAddLa->setVisible(false);
    }
}

void BuyGemNode::showGemsCount() {
    const int gems = DataHandle::getInstance()->getStoreInfo(GEMS_NUM);
    if (n_GemNumLa) n_GemNumLa->setString(grouped(gems));
    // Only growth flashes: from 1,000 to 3,750 shows "+2,750", while spending just changes the
    // count. The baseline moves below in either case, so the same gain is not shown again by the
    // next call.
    if (getIsShow() && gems > m_ShownGems) flashAdded(gems - m_ShownGems);
    m_ShownGems = gems;
}

void BuyGemNode::flashAdded(int gems) {
    if (!n_GemAddLa) return;
    // An earlier flash may still be running; its Hide would cut the new one short. Its fade may
    // also have lowered the opacity, which is why that is set back to 255 below.
    n_GemAddLa->stopAllActions();
    n_GemAddLa->setString("+" + grouped(gems));
    n_GemAddLa->setOpacity(255);
    n_GemAddLa->setVisible(true);
    n_GemAddLa->runAction(engine::Sequence::create(engine::DelayTime::create(kAddedShownFor),
                                                   engine::FadeOut::create(kAddedFadeTime), engine::Hide::create()));
}

void BuyGemNode::fillRow(std::int32_t pack) {
    // Searches the whole content below the node by tag, so pack 3 finds the row tagged 703. A
    // missing row is logged and skipped, and the other rows are still filled.
    engine::Node* row = m_ContentNode ? m_ContentNode->descendantByTag(kRowTagBase + pack) : nullptr;
    if (!row) {
        engine::log::warning("BuyGemNode: %s has no row %d", kFile, kRowTagBase + pack);
        return;
    }
    const Pack& info = packOf(pack);
    if (auto* picture = dynamic_cast<engine::Sprite*>(row->childByTag(kPictureTag)))
        picture->setTexture(engine::Director::instance().textureCache(), info.picture);
    if (engine::Node* bonus = row->childByTag(kBonusTag)) {
        // Visibility is set both ways, so pack 6, which has no bonus text, hides the label the
        // file may show.
        bonus->setVisible(info.bonus != nullptr);
        if (info.bonus) EffectFiles::setText(bonus, info.bonus);
    }
    EffectFiles::setText(row->childByTag(kAmountTag), "x" + grouped(info.gems));
    EffectFiles::setText(row->childByTag(kPriceTag), info.price);
    func::LiziRelative(row->childByTag(kEffectTag));
}

void BuyGemNode::buyGems(engine::Ref* sender) {
    MusicHandle::playTouchBtnEffect();
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::Node* row = button;
    // Climbs from the button to its row, three parents up, and ends with null if the chain is
    // shorter. Changing the nesting in the file means changing this count.
    for (int level = 0; level < 3 && row; ++level) row = row->parent();
    if (!row) return;
    const std::int32_t pack = row->tag() - kRowTagBase;
    // Row tag 702 gives pack 2. If the climb ended on some other node, its tag falls outside 1 to
    // 6 and no purchase is requested.
    if (!isPack(pack)) {
        engine::log::warning("BuyGemNode: a buy button outside the rows 701-706 (tag %d)", row->tag());
        return;
    }
    PurchaseLedger::getInstance()->requestPurchase(pack);
}

void BuyGemNode::getBuyResult(std::int32_t pack, std::int32_t result) {
    // This way of answering has no order to give, so the order field keeps its default.
    PurchaseLedger::getInstance()->settle({.sku = pack, .resultCode = result});
}

void BuyGemNode::getBuyReply(const BuyReply& reply) { PurchaseLedger::getInstance()->settle(reply); }

void BuyGemNode::buySkuCallBack(const std::string& text) {
    engine::log::info("BuyGemNode::buySkuCallBack");
    if (text.empty()) {
        engine::log::info("callBackBuy  data size is 0 =======");
        return;
    }
    rapidjson::Document reply;
    reply.Parse(text.c_str(), text.size());
    if (reply.HasParseError()) {
        engine::log::warning("GetParseError %s\n", rapidjson::GetParseError_En(reply.GetParseError()));
        return;
    }
    if (!reply.IsObject()) return;
    // The result sits two objects deep, under "calling_method_params" and then "buyCallBack". If
    // either is missing or not an object, nothing is settled.
    const rapidjson::Value* params = objectMember(reply, "calling_method_params");
    const rapidjson::Value* result = params ? objectMember(*params, "buyCallBack") : nullptr;
    if (!result) return;
    const std::int32_t resultCode = intMember(*result, "resultCode", kNotANumber);
    const std::int32_t sku = intMember(*result, "sku", kNotANumber);
    // A reply that names no result settles nothing: the purchase stays open for its answer.
    if (resultCode == kNotANumber || sku == kNotANumber) {
        engine::log::warning("BuyGemNode::buySkuCallBack: \"resultCode\" or \"sku\" is not a whole number (ignored)");
        return;
    }
    engine::log::info("%s", resultCode == PurchaseLedger::kSucceeded ? "==========buy success!=========="
                                                                     : "==========buy failed!==========");
    // Failed results are settled too, not just successes: the ledger gets the result code and
    // decides by it.
    PurchaseLedger::getInstance()->settle(
        {.sku = sku, .resultCode = resultCode, .order = ReplyReader::numberTextMember(*result, kOrderKey)});
}
