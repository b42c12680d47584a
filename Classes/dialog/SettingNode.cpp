/*
 * Runs the pause dialog with its music and sound switches, resume and quit. The switches
 * themselves live in MusicHandle; the dialog keeps no copy and redraws both "off" marks from there
 * when its content is set up and after each press. Opening also requests ads, and quitting is left
 * to the host once the dialog closes.
 */
#include "dialog/SettingNode.h"

#include "data/MusicHandle.h"
#include "dialog/DialogHost.h"
#include "engine/MemberBinding.h"

using engine::RefPtr;

RefPtr<SettingNode> SettingNode::create() { return RefPtr<SettingNode>(new SettingNode()); }

SettingNode::SettingNode() { m_CcbiFile = kFile; }

// These four names must equal those in the layout; any other gets an empty callback.
engine::MenuItem::Callback SettingNode::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    if (name == "touchMusicBtn") return [this](engine::Ref* sender) { touchMusicBtn(sender); };
    if (name == "touchSoundBtn") return [this](engine::Ref* sender) { touchSoundBtn(sender); };
    if (name == "touchResumeBtn") return [this](engine::Ref* sender) { touchResumeBtn(sender); };
    if (name == "touchQuitBtn") return [this](engine::Ref* sender) { touchQuitBtn(sender); };
    return {};
}

const engine::MemberTable<SettingNode>& SettingNode::members() {
    static constexpr engine::MemberRow<SettingNode> kRows[] = {
        engine::member<&SettingNode::m_MusicOffSp>("m_MusicOffSp"),
        engine::member<&SettingNode::m_SoundOffSp>("m_SoundOffSp"),
    };
    static constexpr engine::MemberTable<SettingNode> kTable{kFile, kRows};
    return kTable;
}

bool SettingNode::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    return target == this && members().bind(*this, name, node);
}

// The banner request sits here, so it is made on every way of opening, while the interstitial
// belongs to SettingBtnOpt() alone.
void SettingNode::appear() {
    Dialog::appear();
    addAdEvent(UA_SHOW_ADMOB_B);
}

bool SettingNode::disappear(std::function<void()> callback) { return Dialog::disappear(std::move(callback)); }

void SettingNode::SettingBtnOpt() {
    // One call serves as a toggle: the shown state alone decides, so a second press closes without
    // any ad request.
    if (getIsShow()) {
        disappear({});
        return;
    }
    appear();
    addAdEvent(UA_SHOW_ADMOB_I);
}

void SettingNode::initContent() { showSwitchMarks(); }

void SettingNode::showSwitchMarks() {
    MusicHandle* music = MusicHandle::getInstance();
    // The marks are the reverse of the switches: music on hides its mark, music off shows it.
    if (m_MusicOffSp) m_MusicOffSp->setVisible(!music->getBgmOn());
    if (m_SoundOffSp) m_SoundOffSp->setVisible(!music->getSoundOn());
}

void SettingNode::touchMusicBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    MusicHandle::switchBgmOn();
    showSwitchMarks();
}

void SettingNode::touchSoundBtn(engine::Ref*) {
    // The click is requested before the switch flips, so it comes under the setting the player is
    // leaving; the marks are redrawn last, from the new state.
    MusicHandle::playTouchBtnEffect();
    MusicHandle::switchSoundOn();
    showSwitchMarks();
}

void SettingNode::touchResumeBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    disappear({});
}

void SettingNode::touchQuitBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    // The dialog closes first; the host leaves the scene from the callback.
    disappearToHost([](DialogHost& host) { host.returnPrePageOpt(); });
}
