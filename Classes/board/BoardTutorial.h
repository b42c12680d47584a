#pragma once

#include <functional>

#include "board/ItemSp.h"
#include "engine/Node.h"

class GameLogicLayer;

// What the board asks of the first-play tutorial while it is shown: which cells it lights and
// which swap it allows. The tutorial layer implements it; the board holds a plain pointer to
// it from its creation until the tutorial clears it (GameLogicLayer::clearTutorialLayer).
class BoardTutorial {
public:
    virtual ~BoardTutorial() = default;

    // True when the tutorial lets a drag reach this cell.
    [[nodiscard]] virtual bool isHighLightNode(int row, int col) = 0;
    // True when the tutorial allows exchanging these two cells (selected piece's first).
    [[nodiscard]] virtual bool isHelpOptOk(CellPos first, CellPos second) = 0;
    // The allowed swap was made: the tutorial goes on to its next step.
    virtual void nextHelpOpt() = 0;

    // Makes the tutorial layer of the current level when it is due (null otherwise). The
    // node must also be a BoardTutorial. Installed by the tutorial's code; none by default.
    using Factory = std::function<engine::RefPtr<engine::Node>()>;
    static void setFactory(Factory factory);
    [[nodiscard]] static const Factory& factory();
};
