#pragma once

#include <vector>

#include "dialog/MsgItem.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

// The column of the inbox's scroll view: one MsgItem row, kRowHeight high, per message of the
// social state's list, the first at the top. Empty while the player is signed out.
class MsgDelegate : public engine::Node {
public:
    static constexpr float kRowHeight = 100.0f;

    // A column for a visible area of `size`, its rows built at once.
    [[nodiscard]] static engine::RefPtr<MsgDelegate> create(engine::Size size);

    void resetMsgList();
    // Handles every ticked row, in list order.
    void acceptHandle();
    // Drops `item` from the rows (nothing when it is not one) and lays out the rest.
    void removeMsgHandle(MsgItem* item);

    [[nodiscard]] const std::vector<engine::RefPtr<MsgItem>>& getItems() const { return m_Items; }

private:
    MsgDelegate() = default;
    void layOutRows();
    void keepTopInView(float lost);

    std::vector<engine::RefPtr<MsgItem>> m_Items;
    engine::Size m_ViewSize;
};
