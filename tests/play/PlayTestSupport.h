#pragma once

#include "board/GameLogicLayer.h"
#include "scene/GamePlayScene.h"
#include "shell/ShellTestSupport.h"

namespace playtest {

// A level's play scene started the way `fruit --level N` starts it, on the headless backend
// with a fresh store, its board's opening played out.
class PlayTest : public shelltest::ShellTest {
protected:
    void startLevel(int level) {
        start(level);
        play("until scene GamePlayLayer\nwait 1\nuntil rest");
        ASSERT_NE(GamePlayLayer::getInstance(), nullptr);
    }
    static GamePlayLayer& layer() { return *GamePlayLayer::getInstance(); }
    // Nodes the layer shows at the banners' and dialogs' z-order (the settings dialog is one).
    static int nodesAtDialogZ() {
        int count = 0;
        for (const auto& child : layer().children())
            count += child->zOrder() == GamePlayLayer::kDialogZ;
        return count;
    }
};

}  // namespace playtest
