#pragma once

// What the dialogs ask of the scene layer that is live (the level map or the play layer):
// the dialogs sit below the scenes in the game's folder order and reach them only through
// this port. The most recently made host is current until it is destroyed.
class DialogHost {
public:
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
    // Shows the new-message mark again after the inbox changed (the map; others ignore it).
    virtual void setNewMsgHint() {}

protected:
    DialogHost();
    virtual ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;
};
