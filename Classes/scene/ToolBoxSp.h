#pragma once

#include <string_view>

#include "board/ToolButton.h"
#include "bridge/VelmoraUtil.h"
#include "data/GameDefine.h"
#include "engine/Label.h"
#include "engine/MemberAssigner.h"
#include "engine/MemberBinding.h"
#include "engine/MenuItem.h"
#include "engine/NodeLoadListener.h"
#include "engine/SelectorResolver.h"
#include "engine/Sprite.h"

// One booster button of the play scene's tray, the root of "ccbi/ToolBoxSp.ccbi" (nested four
// times in the play scene's file, at the tags 2001 to 2004). It shows the booster's stock:
// locked (face hidden), stocked (white picture, badge with the count) or empty (grey picture,
// the price of three uses). A press selects the booster on the board, or buys three uses on the
// spot, or opens the gem shop when the gems are short. The board selects and deselects it and
// refreshes it after a use (the ToolButton view). Engine thread only; lives with its scene.
class ToolBoxSp : public engine::Sprite,
                  public engine::MemberAssigner,
                  public engine::SelectorResolver,
                  public engine::NodeLoadListener,
                  public VelmoraUtil,
                  public ToolButton {
public:
    static constexpr const char* kFile = "ccbi/ToolBoxSp.ccbi";
    static constexpr const char* kLoaderName = "ToolBoxSp";
    static constexpr const char* kPictureFormat = "ui/game/daoju%d.png";
    static constexpr const char* kCycleEffect = "par_ccb/item_cycle.ccbi";
    static constexpr const char* kClickEffect = "par_ccb/item_btn_click.ccbi";
    // A pressed button takes no press for this long.
    static constexpr float kPressPause = 1.2f;
    static constexpr int kCycleZ = 2;
    static constexpr int kClickZ = 1;

    [[nodiscard]] static engine::RefPtr<ToolBoxSp> create();

    // Gives the button its booster (1 to 4): picture, price, then the stock's look. The menu
    // item is named "tool<N>" so scripts can press it.
    void setToolType(ToolType toolType);
    void resetHudToolState() override;
    void setSelected(bool selected) override;
    void buyTool();
    void touchToolMenu(engine::Ref* sender);

    [[nodiscard]] ToolType getToolType() const { return m_ToolType; }
    // The price of three uses of this button's booster (0 before setToolType).
    [[nodiscard]] int getPrice() const;
    [[nodiscard]] engine::Sprite* getToolShow() const { return m_ToolShow.get(); }
    [[nodiscard]] engine::Sprite* getToolImage() const { return m_ToolImage.get(); }
    [[nodiscard]] engine::Sprite* getCricle() const { return m_Cricle.get(); }
    [[nodiscard]] engine::Label* getNumLa() const { return m_NumLa.get(); }
    [[nodiscard]] engine::Node* getFlashCricle() const { return m_FlashCricle.get(); }
    [[nodiscard]] engine::Label* getBuyToolCostLa() const { return m_BuyToolCostLa.get(); }
    [[nodiscard]] engine::MenuItem* getMenuItem() const { return m_MenuItem; }

    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;
    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target,
                                                       std::string_view name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override {}

private:
    ToolBoxSp() = default;
    // The file's members: the stock's look needs all but the flash and the gem mark.
    [[nodiscard]] static const engine::MemberTable<ToolBoxSp>& members();

    ToolType m_ToolType = TOOL_NONE;
    engine::RefPtr<engine::Sprite> m_ToolShow;
    engine::RefPtr<engine::Sprite> m_ToolImage;
    engine::RefPtr<engine::Sprite> m_Cricle;
    engine::RefPtr<engine::Label> m_NumLa;
    engine::RefPtr<engine::Node> m_FlashCricle;
    engine::RefPtr<engine::Label> m_BuyToolCostLa;
    engine::RefPtr<engine::Node> mToolGoldSp;
    // The face's menu item, found when setToolType names it; the scene graph keeps it.
    engine::MenuItem* m_MenuItem = nullptr;
};
