/*
 * Shows a won level's result and records the win. initContent() does the work in a fixed order: it
 * takes the outcome from the host, unlocks the next level, counts and stores the stars, then
 * schedules their animation and fills the goal panel. The stars appear one by one through delayed
 * calls to runStarActive(). Retry and next close the dialog and pass the host the values kept in
 * m_CurLevel and m_NextWasOpen.
 */
#include "dialog/SucceedNode.h"

#include <string>

#include "data/DataHandle.h"
#include "data/GameDefine.h"
#include "data/MusicHandle.h"
#include "engine/FadeTo.h"
#include "engine/MemberBinding.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "shell/EffectFiles.h"
#include "shell/GoalPanel.h"
#include "shell/LevelAccount.h"

using engine::RefPtr;

namespace {

// A star grows for 0.3 s and then wobbles in five steps of 0.1 s, 0.8 s in all.
constexpr float kPopSeconds = 0.3f;
constexpr float kWobbleSeconds = 0.1f;

}  // namespace

RefPtr<SucceedNode> SucceedNode::create() { return RefPtr<SucceedNode>(new SucceedNode()); }

SucceedNode::SucceedNode() {
    m_CcbiFile = kFile;
    // The keys are made here with null nodes, so indexing these maps with a valid slot later finds
    // an entry even where the layout has no such node.
    for (int k = 1; k <= 3; ++k) s_StarSp[k] = nullptr;
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        n_AimSp[slot] = nullptr;
        n_AimLa[slot] = nullptr;
        n_GouSp[slot] = nullptr;
    }
}

SucceedNode::~SucceedNode() = default;

engine::MenuItem::Callback SucceedNode::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    if (name == "touchRetryBtn") return [this](engine::Ref* sender) { touchRetryBtn(sender); };
    if (name == "touchNextBtn") return [this](engine::Ref* sender) { touchNextBtn(sender); };
    if (name == "touchInviteBtn") return [this](engine::Ref* sender) { InviteFriend(sender); };
    return {};
}

const engine::MemberTable<SucceedNode>& SucceedNode::members() {
    static constexpr engine::MemberRow<SucceedNode> kRows[] = {
        engine::member<&SucceedNode::n_LevelSp>("n_LevelSp"),
        engine::member<&SucceedNode::n_LevelLa>("n_LevelLa"),
        engine::member<&SucceedNode::n_ScoreLa>("n_ScoreLa"),
        engine::numbered<&SucceedNode::s_StarSp>("s_StarSp", 3),
        engine::numbered<&SucceedNode::n_AimSp>("n_AimSp", LevelAccount::kSlots),
        engine::numbered<&SucceedNode::n_AimLa>("n_AimLa", LevelAccount::kSlots),
        engine::numbered<&SucceedNode::n_GouSp>("n_GouSp", LevelAccount::kSlots),
    };
    static constexpr engine::MemberTable<SucceedNode> kTable{kFile, kRows};
    return kTable;
}

bool SucceedNode::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    return target == this && members().bind(*this, name, node);
}

// Adds up the colour goals only; empty slots and other kinds of task are skipped. Two colour goals
// at 12 of 10 and 8 of 10 give counted 20 and needed 20, since a surplus in one goal is not cut
// off before starsFor() judges the sums.
int SucceedNode::countStars(const DialogHost::LevelOutcome& outcome) {
    int counted = 0;
    int needed = 0;
    for (const auto& [slot, aim] : outcome.slots) {
        if (!aim || !isColourTask(aim->taskType)) continue;
        counted += aim->curCount;
        needed += aim->taskCount;
    }
    return LevelAccount::starsFor(outcome.levelType, outcome.bossType != 0, counted, needed);
}

void SucceedNode::initContent() {
    DialogHost* host = DialogHost::current();
    // Without a host an empty outcome is used, so the rest of the method needs no further check
    // for it.
    const DialogHost::LevelOutcome outcome = host ? host->getLevelOutcome() : DialogHost::LevelOutcome{};
    // Must come before recordWin(), which unlocks the level after m_CurLevel.
    m_CurLevel = DataHandle::getInstance()->getLevelInd();
    recordWin();
    MusicHandle::playSucceedEffect();
    if (n_ScoreLa) n_ScoreLa->setString(std::to_string(outcome.score));
    if (n_LevelLa) n_LevelLa->setString(std::to_string(m_CurLevel));
    centreLevelCaption(n_LevelSp.get(), n_LevelLa.get());
    m_ShownStars = countStars(outcome);
    // The stars are stored before their animation is scheduled, so the result does not depend on
    // the animation being played through.
    DataHandle::getInstance()->setLevelResult(m_CurLevel, m_ShownStars);
    scheduleStars(m_ShownStars);
    fillGoalPanel(outcome);
}

