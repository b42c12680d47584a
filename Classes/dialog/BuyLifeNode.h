#pragma once

#include "dialog/Dialog.h"
#include "engine/Label.h"
#include "engine/MemberBinding.h"

// The lives shop: how many lives the player has and when the next one comes; one life for
// 200 gems or a refill to five for 500; asking friends for lives. Short of gems, it closes
// and the map opens the gem shop.
class BuyLifeNode : public Dialog {
public:
    static constexpr const char* kFile = "ccbi/GetEnergyNode.ccbi";
    static constexpr engine::Color3B kBuyableTint{255, 255, 255};
    static constexpr engine::Color3B kFullTint{166, 166, 166};

    [[nodiscard]] static engine::RefPtr<BuyLifeNode> create();

    void initContent() override;
    // Refreshes both explanations; the map calls it every 0.1 s while the shop exists.
    void showTime(int minutes, int seconds);
    void resetEnergyBtnState();

    void touchBuyOneBtn(engine::Ref* sender);
    void touchBuyFullBtn(engine::Ref* sender);
    void touchAskFriendBtn(engine::Ref* sender);

    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;

private:
    BuyLifeNode();
    // The file's members.
    [[nodiscard]] static const engine::MemberTable<BuyLifeNode>& members();
    void buyLives(int price, int count);

    engine::RefPtr<engine::Node> mLeftEnergyExplainLa;
    engine::RefPtr<engine::Node> mLeftTimeExplainLa;
    engine::RefPtr<engine::Node> mBuyOneBtn;
    engine::RefPtr<engine::Node> mBuyFullBtn;
    engine::RefPtr<engine::Node> m_BuyOneEnergyCostLa;
    engine::RefPtr<engine::Node> m_BuyFiveEnergyCostLa;
    engine::RefPtr<engine::Node> mAddOneLifeGoldSp;
    engine::RefPtr<engine::Node> mAddFullLifeGoldSp;
};
