#pragma once

#include "board/ItemSp.h"

// Ordinary, coated, encased and blank pieces (item class 1). The colour (SwapType) and the
// nature come from the MapType; a hit frees a coated or encased piece into the ordinary piece
// of its colour, and marks an ordinary or blank piece for removal.
class SwapItem : public ItemSp {
public:
    static constexpr const char* kSelectMarkFile = "items/xuanzhong.png";
    static constexpr float kEffectSeconds = 1.0f;
    static constexpr int kBadgeZ = 3;

    // Null when the pictures cannot be loaded.
    static engine::RefPtr<SwapItem> create(int row, int col, int mapType);

    // Colour k for MapType 6 + k (coated), 12 + k (encased), 24 + k (ordinary); 7 for the blank
    // piece; 0 otherwise.
    [[nodiscard]] static int switchMapToSwapType(int mapType);
    // A coated or encased MapType (7 to 18) becomes the ordinary one of its colour (25 to 30).
    [[nodiscard]] static int ToNormalSwapItem(int mapType);
    // Both of item class 1 with the same colour.
    [[nodiscard]] static bool isSameColorItem(const ItemSp* a, const ItemSp* b);
    // The same non-zero colour.
    [[nodiscard]] static bool isSameColorItem(int mapTypeA, int mapTypeB);

    [[nodiscard]] bool canSwitch() const override;
    void setSelected(bool selected) override;
    [[nodiscard]] bool isCanDropItem(bool diagonal) const override;
    HitOutcome doRemoveAction() override;
    [[nodiscard]] engine::RefPtr<engine::Node> getRemoveEffect() override;
    void initItemNodeInfo() override;
    // Coated, encased and blank pieces always hold 1; the badge shows above 1.
    void setEqualValue(int value) override;

    [[nodiscard]] virtual int getSwapType() const { return m_swapType; }
    virtual void setSwapType(int swapType) { m_swapType = swapType; }
    [[nodiscard]] virtual int getNature() const { return m_nature; }
    virtual void setNature(int nature) { m_nature = nature; }

    // Makes a removed piece (out of the tree) a new one of `mapType` at the cell, as create()
    // would: every flag, value and picture as new.
    void reuse(int row, int col, int mapType);

    // Ends the hint: stops the hint action and turns the piece upright.
    void stopTip();

    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] engine::Node* getValueBadge() const { return m_valueBadge; }
    [[nodiscard]] engine::Node* getValueLabel() const { return m_valueLabel; }

protected:
    SwapItem() : ItemSp(kItemClassSwap) {}
    bool init(int row, int col, int mapType);

private:
    void takeKindOf(int mapType);

    engine::Node* m_selectMark = nullptr;  // child, created on first selection
    engine::Node* m_valueLabel = nullptr;  // inside the piece animation
    engine::Node* m_valueBadge = nullptr;
    bool m_selected = false;
    int m_swapType = SWAP_NONE;
    int m_nature = NATURE_PLAIN;
    int m_shownValue = -1;  // the value the badge shows
};
