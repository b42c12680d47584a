#pragma once

#include <functional>
#include <map>

#include "shell/AimInfo.h"

namespace engine {
class Node;
}
class Dialog;

// What the dialogs ask of the scene layer that is live (the level map or the play layer):
// the dialogs sit below the scenes in the game's folder order and reach them only through
// this port. The most recently made host is current until it is destroyed.
class DialogHost {
public:
    // The level just played, as the result dialogs show it. The slots belong to the host and
    // live as long as it does.
    struct LevelOutcome {
        int level = 0;
        int levelType = 0;  // 1 no limit, 2 time limit, 3 move limit
        int score = 0;
        int bossType = 0;   // 0: not a boss level
        std::map<int, AimInfo*> slots;
    };

    // The live scene's host, or null (title, loading, between scenes).
    [[nodiscard]] static DialogHost* current();

    // Shows the player's gems again after a purchase.
    virtual void showGemsCount() {}
    // Opens the gem shop (the map; others ignore it).
    virtual void addGemsNode() {}
    // Leaves the level: one life spent, back to the map (the play layer; others ignore it).
    virtual void returnPrePageOpt() {}
    // Opens the lives shop (the map; others ignore it).
    virtual void addEnergyNode() {}
    // Replaces the running scene with the play scene of the current level (the map; others
    // ignore it).
    virtual void playCurrentLevel() {}
    // False, with one log line naming the file, when `level`'s map cannot be played (the map
    // asks; others say true).
    [[nodiscard]] virtual bool canPlayLevel(int level) { return true; }
    // Shows the new-message mark again after the inbox changed (the map; others ignore it).
    virtual void setNewMsgHint() {}

    // ---- the play layer's part for the result dialogs and the out-of-moves offer; other
    // hosts answer with an empty outcome and do nothing
    [[nodiscard]] virtual LevelOutcome getLevelOutcome() const { return {}; }
    // Plays the layer's closing timeline, then calls `callback` (may be empty).
    virtual void disappear(std::function<void()> callback) {
        if (callback) callback();
    }
    // Closes the layer and shows the level map.
    virtual void homeOpt() {}
    // Opens the level-lost dialog.
    virtual void addFailedNode() {}
    // Replaces the play scene by a new level map that offers `level` again (call it once the
    // layer has closed).
    virtual void retryOnLevelMap(int level) {}
    // The same, the map leading on to the next level (`nextWasOpen`: it was open before this
    // win).
    virtual void nextOnLevelMap(bool nextWasOpen) {}
    // The gem shop once made, or null.
    [[nodiscard]] virtual Dialog* getGemShop() const { return nullptr; }
    // The buttons' press animation, then `then`; a second press while one runs is dropped,
    // `then` included. The default only calls `then`.
    virtual void shakeButton(engine::Node* button, std::function<void()> then) {
        if (then) then();
    }
    // The buttons' press animation on `button`, untagged, with nothing after it (the map; the
    // default does nothing).
    virtual void pressButton(engine::Node* button) {}
    // The out-of-moves offer was bought and has gone: play resumes with the extra moves or
    // seconds.
    virtual void resumeWithExtraMoves(int moves, float seconds) {}
    // The out-of-moves offer was ended and has gone: it leaves the host, the lost dialog opens.
    virtual void endAfterNoMoreMoves() {}

protected:
    DialogHost();
    virtual ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;
};
