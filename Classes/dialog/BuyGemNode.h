#pragma once

#include <cstdint>
#include <string>

#include "dialog/Dialog.h"
#include "engine/Label.h"
#include "engine/MemberBinding.h"

// The gem shop: six packs of gems bought with real money through the Java side. Each row
// of its file (tags 701 to 706 under the content) holds the pack's picture (1001), bonus
// (1002), amount (1003), price (1004) and a particle effect (777); a row's buy button sits
// three levels below the row. Purchases go through PurchaseLedger, which credits each paid
// purchase exactly once whichever way its reply comes and whenever it comes. The shop shows
// the player's gems ("n_GemNumLa") and, when they grow while it is open, the gems just added
// for a moment ("n_GemAddLa"); both are optional.
class BuyGemNode : public Dialog {
public:
    static constexpr const char* kFile = "ccbi/GetDiamondsNode.ccbi";
    static constexpr int kFirstPack = 1;
    static constexpr int kLastPack = 6;
    static constexpr int kRowTagBase = 700;
    static constexpr int kPictureTag = 1001;
    static constexpr int kBonusTag = 1002;
    static constexpr int kAmountTag = 1003;
    static constexpr int kPriceTag = 1004;
    static constexpr int kEffectTag = 777;
    static constexpr float kAddedShownFor = 1.2f;  // seconds, then it fades
    static constexpr float kAddedFadeTime = 0.4f;

    // "90,000": a whole number with its thousands grouped by commas.
    [[nodiscard]] static std::string grouped(int number);

    [[nodiscard]] static engine::RefPtr<BuyGemNode> create();

    // The gems of a pack, 1 to 6; 0 for any other number.
    [[nodiscard]] static int ProductNum(std::int32_t pack);
    // A purchase reply delivered as the message "BuyCallBack" (the whole message text): the
    // selector of PurchaseLedger's group.
    static void buySkuCallBack(const std::string& text);

    void initContent() override;
    void buyGems(engine::Ref* sender);
    // Both settle through PurchaseLedger; a reply to the shop's own group is read with its order.
    void getBuyResult(std::int32_t pack, std::int32_t result) override;
    void getBuyReply(const BuyReply& reply) override;
    // Shows the gems again; gems added while the shop is open show briefly as "+N". The
    // owner calls it whenever the gems may have changed.
    void showGemsCount();

    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;

private:
    BuyGemNode();
    // The file's members, both optional.
    [[nodiscard]] static const engine::MemberTable<BuyGemNode>& members();
    void fillRow(std::int32_t pack);
    void flashAdded(int gems);

    engine::RefPtr<engine::Label> n_GemNumLa;
    engine::RefPtr<engine::Label> n_GemAddLa;
    int m_ShownGems = 0;  // the gems the count showed last
};
