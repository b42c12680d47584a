/*
 * Settles a lost level and shows its result. initContent takes one snapshot of the live host's
 * outcome, books the loss, then fills the labels, the goal panel and the goal marks from that
 * snapshot. The buttons go back to the host through the base's closing calls, so the host acts
 * only after the dialog's content is hidden. Nodes bound by name from the interface file are
 * null-checked before their text or visibility changes.
 */
#include "dialog/FailedNode.h"

#include <string>

#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "engine/MemberBinding.h"
#include "shell/GoalPanel.h"
#include "shell/LevelAccount.h"

using engine::RefPtr;

RefPtr<FailedNode> FailedNode::create() { return RefPtr<FailedNode>(new FailedNode()); }

FailedNode::FailedNode() {
    m_CcbiFile = kFile;
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        n_AimSp[slot] = nullptr;
        n_AimLa[slot] = nullptr;
    }
}

FailedNode::~FailedNode() = default;

engine::MenuItem::Callback FailedNode::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    if (name == "touchInviteBtn") return [this](engine::Ref* sender) { InviteFriend(sender); };
    if (name == "touchRetryBtn") return [this](engine::Ref* sender) { touchRetryBtn(sender); };
    if (name == "touchHomeBtn") return [this](engine::Ref* sender) { touchHomeBtn(sender); };
    return {};
}

const engine::MemberTable<FailedNode>& FailedNode::members() {
    static constexpr engine::MemberRow<FailedNode> kRows[] = {
        engine::member<&FailedNode::n_LevelSp>("n_LevelSp"),
        engine::member<&FailedNode::n_LevelLa>("n_LevelLa"),
        engine::member<&FailedNode::n_ScoreLa>("n_ScoreLa"),
        engine::numbered<&FailedNode::n_AimSp>("n_AimSp", LevelAccount::kSlots),
        engine::numbered<&FailedNode::n_AimLa>("n_AimLa", LevelAccount::kSlots),
    };
    static constexpr engine::MemberTable<FailedNode> kTable{kFile, kRows};
    return kTable;
}

bool FailedNode::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    return target == this && members().bind(*this, name, node);
}

// The base's appear() gets here only when the dialog was really shown, so a dropped request costs
// no life, while each new showing books another loss. Without a host the outcome is empty: the
// labels read 0, but the loss is still recorded.
void FailedNode::initContent() {
    DialogHost* host = DialogHost::current();
    const DialogHost::LevelOutcome outcome = host ? host->getLevelOutcome() : DialogHost::LevelOutcome{};
    m_Level = outcome.level;
    recordLoss();
    addAdEvent(UA_SHOW_ADMOB_I);
    MusicHandle::playFailedEffect();
    if (n_LevelLa) n_LevelLa->setString(std::to_string(outcome.level));
    // Must follow the setString above, because the width of the centred group depends on the
    // number's digits.
    centreLevelCaption(n_LevelSp.get(), n_LevelLa.get());
    if (n_ScoreLa) n_ScoreLa->setString(std::to_string(outcome.score));
    fillGoalPanel(outcome);
    showGoalMarks(outcome);
}

void FailedNode::recordLoss() {
    DataHandle* data = DataHandle::getInstance();
    data->addFailedCount();
    data->spendPlayEnergy();
}

void FailedNode::fillGoalPanel(const DialogHost::LevelOutcome& outcome) {
    func::showResultGoals(DataHandle::getInstance()->getLevelInfo(outcome.level), outcome.slots, n_AimSp, n_AimLa);
}

void FailedNode::showGoalMarks(const DialogHost::LevelOutcome& outcome) {
    const bool boss = outcome.bossType != 0;
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        engine::Sprite* picture = n_AimSp[slot].get();
        auto aim = outcome.slots.find(slot);
        // A slot that is absent or holds null counts as missed. With slot 1 done and slot 2 not,
        // slot 1 shows its reached mark and slot 2 its missed mark; on a boss level both marks and
        // the goal labels are hidden.
        const bool done = aim != outcome.slots.end() && aim->second && aim->second->isDone;
        if (picture) {
            if (engine::Node* reached = picture->childByTag(kReachedMarkTag)) reached->setVisible(!boss && done);
            if (engine::Node* missed = picture->childByTag(kMissedMarkTag)) missed->setVisible(!boss && !done);
        }
        if (boss && n_AimLa[slot]) n_AimLa[slot]->setVisible(false);
    }
}

engine::Sprite* FailedNode::getAimSprite(int slot) const { return engine::numberedNode(n_AimSp, slot); }

void FailedNode::touchRetryBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    // Copied so that the callback, which runs after both closing timelines, does not depend on
    // this dialog.
    const int level = m_Level;
    disappearWithHost([level](DialogHost& host) { host.retryOnLevelMap(level); });
}

void FailedNode::touchHomeBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    disappearToHost([](DialogHost& host) { host.homeOpt(); });
}
