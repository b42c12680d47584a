/*
 * Keeps the inbox rows in step with the social message list. resetMsgList builds the rows and
 * layOutRows stacks them from the top; a handled row calls back into removeMsgHandle, which closes
 * the gap and has the host refresh its new-message mark. Each row is held twice, as a child node
 * and in m_Items, and both must be dropped for it to go.
 */
#include "dialog/MsgDelegate.h"

#include <algorithm>

#include "bridge/FaceBookUtil.h"
#include "dialog/DialogHost.h"
#include "engine/ScrollView.h"

using engine::RefPtr;

RefPtr<MsgDelegate> MsgDelegate::create(engine::Size size) {
    RefPtr<MsgDelegate> column(new MsgDelegate());
    column->m_ViewSize = size;
    column->resetMsgList();
    return column;
}

void MsgDelegate::resetMsgList() {
    removeAllChildren();
    m_Items.clear();
    // Back to the minimum height first: the new layout can then only be as tall or taller, so
    // keepTopInView leaves the offset alone during a rebuild.
    setContentSize(m_ViewSize);
    FaceBookUtil* social = FaceBookUtil::getInstance();
    if (!social->getIsFbLogin()) return;
    for (const RefPtr<MsgInfo>& msg : social->getMsgLsit()) {
        RefPtr<MsgItem> item = MsgItem::create(this, msg);
        if (!item) continue;
        item->setAnchorPoint({0.5f, 0.5f});
        addChild(item);
        m_Items.push_back(std::move(item));
    }
    layOutRows();
}

void MsgDelegate::layOutRows() {
    const float oldHeight = contentSize().height;
    // At least as tall as the visible area, so a short list still starts at the top: three rows in
    // 500 sit at 450, 350 and 250.
    const float height = std::max(static_cast<float>(m_Items.size()) * kRowHeight, m_ViewSize.height);
    setContentSize({m_ViewSize.width, height});
    for (std::size_t k = 0; k < m_Items.size(); ++k)
        m_Items[k]->setPosition({m_ViewSize.width * 0.5f, height - (static_cast<float>(k) + 0.5f) * kRowHeight});
    keepTopInView(oldHeight - height);
}

// A shorter column would leave the view's top empty where the rows were: the column moves
// down by what it lost, as far as its top row at the view's top.
void MsgDelegate::keepTopInView(float lost) {
    auto* view = dynamic_cast<engine::ScrollView*>(parent());
    if (!view || lost <= 0) return;
    // Going from eight rows to seven in a view 500 high loses 100: an offset of -300 becomes -200,
    // the new limit, while an offset of 0 stays 0.
    const float topRowAtTop = view->viewSize().height - contentSize().height;
    const float y = std::clamp(view->contentOffset().y + lost, topRowAtTop, 0.0f);
    view->setContentOffset({view->contentOffset().x, y}, false);
}

void MsgDelegate::acceptHandle() {
    // A copy, because a handled row erases itself from m_Items through removeMsgHandle, which
    // would invalidate a loop over that vector.
    const std::vector<RefPtr<MsgItem>> rows = m_Items;
    for (const RefPtr<MsgItem>& row : rows) row->MsgHandle();
}

void MsgDelegate::removeMsgHandle(MsgItem* item) {
    const auto found = std::find_if(m_Items.begin(), m_Items.end(),
                                    [item](const RefPtr<MsgItem>& row) { return row.get() == item; });
    if (found != m_Items.end()) m_Items.erase(found);
    layOutRows();
    if (DialogHost* host = DialogHost::current()) host->setNewMsgHint();
}
