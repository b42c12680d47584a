#pragma once

#include <map>

#include "dialog/Dialog.h"
#include "dialog/DialogHost.h"
#include "engine/Label.h"
#include "engine/MemberBinding.h"
#include "engine/Sprite.h"

// The level-lost dialog. Opening it counts the failure and takes the life the attempt cost;
// it shows the level, the score and the goal panel with a reached or missed mark on each goal,
// and leads back to the level map, to the same level or home.
class FailedNode : public Dialog {
public:
    static constexpr const char* kFile = "ccbi/failedNode.ccbi";
    // The two marks each goal picture of the file carries.
    static constexpr int kReachedMarkTag = 401;
    static constexpr int kMissedMarkTag = 402;

    [[nodiscard]] static engine::RefPtr<FailedNode> create();
    ~FailedNode() override;

    void initContent() override;
    void touchRetryBtn(engine::Ref* sender);
    void touchHomeBtn(engine::Ref* sender);

    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;

    [[nodiscard]] engine::Sprite* getAimSprite(int slot) const;
    [[nodiscard]] engine::Label* getScoreLabel() const { return n_ScoreLa.get(); }

private:
    FailedNode();
    // The file's members.
    [[nodiscard]] static const engine::MemberTable<FailedNode>& members();
    void recordLoss();
    void fillGoalPanel(const DialogHost::LevelOutcome& outcome);
    void showGoalMarks(const DialogHost::LevelOutcome& outcome);

    engine::RefPtr<engine::Sprite> n_LevelSp;
    engine::RefPtr<engine::Label> n_LevelLa;
    engine::RefPtr<engine::Label> n_ScoreLa;
    std::map<int, engine::RefPtr<engine::Sprite>> n_AimSp;  // keys 1 to 4
    std::map<int, engine::RefPtr<engine::Label>> n_AimLa;   // keys 1 to 4
    int m_Level = 0;  // the level the dialog was last opened for
};
