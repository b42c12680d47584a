#pragma once

#include "board/ItemSp.h"

// A special overlay (item class 5): it lies over a board cell, not over a piece, and fires
// when the piece in its cell is marked for removal (GameLogicLayer::markSwapRemoveByTool).
// Modes 1 to 3 have a direction flash, a separate node the board places above the pieces.
class ToolSp : public ItemSp {
public:
    static constexpr const char* kColourBaseFile = "items/grid/blank.png";
    static constexpr const char* kColourClipFile = "items/grid/black.png";
    static constexpr const char* kColourSpinFile = "par_ccb/_spin_color.ccbi";

    // Null when the overlay's picture cannot be loaded.
    static engine::RefPtr<ToolSp> createToolSp(int row, int col, int mode);

    [[nodiscard]] bool canSwitch() const override { return false; }
    [[nodiscard]] bool isCanDropItem(bool diagonal) const override { return true; }

    [[nodiscard]] virtual int getToolMode() const { return m_toolMode; }
    virtual void setToolMode(int mode) { m_toolMode = mode; }

    // The direction flash (modes 1 to 3), or null; positioned at the overlay's cell.
    [[nodiscard]] engine::Node* getFlash() const { return m_flash.get(); }
    // Removes the flash together with the overlay.
    void removeFromParent(bool cleanup = true) override;

protected:
    ToolSp() : ItemSp(kItemClassTool) {}

private:
    bool init(int row, int col, int mode);

    engine::RefPtr<engine::Node> m_flash;
    int m_toolMode = COMBO_NONE;
};
