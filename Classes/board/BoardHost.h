#pragma once

#include <vector>

#include "data/GameDefine.h"

namespace engine {
class Node;
}

class ToolButton;

// Everything the board asks of and tells the scene that holds it: the level's account (goal
// slots and their counting, score, gems, boss hits, moves and seconds), the questions the
// board's cycle asks before it goes on (is the level over, is a dialog in the way), the hint
// and banner requests, the head-up display nodes that goal pieces and bonus stars fly to, and
// the booster buttons. The play layer implements it; the board is given it when it is created
// and reaches the scene no other way. The host outlives its board (the board is its child).
//
// Names are the play layer's own operations, so that a reader finds the same call on both
// sides. Plain virtual calls: nothing here allocates.
class BoardHost {
public:
    // One goal slot as the board needs it: what counts for it and how many are wanted.
    struct Goal {
        int taskType = TASK_NONE;
        int subType = 0;
        int taskCount = 0;
    };

    // ---- the level
    // The MapTypes of the level's fruit colours, in the order the level drops them.
    [[nodiscard]] virtual const std::vector<int>& getLevelFruits() const = 0;
    // Goal slot 1 to 4 (an empty slot has TASK_NONE).
    [[nodiscard]] virtual Goal getGoal(int slot) const = 0;
    // The first goal slot 1 to 4 with this kind and sub-kind; 0 when none.
    [[nodiscard]] virtual int isTarget(int task, int subType) const = 0;
    [[nodiscard]] virtual bool isBossLevel() const = 0;
    [[nodiscard]] virtual bool getIsBossDead() const = 0;
    [[nodiscard]] virtual int getLeftSteps() const = 0;

    // ---- questions of the board's cycle
    // The verdict is taken: no touch starts a swap or arms a booster any more.
    [[nodiscard]] virtual bool getIsGameOver() const = 0;
    [[nodiscard]] virtual bool getIsSuperTime() const = 0;
    // A result dialog, the no-possible-move banner or the settings dialog is in the way: the
    // cycle waits.
    [[nodiscard]] virtual bool isBoardHeld() const = 0;

    // ---- the account
    // The cycle came to rest: take the verdict.
    virtual void judgeOhter() = 0;  // sic: the name the play scene's callers use
    virtual void subTime(float dt) = 0;
    virtual void subMove() = 0;
    virtual void resetHudInfoAfterRemove(int task, int count, int subType) = 0;
    virtual void addCoinNum(int count) = 0;
    virtual void subBossLife(int damage) = 0;
    virtual void resetScoreInfoAfterHitBoss(int value) = 0;

    // ---- banners and veils
    virtual void addGreatHint() = 0;
    virtual void addNoPossibleHint() = 0;
    virtual void setIsNoPossibleShow(bool shown) = 0;
    virtual void addToolMask() = 0;
    virtual void removeToolMask() = 0;
    // The board's opening has ended: the mascot, on a level that has one, waves once.
    virtual void playMascotWave() = 0;

    // ---- nodes of the display
    // Where flights end: the gem counter (blank pieces), the boss (every goal piece of a boss
    // level), goal slot 1 to 4's picture, the moves counter (where bonus stars start). Null
    // when the display has none.
    [[nodiscard]] virtual engine::Node* getCoinNode() const = 0;
    [[nodiscard]] virtual engine::Node* getBossNode() const = 0;
    [[nodiscard]] virtual engine::Node* getGoalNode(int slot) const = 0;
    [[nodiscard]] virtual engine::Node* getMoveNode() const = 0;
    // The node over the board that holds what flies above the display (bonus stars) and the
    // tutorial layer.
    [[nodiscard]] virtual engine::Node* getOverlayNode() = 0;
    // The booster button of a type, or null.
    [[nodiscard]] virtual ToolButton* getHudToolNode(ToolType toolType) const = 0;

protected:
    ~BoardHost() = default;
};
