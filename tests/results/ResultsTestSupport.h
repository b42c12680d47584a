#pragma once

#include <cmath>
#include <string>

#include "board/GameLogicLayer.h"
#include "dialog/FailedNode.h"
#include "dialog/NoMoreNode.h"
#include "dialog/SucceedNode.h"
#include "scene/GamePlayScene.h"
#include "shell/ShellTestSupport.h"

namespace resultstest {

// A level of the real catalogue played through the script driver on the headless backend,
// with a fresh store. The play layer's account is moved on through the operations the board
// itself calls (goal units credited, moves counted), so a test reaches a verdict at once.
class ResultsTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        GamePlayLayer::resetAdmobPacing();
    }

    void startLevel(int level) {
        start(level);
        play("until scene GamePlayLayer");
        // Before the board's opening ends: the level's first-play tutorial is taken as done.
        DataHandle::getInstance()->setNewComerHelp();
        play("until rest");
    }
    [[nodiscard]] static GamePlayLayer* layer() { return GamePlayLayer::getInstance(); }

    // Credits every goal `times` its amount (rounded up), as flying pieces would.
    static void creditGoals(double times) {
        for (int slot = 1; slot <= 4; ++slot) {
            const AimInfo* aim = layer()->getAimInfo(slot);
            if (aim->taskType == 0) continue;
            const int units = static_cast<int>(std::ceil(aim->taskCount * times));
            layer()->resetHudInfoAfterRemove(aim->taskType, units, aim->subType);
        }
    }
    static void spendMoves(int count) {
        for (int i = 0; i < count; ++i) layer()->subMove();
    }
    static void spendAllMoves() { spendMoves(layer()->getLeftSteps()); }

    // The goals met `times` over with the last move: the won dialog, without super star time.
    void winOnLastMove(double times = 1.0) {
        creditGoals(times);
        spendAllMoves();
        play("until dialog SucceedNode 10\nuntil rest");
    }
    // Every move spent without the goals: the out-of-moves offer.
    void runOutOfMoves() {
        spendAllMoves();
        play("until dialog NoMoreNode 10\nuntil rest");
    }
    // Out of moves, the offer declined: the lost dialog.
    void loseLevel() {
        runOutOfMoves();
        play("tap touchEndGameBtn\nuntil dialog FailedNode\nuntil rest");
    }

    [[nodiscard]] std::string storeKey(const std::string& key) const {
        const rapidjson::Document s = state();
        const auto& keys = s["store"]["keys"];
        return keys.HasMember(key.c_str()) ? keys[key.c_str()].GetString() : "";
    }
};

}  // namespace resultstest
