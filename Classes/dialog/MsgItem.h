#pragma once

#include "bridge/MsgInfo.h"
#include "bridge/VelmoraUtil.h"
#include "engine/Node.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

class MsgDelegate;

// One row of the message inbox, made from the layout "csb/msg.csb": the friend's name and
// what they sent or asked ("xinxi"), a heart button ("redBtn") and a check box ("check").
// The heart button handles the row only while it is ticked: a gift adds a life, a request
// sends one back; then the message is deleted and the row leaves its column.
class MsgItem : public VelmoraUtil, public engine::Node {
public:
    static constexpr const char* kLayoutFile = "csb/msg.csb";
    static constexpr const char* kGiftText = "\nSend you a heart!";
    static constexpr const char* kRequestText = "\nFor a heart to you!";
    // In place of kGiftText while a gift waits because the lives are full.
    static constexpr const char* kKeptText = "\nKept: lives are full";
    // Between the end of the name and the heart button.
    static constexpr float kNameMargin = 12.0f;

    // Null when `msg` is missing or the layout cannot be read. The message belongs to the
    // social state's list; the row holds it only while it shows it.
    [[nodiscard]] static engine::RefPtr<MsgItem> create(MsgDelegate* delegate, engine::RefPtr<MsgInfo> msg);

    // onHeartOpt() when the row is ticked.
    void MsgHandle();
    // Handles the row; nothing while it is unticked.
    void onHeartOpt();
    void redHeartBtn(engine::Ref* sender, engine::ui::TouchEventType event);
    void checkOpt(engine::Ref* sender, engine::ui::CheckBoxEventType event);

    [[nodiscard]] const MsgInfo* getMsg() const { return m_Msg.get(); }
    [[nodiscard]] bool isChecked() const { return m_IsChecked; }
    [[nodiscard]] engine::Node* getRowNode() const { return m_RowNode; }

private:
    MsgItem() = default;
    bool init(MsgDelegate* delegate, engine::RefPtr<MsgInfo> msg);
    // Sends the friend a heart; false (nothing sent) when the player has no signed-in record.
    bool sendHeartBack();
    // Writes the friend's name, cut with an ellipsis where it would reach the heart button,
    // above `line` into "xinxi".
    void showText(const char* line);

    engine::RefPtr<MsgInfo> m_Msg;
    engine::Node* m_RowNode = nullptr;  // a child of the row
    engine::ui::Text* m_Text = nullptr;  // "xinxi" in the row's layout, if it has one
    bool m_IsChecked = false;
    MsgDelegate* m_Delegate = nullptr;  // the column, which holds this row
};
