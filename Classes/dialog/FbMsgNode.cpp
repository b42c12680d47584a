/*
 * Shows the message inbox as a scroll view around a MsgDelegate column. The column is created once
 * in initappear; each opening and each message-list reply then rebuilds its rows and scrolls back
 * to the first. The accept button only passes the press on to the column, which works through the
 * rows itself.
 */
#include "dialog/FbMsgNode.h"

#include "data/MusicHandle.h"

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

const engine::MemberTable<FbMsgNode>& FbMsgNode::members() {
    static constexpr engine::MemberRow<FbMsgNode> kRows[] = {
        engine::member<&FbMsgNode::m_MsgRect>("m_MsgRect"),
    };
    static constexpr engine::MemberTable<FbMsgNode> kTable{kFile, kRows};
    return kTable;
}

bool FbMsgNode::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    return target == this && members().bind(*this, name, node);
}

// Null until the scroll view is bound and initappear has given it its column, so callers check the
// result.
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

// A reply that arrives while the inbox is open replaces the rows, so ticks already set are lost
// and the list jumps back to its top.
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
    // Seven rows of 100 in a view 500 high give 500 - 700 = -200: the column hangs 200 below the
    // view and its first row is at the top.
    const float top = m_MsgRect->viewSize().height - column->contentSize().height;
    m_MsgRect->setContentOffset({0, top}, false);
}

void FbMsgNode::touchMsgAcceptBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    if (MsgDelegate* column = getMsgDelegate()) column->acceptHandle();
}
