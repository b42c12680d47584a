#pragma once

// A booster button of the play scene's tray as the board sees it: shown armed while its
// booster waits for a cell, and refreshed when a unit of it has been spent.
class ToolButton {
public:
    virtual ~ToolButton() = default;
    virtual void setSelected(bool selected) = 0;
    virtual void resetHudToolState() = 0;
};
