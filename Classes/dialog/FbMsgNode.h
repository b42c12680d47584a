#pragma once

#include "dialog/Dialog.h"
#include "dialog/MsgDelegate.h"
#include "engine/MemberBinding.h"
#include "engine/ScrollView.h"

// The message inbox on the map: the social messages in a scroll view ("m_MsgRect") whose
// container is a MsgDelegate, rebuilt each time the dialog opens and when a message-list
// reply arrives. "touchMsgAcceptBtn" handles every ticked row.
class FbMsgNode : public Dialog {
public:
    static constexpr const char* kFile = "ccbi/fbMsgNode.ccbi";

    [[nodiscard]] static engine::RefPtr<FbMsgNode> create();

    void initappear() override;
    void initContent() override;
    void getMsgResult() override;
    // Rebuilds the rows and shows the first one.
    void resetMsgListView();
    void touchMsgAcceptBtn(engine::Ref* sender);

    [[nodiscard]] engine::ScrollView* getMsgRect() const { return m_MsgRect.get(); }
    [[nodiscard]] MsgDelegate* getMsgDelegate() const;

    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;

private:
    FbMsgNode();
    // The file's member: the inbox's scroll view.
    [[nodiscard]] static const engine::MemberTable<FbMsgNode>& members();
    void showFirstRow();

    engine::RefPtr<engine::ScrollView> m_MsgRect;
};
