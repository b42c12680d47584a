// Special overlays: placing them, what each clears when it fires, and their line effects.
#include "board/GameLogicLayer.h"

#include "board/ToolSp.h"
#include "engine/Actions.h"
#include "shell/GameRandom.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Line effects of fired overlays.
constexpr float kLineEffectSeconds = 0.5f;
constexpr float kRowEffectX = 409.5f;
constexpr float kColumnEffectY = 455.0f;

}  // namespace

// A cell holds one live overlay. If there is one already it is returned as it is and the requested
// mode is ignored; null comes back only when creation fails.
ToolSp* GameLogicLayer::addToolItem(int row, int col, int mode) {
    if (ToolSp* existing = getToolSpByRowCol(row, col)) return existing;
    RefPtr<ToolSp> overlay = ToolSp::createToolSp(row, col, mode);
    if (!overlay) return nullptr;
    m_boardNode->addChild(overlay, kOverlayZ);
    // The flash is a child of the board node, not of the overlay, so that it can have its own z
    // order.
    if (overlay->getFlash()) m_boardNode->addChild(RefPtr<engine::Node>(overlay->getFlash()), kFlashZ);
    m_overlays.push_back(overlay);
    return overlay.get();
}

// Overlays that have fired are skipped, so a new one can be placed on the cell before
// removeElement takes the old one away.
ToolSp* GameLogicLayer::getToolSpByRowCol(int row, int col) const {
    for (const RefPtr<ToolSp>& overlay : m_overlays) {
        if (overlay->getRow() == row && overlay->getCol() == col && !overlay->getIsNeedRemove()) {
            return overlay.get();
        }
    }
    return nullptr;
}

// Fires an overlay by marking the pieces in its reach. It and markSwapRemove call each other, so
// an overlay lying under a marked piece goes off too and chains run to their end within one call.
void GameLogicLayer::markSwapRemoveByTool(ToolSp* overlay) {
    if (!overlay || overlay->getToolMode() == COMBO_NONE || overlay->getIsNeedRemove()) return;
    // Set before marking, because the marking also reaches the overlay's own cell and would fire
    // it again from there. removeElement later collects fired overlays by this flag.
    overlay->setIsNeedRemove(true);
    const int row = overlay->getRow();
    const int col = overlay->getCol();
    auto markRow = [&] {
        for (int c = 0; c < kCols; ++c) markSwapRemove(pieceAt(row, c), true);
    };
    auto markColumn = [&] {
        for (int r = 0; r < kRows; ++r) markSwapRemove(pieceAt(r, col), true);
    };
    switch (overlay->getToolMode()) {
        case COMBO_H:
            markRow();
            break;
        case COMBO_V:
            markColumn();
            break;
        case COMBO_HV:
            markColumn();
            markRow();
            break;
        case COMBO_COLOR: {
            ItemSp* under = pieceAt(row, col);
            // The colour is taken from the piece beneath. Over a hole or another class of piece
            // the overlay is used up without marking anything.
            if (!under || under->getItemType() != ItemSp::kItemClassSwap) break;
            const int mapType = under->getMapType();
            for (int index = 0; index < kCellCount; ++index) {
                ItemSp* piece = m_board[static_cast<std::size_t>(index)];
                if (piece && piece->getMapType() == mapType) markSwapRemove(piece, true);
            }
            break;
        }
        default:
            break;
    }
}

void GameLogicLayer::addLineEffect(const char* file, Vec2 position) {
    RefPtr<engine::Node> effect = getCcbiNode(file);
    if (!effect) return;
    effect->setPosition(position);
    m_boardNode->addChild(effect, kEffectZ);
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(kLineEffectSeconds),
                                               engine::RemoveSelf::create()));
}

void GameLogicLayer::explodeSpecialH(int row, int col) {
    // The centre line of the row: row 2 gives 2.5 cell sizes. The x is fixed, since the effect
    // spans the row whatever the column.
    addLineEffect("par_ccb/special_light_h.ccbi", {kRowEffectX, (static_cast<float>(row) + 0.5f) * kCellSize});
}

void GameLogicLayer::explodeSpecialV(int row, int col) {
    addLineEffect("par_ccb/special_light_s.ccbi", {(static_cast<float>(col) + 0.5f) * kCellSize, kColumnEffectY});
}

void GameLogicLayer::explodeSpecialHV(int row, int col) {
    addLineEffect("par_ccb/special_light_X.ccbi", ItemSp::cellCentre(row, col));
}

// Picks row or column at random. A cell that already has a live overlay keeps it, because
// addToolItem does not replace one.
void GameLogicLayer::addCandyMark(ItemSp* piece) {
    if (!piece) return;
    const int mode = (GameRandom::next() % 2 == 1) ? COMBO_V : COMBO_H;
    addToolItem(piece->getRow(), piece->getCol(), mode);
}

// Fires only the overlay at the front of the list, the one placed earliest; the others need
// further calls or a chain that reaches them. Returns false when there was none.
bool GameLogicLayer::removeLeftTool() {
    if (m_overlays.empty()) return false;
    markSwapRemoveByTool(m_overlays.front().get());
    // Lets update scan again; that scan ends in removeElement, which removes what was just marked.
    m_superStarRunning = false;
    return true;
}
