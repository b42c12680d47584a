/*
 * Connects the inbox dialog to its scroll view, whose container is a MsgDelegate column. The
 * column is installed once, before the content is first shown; later openings and list replies
 * rebuild its rows in place and scroll back to the top. The column is looked up through the scroll
 * view each time, so no second pointer to it has to be kept in step.
 */
#include "dialog/FbMsgNode.h"

#include "data/MusicHandle.h"
#include "engine/Log.h"

using engine::RefPtr;

RefPtr<FbMsgNode> FbMsgNode::create() { return RefPtr<FbMsgNode>(new FbMsgNode()); }

FbMsgNode::FbMsgNode() {
    m_CcbiFile = kFile;
    m_AppearOnSetup = false;
}

engine::MenuItem::Callback FbMsgNode::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    if (name == "touchMsgAcceptBtn") return [this](engine::Ref* sender) { touchMsgAcceptBtn(sender); };
    if (name == "touchCloseBtn") return [this](engine::Ref* sender) { close(sender); };
    return {};
}

bool FbMsgNode::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    if (target != this || name != "m_MsgRect") return false;
    // A node of another type leaves the member null; the methods below then do nothing, and the
    // dialog still opens without rows.
    m_MsgRect = RefPtr<engine::ScrollView>(dynamic_cast<engine::ScrollView*>(node));
    if (!m_MsgRect) engine::log::error("%s: m_MsgRect is not a scroll view (the inbox stays empty)", kFile);
    return true;
}

MsgDelegate* FbMsgNode::getMsgDelegate() const {
    return m_MsgRect ? dynamic_cast<MsgDelegate*>(m_MsgRect->container()) : nullptr;
}

void FbMsgNode::initappear() {
    if (!m_MsgRect) return;
    m_MsgRect->setDirection(engine::ScrollView::Direction::Vertical);
    m_MsgRect->setContainer(MsgDelegate::create(m_MsgRect->boundingBox().size));
    showFirstRow();
}

void FbMsgNode::initContent() { resetMsgListView(); }

void FbMsgNode::getMsgResult() { resetMsgListView(); }

void FbMsgNode::resetMsgListView() {
    MsgDelegate* column = getMsgDelegate();
    if (!column) return;
    column->resetMsgList();
    showFirstRow();
}

// The column's top at the view's top: setting a container puts the offset at the bottom.
void FbMsgNode::showFirstRow() {
    MsgDelegate* column = getMsgDelegate();
    if (!column) return;
    // With a view 400 high and a column 1000 high the offset is -600, which brings the column's
    // upper end level with the view's.
    const float top = m_MsgRect->viewSize().height - column->contentSize().height;
    m_MsgRect->setContentOffset({0, top}, false);
}

void FbMsgNode::touchMsgAcceptBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    if (MsgDelegate* column = getMsgDelegate()) column->acceptHandle();
}
