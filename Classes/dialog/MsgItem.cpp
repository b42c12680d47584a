/*
 * Turns one social message into an inbox row and carries out its heart action. init loads the
 * row's layout and connects its button and check box; the row's own button and the inbox's accept
 * button both end in onHeartOpt, which acts only on a ticked row. A handled message is deleted and
 * its row leaves the column, while one that cannot be handled yet stays. Texts are rebuilt through
 * showText, which shortens long names to fit beside the button.
 */
#include "dialog/MsgItem.h"

#include <limits>
#include <string>
#include <vector>

#include "bridge/FaceBookUtil.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "dialog/MsgDelegate.h"
#include "engine/Director.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::RefPtr;

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

// The longest start of `name` (whole characters) that, followed by an ellipsis, is at most
// `width` wide in `label`'s font; the whole name when it fits as it is.
std::string fittedName(engine::Label& label, const std::string& name, float width) {
    const auto fits = [&](const std::string& text) {
        label.setString(text);
        return label.textSize().width <= width;
    };
    if (fits(name)) return name;
    std::vector<std::size_t> cuts;  // where each character starts
    for (std::size_t i = 0; i < name.size(); ++i) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so a cut never splits a
        // character: of the bytes C3 A9 only C3 is recorded.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) cuts.push_back(i);
    }
    std::size_t low = 0, high = cuts.size();  // cuts[low] fits; cutting at cuts[high] does not
    // Binary search on the number of characters kept. If six of ten fit, mid runs through 5
    // (fits), 7 (too wide) and 6 (fits), and six are kept. cuts[0] is never measured, so when not
    // even one character fits, the ellipsis alone is returned. The label is left with the last
    // trial text, so the caller has to set the final one.
    while (high - low > 1) {
        const std::size_t mid = (low + high) / 2;
        (fits(name.substr(0, cuts[mid]) + kEllipsis) ? low : high) = mid;
    }
    return name.substr(0, cuts[low]) + kEllipsis;
}

}  // namespace

RefPtr<MsgItem> MsgItem::create(MsgDelegate* delegate, RefPtr<MsgInfo> msg) {
    RefPtr<MsgItem> item(new MsgItem());
    if (!item->init(delegate, std::move(msg))) return nullptr;
    return item;
}

bool MsgItem::init(MsgDelegate* delegate, RefPtr<MsgInfo> msg) {
    m_Delegate = delegate;
    m_Msg = std::move(msg);
    m_IsChecked = false;
    // A false result makes create return null, and the column then skips this message.
    if (!m_Msg) return false;
    RefPtr<engine::Node> row = engine::LayoutReader::createNode(
        engine::Director::instance().services().loadContext(), kLayoutFile);
    if (!row) return false;
    // Taken before the move below empties `row`; from then on the parent's child reference keeps
    // the node alive.
    m_RowNode = row.get();
    const engine::Size size = row->contentSize();
    row->setPosition({size.width / 2, size.height / 2});
    addChild(std::move(row));
    setContentSize(size);
    m_Text = dynamic_cast<engine::ui::Text*>(engine::LayoutReader::findWidgetByName(m_RowNode, "xinxi"));
    showText(m_Msg->isGiveHeart() ? kGiftText : kRequestText);
    if (auto* button = dynamic_cast<engine::ui::Button*>(engine::LayoutReader::findWidgetByName(m_RowNode, "redBtn")))
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType event) { redHeartBtn(sender, event); });
    if (auto* check = dynamic_cast<engine::ui::CheckBox*>(engine::LayoutReader::findWidgetByName(m_RowNode, "check")))
        check->addEventListener(
            [this](engine::Ref* sender, engine::ui::CheckBoxEventType event) { checkOpt(sender, event); });
    return true;
}

void MsgItem::showText(const char* line) {
    if (!m_Text) return;
    float width = std::numeric_limits<float>::max();
    if (const engine::Node* button = engine::LayoutReader::findWidgetByName(m_RowNode, "redBtn")) {
        const float buttonLeft = button->convertToWorldSpace({0, 0}).x;
        // Only the difference of two world positions counts, so the row can be measured before it
        // is placed in the column. The limit applies to the name alone; `line` is appended uncut.
        width = buttonLeft - m_Text->convertToWorldSpace({0, 0}).x - kNameMargin;
    }
    m_Text->setString(fittedName(*m_Text->label(), m_Msg->getUname(), width) + line);
}

void MsgItem::redHeartBtn(engine::Ref*, engine::ui::TouchEventType event) {
    // One press sends several event types; acting on the release alone runs the action once.
    if (event != engine::ui::TouchEventType::Ended) return;
    MusicHandle::playTouchBtnEffect();
    onHeartOpt();
}

void MsgItem::checkOpt(engine::Ref*, engine::ui::CheckBoxEventType event) {
    m_IsChecked = event == engine::ui::CheckBoxEventType::Selected;
}

void MsgItem::MsgHandle() {
    if (m_IsChecked) onHeartOpt();
}

// A gift at full lives is kept: the message and its row stay until a life can be taken, so
// no heart a friend sent is lost.
void MsgItem::onHeartOpt() {
    if (!m_IsChecked || !m_Msg) return;
    const RefPtr<MsgItem> keepAlive(this);  // the column may drop the last other reference
    if (m_Msg->isGiveHeart()) {
        DataHandle* data = DataHandle::getInstance();
        // Lives are read again for each row, so in a bulk accept the gifts that come after the one
        // that fills them are kept.
        if (data->getStoreInfo(ENERGY_NUM) >= DataHandle::kMaxEnergy) {
            engine::log::info("inbox: lives are full, the heart from %s is kept for later", m_Msg->getUname().c_str());
            showText(kKeptText);
            return;
        }
        data->acceptEnergy(1);
    } else if (!sendHeartBack()) {
        return;
    }
    addFaceBookEvent(UA_FB_DEL_MSG, {}, m_Msg->getRid());
    // The message goes first, because removeMsgHandle makes the host refresh its new-message mark.
    // That call only drops the row from m_Items; removeFromParent then takes it out of the node
    // tree.
    FaceBookUtil::getInstance()->delLMsg(m_Msg->getRid());
    if (m_Delegate) m_Delegate->removeMsgHandle(this);
    if (parent()) removeFromParent();
}

bool MsgItem::sendHeartBack() {
    FaceBookUtil* social = FaceBookUtil::getInstance();
    const RefPtr<UserInfo> me = social->getMyUserInfo();
    // False while signed out or without a user id; onHeartOpt then leaves the message and its row
    // in place, still ticked, for another try.
    if (!social->getIsFbLogin() || !me || me->getUserId().empty()) return false;
    addFaceBookEvent(UA_FB_SEND_SHEART, {}, m_Msg->getUid());
    return true;
}