void SucceedNode::recordWin() {
    DataHandle* data = DataHandle::getInstance();
    data->setFailedCount(0);
    data->setLastLevelWin();
    // Read before the unlock below, which would otherwise make the answer true every time. On a
    // first win of level 7 with level 8 still locked this is false; on a replay it is true.
    m_NextWasOpen = data->isLevelUnlock(m_CurLevel + 1);
    data->unlock(m_CurLevel + 1);
}

// All stars start hidden, and only the earned ones get a delayed call: with 2 stars,
// runStarActive(1) and runStarActive(2) run and star 3 stays hidden.
void SucceedNode::scheduleStars(int stars) {
    for (const auto& [k, star] : s_StarSp) {
        if (star) star->setVisible(false);
    }
    // On the dialog node: they stop when it is released with the scene.
    for (int k = 1; k <= stars && k <= 3; ++k) {
        WaitCallBack(kStarDelays[k - 1], [this, k] { runStarActive(k); });
    }
}

void SucceedNode::fillGoalPanel(const DialogHost::LevelOutcome& outcome) {
    func::showResultGoals(DataHandle::getInstance()->getLevelInfo(outcome.level), outcome.slots, n_AimSp, n_AimLa);
    // An ordinary level keeps what showResultGoals() set. On a boss level the amounts and the
    // n_GouSp sprites are hidden afterwards, so this must follow that call.
    if (outcome.bossType == 0) return;
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        if (n_AimLa[slot]) n_AimLa[slot]->setVisible(false);
        if (n_GouSp[slot]) n_GouSp[slot]->setVisible(false);
    }
}

void SucceedNode::runStarActive(int k) {
    MusicHandle::playGetStarEffect();
    engine::Sprite* star = getStar(k);
    // The sound has been played by now: a star missing from the layout loses only its picture.
    if (!star) return;
    star->setVisible(true);
    // The layout's scale has to be read before it is set to 0, as it is where the animation must
    // end. For 0.5 the steps are 0.5, 0.55, 0.5, 0.485, 0.525 and 0.5, while the fade runs
    // alongside the first.
    const float s = star->scaleX();
    star->setScale(0);
    star->setOpacity(0);
    star->runAction(engine::Spawn::create(
        engine::FadeTo::create(kPopSeconds, 255),
        engine::Sequence::create(engine::ScaleTo::create(kPopSeconds, s), engine::ScaleTo::create(kWobbleSeconds, 1.1f * s),
                                 engine::ScaleTo::create(kWobbleSeconds, s),
                                 engine::ScaleTo::create(kWobbleSeconds, 0.97f * s),
                                 engine::ScaleTo::create(kWobbleSeconds, 1.05f * s),
                                 engine::ScaleTo::create(kWobbleSeconds, s))));
    if (RefPtr<engine::Node> burst = getWinStarEffect()) {
        // The burst is a child of the star, so its position is half the star's own size, the
        // centre, and not a point in the dialog. An effect that did not load is left out.
        burst->setPosition(star->contentSize().width * 0.5f, star->contentSize().height * 0.5f);
        star->addChild(burst);
    }
}

RefPtr<engine::Node> SucceedNode::getWinStarEffect() { return EffectFiles::load(kStarEffectFile, this); }

engine::Sprite* SucceedNode::getStar(int k) const { return engine::numberedNode(s_StarSp, k); }

engine::Label* SucceedNode::getAimLabel(int slot) const { return engine::numberedNode(n_AimLa, slot); }

void SucceedNode::touchRetryBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    // The level is copied so that the callback, which runs as the dialog goes, does not read its
    // members; touchNextBtn() does the same.
    const int level = m_CurLevel;
    disappearWithHost([level](DialogHost& host) { host.retryOnLevelMap(level); });
}

void SucceedNode::touchNextBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    // Tells the host whether the next level was already open before this win, as recordWin() found
    // it.
    const bool nextWasOpen = m_NextWasOpen;
    disappearWithHost([nextWasOpen](DialogHost& host) { host.nextOnLevelMap(nextWasOpen); });
}
