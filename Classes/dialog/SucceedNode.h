#pragma once

#include <map>

#include "dialog/Dialog.h"
#include "dialog/DialogHost.h"
#include "engine/Label.h"
#include "engine/MemberBinding.h"
#include "engine/Sprite.h"

// The level-won dialog. Opening it is where the win is written into the player data (result,
// stars, the next level opened, the failure count reset); it shows the level, the score, one to
// three stars that pop in one after the other and the goal panel, and leads back to the level
// map to play the level again or the next one.
class SucceedNode : public Dialog {
public:
    static constexpr const char* kFile = "ccbi/succeedNode.ccbi";
    static constexpr const char* kStarEffectFile = "par_ccb/star_in_star.ccbi";
    // When each star pops in, counted from the opening.
    static constexpr float kStarDelays[3] = {0.2f, 0.7f, 1.4f};

    [[nodiscard]] static engine::RefPtr<SucceedNode> create();
    ~SucceedNode() override;

    // The stars a won level earns: 3 without limit or on a boss level; otherwise by how far
    // the fruit-colour goals (task 1 to 6) were exceeded: 3 from 1.8 times, 2 from 1.5 times,
    // 1 when met (the first two compared in single precision); 3 without colour goals.
    [[nodiscard]] static int countStars(const DialogHost::LevelOutcome& outcome);

    void initContent() override;
    // Pops in star `k` (1 to 3).
    void runStarActive(int k);
    // The star burst effect, read with this dialog as owner, or null.
    [[nodiscard]] engine::RefPtr<engine::Node> getWinStarEffect();

    void touchRetryBtn(engine::Ref* sender);
    void touchNextBtn(engine::Ref* sender);

    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;

    [[nodiscard]] int getCurLevel() const { return m_CurLevel; }
    [[nodiscard]] bool getNextWasOpen() const { return m_NextWasOpen; }
    // The stars shown by the last opening.
    [[nodiscard]] int getShownStars() const { return m_ShownStars; }
    [[nodiscard]] engine::Sprite* getStar(int k) const;
    [[nodiscard]] engine::Label* getScoreLabel() const { return n_ScoreLa.get(); }
    [[nodiscard]] engine::Label* getAimLabel(int slot) const;

private:
    SucceedNode();
    // The file's members.
    [[nodiscard]] static const engine::MemberTable<SucceedNode>& members();
    void recordWin();
    void scheduleStars(int stars);
    void fillGoalPanel(const DialogHost::LevelOutcome& outcome);

    int m_CurLevel = 0;
    bool m_NextWasOpen = false;
    engine::RefPtr<engine::Sprite> n_LevelSp;
    engine::RefPtr<engine::Label> n_LevelLa;
    engine::RefPtr<engine::Label> n_ScoreLa;
    std::map<int, engine::RefPtr<engine::Sprite>> s_StarSp;  // keys 1 to 3
    std::map<int, engine::RefPtr<engine::Sprite>> n_AimSp;   // keys 1 to 4
    std::map<int, engine::RefPtr<engine::Label>> n_AimLa;    // keys 1 to 4
    std::map<int, engine::RefPtr<engine::Sprite>> n_GouSp;   // keys 1 to 4: the ticks
    int m_ShownStars = 0;
};
