#pragma once

#include "dialog/Dialog.h"
#include "engine/MemberBinding.h"
#include "engine/Sprite.h"

// The settings (pause) dialog of the play scene: music and sound switches, resume, and quit
// (which costs a life). Each switch shows an "off" mark over its button while it is off.
class SettingNode : public Dialog {
public:
    static constexpr const char* kFile = "ccbi/settingNode.ccbi";

    [[nodiscard]] static engine::RefPtr<SettingNode> create();

    // Dialog::appear(), then the banner ad request.
    void appear() override;
    bool disappear(std::function<void()> callback) override;
    // Opens the dialog when it is closed (banner, then interstitial request), closes it when
    // it is shown. The play layer's settings button and back key call it.
    void SettingBtnOpt();
    void initContent() override;

    void touchMusicBtn(engine::Ref* sender);
    void touchSoundBtn(engine::Ref* sender);
    void touchResumeBtn(engine::Ref* sender);
    void touchQuitBtn(engine::Ref* sender);

    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;

    [[nodiscard]] engine::Sprite* getMusicOffSp() const { return m_MusicOffSp.get(); }
    [[nodiscard]] engine::Sprite* getSoundOffSp() const { return m_SoundOffSp.get(); }

private:
    SettingNode();
    // The file's members.
    [[nodiscard]] static const engine::MemberTable<SettingNode>& members();
    void showSwitchMarks();

    engine::RefPtr<engine::Sprite> m_MusicOffSp;
    engine::RefPtr<engine::Sprite> m_SoundOffSp;
};
