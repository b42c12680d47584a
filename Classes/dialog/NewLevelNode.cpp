/*
 * Fills and runs the dialog that starts a level. The binding methods put the layout's nodes into
 * the members; then appear(level) stores the level in m_Level and refills the caption, goals,
 * stars and timed note, the last three by looking m_Level up in DataHandle. The same object serves
 * one level after another, so what one level showed has to be set again for the next. The play
 * button leads through the current DialogHost to the level or, without a life, to the lives shop.
 */
#include "dialog/NewLevelNode.h"

#include <algorithm>
#include <string>

#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "dialog/DialogHost.h"
#include "engine/MemberBinding.h"
#include "shell/GoalPanel.h"
#include "shell/LevelAccount.h"

using engine::RefPtr;

RefPtr<NewLevelNode> NewLevelNode::create() { return RefPtr<NewLevelNode>(new NewLevelNode()); }

NewLevelNode::NewLevelNode() {
    m_CcbiFile = kFile;
    // There is nothing to show at this point: m_Level is 0 until appear(level) brings a level.
    m_AppearOnSetup = false;
    // Each slot has its key from the start, holding null, so a node that the layout lacks is a
    // null entry and the code that walks these maps tests for it.
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        m_AimSps[slot] = nullptr;
        m_AimLas[slot] = nullptr;
    }
    for (int star = 1; star <= 3; ++star) m_StarSps[star] = nullptr;
}

// Buttons are matched by the text of their name, so a name changed in the layout must change here
// too. Another target or an unknown name gets an empty callback.
engine::MenuItem::Callback NewLevelNode::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    if (name == "touchPlayBtn") return [this](engine::Ref* sender) { touchPlayBtn(sender); };
    if (name == "touchInviteBtn") return [this](engine::Ref* sender) { InviteFriend(sender); };
    if (name == "touchCloseBtn") return [this](engine::Ref* sender) { close(sender); };
    return {};
}

const engine::MemberTable<NewLevelNode>& NewLevelNode::members() {
    using engine::MemberNeed;
    static constexpr engine::MemberRow<NewLevelNode> kRows[] = {
        engine::member<&NewLevelNode::n_LevelLa>("n_LevelLa"),
        engine::member<&NewLevelNode::n_LevelSp>("n_LevelSp"),
        engine::member<&NewLevelNode::m_BestScoreLa>("m_BestScoreLa"),
        engine::member<&NewLevelNode::n_TimedSp>("n_TimedSp", MemberNeed::Optional),
        engine::member<&NewLevelNode::n_TimedLa>("n_TimedLa", MemberNeed::Optional),
        engine::numbered<&NewLevelNode::m_AimSps>("n_AimSp", LevelAccount::kSlots),
        engine::numbered<&NewLevelNode::m_AimLas>("n_AimLa", LevelAccount::kSlots),
        engine::numbered<&NewLevelNode::m_StarSps>("s_StarSp", 3),
    };
    static constexpr engine::MemberTable<NewLevelNode> kTable{kFile, kRows};
    return kTable;
}

bool NewLevelNode::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    return target == this && members().bind(*this, name, node);
}

engine::Sprite* NewLevelNode::getAimSp(int slot) const { return engine::numberedNode(m_AimSps, slot); }
engine::Label* NewLevelNode::getAimLa(int slot) const { return engine::numberedNode(m_AimLas, slot); }
engine::Sprite* NewLevelNode::getStarSp(int star) const { return engine::numberedNode(m_StarSps, star); }

// When baseappear() refuses, m_Level and the nodes keep the previous level. Otherwise m_Level must
// be set before the show methods, which read it, and the number must be written before the caption
// is centred around it.
void NewLevelNode::appear(int level) {
    if (!baseappear()) return;
    m_Level = level;
    if (n_LevelLa) n_LevelLa->setString(std::to_string(level));
    centreLevelCaption(n_LevelSp.get(), n_LevelLa.get());
    showGoals();
    showStars();
    if (m_BestScoreLa) m_BestScoreLa->setVisible(false);
    showTimedNote();
}

// After appear(12) this opens level 12 again; before any level m_Level is 0, so level 1 is opened.
void NewLevelNode::appear() { appear(m_Level > 0 ? m_Level : 1); }

// A layout of 1 to 4 goals starts from the fixed points every time: the dialog is reused, and
// laying out from where the previous level left the pictures would drift. Other counts leave
// the pictures where they are.
void NewLevelNode::showGoals() {
    const LevelInfo& info = DataHandle::getInstance()->getLevelInfo(m_Level);
    // With 3 goals all four pictures go back to their fixed points, unused ones included; with 0
    // or 5 goals none is moved.
    const bool laidOut = !info.targets.empty() && info.targets.size() <= kGoalPoints.size();
    std::map<int, engine::Sprite*> pictures;
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        engine::Sprite* picture = getAimSp(slot);
        if (picture && laidOut) picture->setPosition(kGoalPoints[slot - 1]);
        pictures[slot] = picture;
    }
    func::initAimRectSpInfo(info, pictures);
    // Bounds the index into targets: 2 goals fill labels 1 and 2 from targets[0] and targets[1],
    // and 5 goals would fill only the four slots there are.
    const int goals = static_cast<int>(std::min<std::size_t>(info.targets.size(), LevelAccount::kSlots));
    for (int slot = 1; slot <= goals; ++slot) {
        if (engine::Label* label = getAimLa(slot)) label->setString(std::to_string(info.targets[slot - 1].taskCount));
    }
    func::initAimRectPosInfo(info, pictures);
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        // A boss level hides the amounts, and the next ordinary level must show them again, so
        // visibility is set both ways.
        if (engine::Label* label = getAimLa(slot)) label->setVisible(info.bossType == 0);
    }
}

void NewLevelNode::showStars() {
    // A result of 2 shows stars 1 and 2 and hides star 3; a result of 0 hides all three, including
    // those left from the previous level.
    const int stars = std::min(DataHandle::getInstance()->getLevelData(m_Level).result, 3);
    for (auto& [index, star] : m_StarSps) {
        if (star) star->setVisible(index <= stars);
    }
}

void NewLevelNode::showTimedNote() {
    const LevelInfo& info = DataHandle::getInstance()->getLevelInfo(m_Level);
    const bool timed = info.type == LevelAccount::kTimeLimit;
    if (n_TimedSp) n_TimedSp->setVisible(timed);
    if (!n_TimedLa) return;
    // On other levels the label is only hidden; its old text stays until the next timed level
    // overwrites it.
    n_TimedLa->setVisible(timed);
    if (timed) n_TimedLa->setString("Timed level: " + std::to_string(info.stepLimit) + " seconds");
}

// No life is taken here: the level takes one when it is lost or left.
void NewLevelNode::touchPlayBtn(engine::Ref* sender) {
    MusicHandle::playTouchBtnEffect();
    DialogHost* host = DialogHost::current();
    if (host) host->pressButton(dynamic_cast<engine::Node*>(sender));
    // A level that cannot be played is refused before anything is spent or granted; the
    // dialog stays.
    if (host && !host->canPlayLevel(m_Level)) return;
    DataHandle* data = DataHandle::getInstance();
    if (data->getStoreInfo(ENERGY_NUM) > 0) {
        // The level is recorded before the dialog closes because playCurrentLevel() takes no
        // argument and is called later, from the closing callback.
        data->setLevelInd(m_Level);
        data->unlockToolToUse();
        disappearToHost([](DialogHost& host) { host.playCurrentLevel(); });
        return;
    }
    disappearToHost([](DialogHost& host) { host.addEnergyNode(); });
}
