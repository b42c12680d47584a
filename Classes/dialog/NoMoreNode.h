#pragma once

#include "dialog/Dialog.h"
#include "engine/Label.h"
#include "engine/MemberBinding.h"
#include "engine/Sprite.h"

// The out-of-moves offer: a move-limit level out of moves (or a time-limit level out of time)
// without its goals may buy 5 more moves (or 15 more seconds) for 500 gems, or end the level.
// Short of gems, the gem shop opens above it. The play layer owns it and reuses it after each
// purchase; ending the level takes it out of the layer.
class NoMoreNode : public Dialog {
public:
    static constexpr const char* kFile = "ccbi/hint/no_more_move.ccbi";
    static constexpr int kGemShopZ = 9;  // above the offer
    static constexpr const char* kMovesPicture = "ui/prompt/f2.png";
    static constexpr const char* kSecondsPicture = "ui/prompt/f3.png";
    static constexpr const char* kMovesTitle = "Out of moves!";
    static constexpr const char* kSecondsTitle = "Out of time!";

    // Made and initialised, not shown.
    [[nodiscard]] static engine::RefPtr<NoMoreNode> create();

    // The price, and the title and the picture of what is offered by the host level's kind.
    void initContent() override;
    void touchBuyMoveBtn(engine::Ref* sender);
    void touchEndGameBtn(engine::Ref* sender);

    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;

    [[nodiscard]] engine::Sprite* getCostSprite() const { return n_NoMoveCostSp.get(); }
    [[nodiscard]] engine::Label* getCostLabel() const { return n_NoMoveCostLa.get(); }

private:
    NoMoreNode();
    // The file's members.
    [[nodiscard]] static const engine::MemberTable<NoMoreNode>& members();
    void openGemShopAbove();
    // After the shake: the offer closes; the gems are taken only when the closing has begun,
    // and the extra moves are given when it has gone.
    void closeAndResume();

    engine::RefPtr<engine::Label> n_NoMoveCostLa;
    engine::RefPtr<engine::Sprite> n_NoMoveCostSp;
    engine::RefPtr<engine::Node> mNoMoreCostGoldSp;  // the price's gem mark; never changed
    engine::RefPtr<engine::Label> n_NoMoreTitleLa;   // optional: a file without it keeps its title
};
