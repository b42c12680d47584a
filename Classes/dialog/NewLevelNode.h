#pragma once

#include <array>
#include <map>

#include "dialog/Dialog.h"
#include "engine/Label.h"
#include "engine/MemberBinding.h"
#include "engine/Sprite.h"
#include "shell/LevelAccount.h"

// The level start dialog on the map: the level number, the level's goals with their amounts,
// the stars already earned; play (with a life: the level starts; without: the lives shop),
// invite friends, close. Made once by the map and reused; each appear(level) refills it.
class NewLevelNode : public Dialog {
public:
    static constexpr const char* kFile = "ccbi/startLevelNode.ccbi";
    // The goal pictures' points in the dialog's content, from which each layout is made.
    static constexpr std::array<engine::Vec2, LevelAccount::kSlots> kGoalPoints = {
        {{83, 106}, {176, 106}, {270, 106}, {363, 106}}};

    [[nodiscard]] static engine::RefPtr<NewLevelNode> create();

    // Opens the dialog for `level` (in place of the base's appear()).
    void appear(int level);
    // Opens the dialog again for the level it showed last (level 1 before any).
    void appear() override;
    void touchPlayBtn(engine::Ref* sender);

    [[nodiscard]] int getLevel() const { return m_Level; }
    [[nodiscard]] engine::Sprite* getAimSp(int slot) const;
    [[nodiscard]] engine::Label* getAimLa(int slot) const;
    [[nodiscard]] engine::Sprite* getStarSp(int star) const;

    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;

private:
    NewLevelNode();
    // The file's members.
    [[nodiscard]] static const engine::MemberTable<NewLevelNode>& members();
    void showGoals();
    void showStars();
    // The timed note: shown with the seconds on a time-limited level, hidden on others.
    void showTimedNote();

    int m_Level = 0;
    engine::RefPtr<engine::Label> n_LevelLa;
    engine::RefPtr<engine::Sprite> n_LevelSp;
    engine::RefPtr<engine::Label> m_BestScoreLa;
    std::map<int, engine::RefPtr<engine::Sprite>> m_AimSps;
    std::map<int, engine::RefPtr<engine::Label>> m_AimLas;
    std::map<int, engine::RefPtr<engine::Sprite>> m_StarSps;
    engine::RefPtr<engine::Sprite> n_TimedSp;  // optional, as its label
    engine::RefPtr<engine::Label> n_TimedLa;
};
