#pragma once

#include "board/ItemSp.h"

// Cell backgrounds (item class 4): plain ones (MapType 19, 20) that never change, and layered
// ones (MapType 21 to 23: one to three layers) that lose a layer each time the piece above
// them is removed. They live in the board's background list, never in the board
// array.
class GridBg : public ItemSp {
public:
    static constexpr float kEffectSeconds = 0.7f;

    // A plain sprite of the background picture; null when it cannot be loaded.
    static engine::RefPtr<GridBg> create(int row, int col, int mapType);

    [[nodiscard]] bool canSwitch() const override { return false; }
    [[nodiscard]] bool isCanDropItem(bool diagonal) const override { return true; }
    HitOutcome doRemoveAction() override;
    [[nodiscard]] engine::RefPtr<engine::Node> getRemoveEffect() override;
    void initItemNodeInfo() override;

protected:
    GridBg() : ItemSp(kItemClassGridBg) {}
};
