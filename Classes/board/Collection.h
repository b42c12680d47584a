#pragma once

#include "board/ItemSp.h"

// Collectibles (item class 2): they fall, slide and can be swapped, never match and are never
// hit; they leave the board from its lowest row.
class Collection : public ItemSp {
public:
    using CollectType = ::CollectType;

    // Null when the pictures cannot be loaded.
    static engine::RefPtr<Collection> create(int row, int col, int mapType);

    [[nodiscard]] bool canSwitch() const override { return true; }
    [[nodiscard]] bool isCanDropItem(bool diagonal) const override { return true; }

    [[nodiscard]] virtual int getCollType() const { return m_collType; }
    virtual void setCollType(int collType) { m_collType = collType; }

protected:
    Collection() : ItemSp(kItemClassCollection) {}

private:
    int m_collType = COLLECT_NONE;
};
