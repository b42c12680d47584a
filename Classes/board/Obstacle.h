#pragma once

#include "board/ItemSp.h"

// Blockers (item class 3): loose and fixed blockers with 1 to 3 lives, which lose a life per
// hit, and colour blockers, which hits do not change (a neighbouring match of their colour
// removes them, see GameLogicLayer::markRemoveTabForBtFixCol).
class Obstacle : public ItemSp {
public:
    using BarType = ::BarType;
    static constexpr float kEffectSeconds = 0.7f;

    // Null when the pictures cannot be loaded.
    static engine::RefPtr<Obstacle> create(int row, int col, int mapType);

    [[nodiscard]] static int barTypeOf(int mapType);
    // The colour 1 to 6 of a colour blocker (36 or 42 give 1, ..., 41 or 47 give 6); else 0.
    [[nodiscard]] static int reclassifyOf(int mapType);

    [[nodiscard]] bool canSwitch() const override;
    [[nodiscard]] bool isCanDropItem(bool diagonal) const override;
    HitOutcome doRemoveAction() override;
    [[nodiscard]] engine::RefPtr<engine::Node> getRemoveEffect() override;

    [[nodiscard]] virtual int getBarrierType() const { return m_barrierType; }
    virtual void setBarrierType(int barrierType) { m_barrierType = barrierType; }
    [[nodiscard]] virtual int getReclassify() const { return m_reclassify; }
    virtual void setReclassify(int colour) { m_reclassify = colour; }

    // The ordinary piece that removes this colour blocker: MapType 24 + colour; 0 for
    // blockers without colour.
    [[nodiscard]] int getBarColMapType() const;

protected:
    Obstacle() : ItemSp(kItemClassObstacle) {}
    bool init(int row, int col, int mapType);

private:
    // One life less: the MapType steps down and the picture follows.
    void stepDown();

    int m_barrierType = BAR_NONE;
    int m_reclassify = 0;
};
