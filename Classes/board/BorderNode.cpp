/*
 * Copies the map layer into a flat array of tile ids, derives the row limits and column tops from
 * it, then tries to build a border piece for each cell from the same array. The array must be
 * filled first, since withinMap() and Border::create() both read it. The effects of all pieces
 * hang under one separate node, which setEffectVisible() shows or hides as a whole.
 */
#include "board/BorderNode.h"

#include "board/Border.h"
#include "engine/Actions.h"
#include "engine/TileLayer.h"

using engine::RefPtr;

RefPtr<BorderNode> BorderNode::create(const engine::TileLayer* layer) {
    RefPtr<BorderNode> node(new BorderNode());
    node->init(layer);
    return node;
}

void BorderNode::init(const engine::TileLayer* layer) {
    setAnchorPoint({0, 0});
    setContentSize({ItemSp::kCols * ItemSp::kCellSize, ItemSp::kRows * ItemSp::kCellSize});
    for (int row = 0; row < ItemSp::kRows; ++row) {
        for (int col = 0; col < ItemSp::kCols; ++col) {
            const int y = ItemSp::kRows - 1 - row;  // the map's top row is the board's row 8
            m_outline[ItemSp::cellIndex(row, col)] = layer ? static_cast<int>(layer->gidAt(col, y)) : 0;
        }
    }
    m_columnTop.fill(-1);
    bool any = false;
    for (int row = 0; row < ItemSp::kRows; ++row) {
        for (int col = 0; col < ItemSp::kCols; ++col) {
            if (!withinMap(row, col)) continue;
            // Rows are visited upwards, so the last write to a column is its highest row; gaps
            // lower down do not matter.
            m_columnTop[col] = row;
            if (!any || row > m_maxRow) m_maxRow = row;
            if (!any || row < m_minRow) m_minRow = row;
            any = true;
        }
    }
    RefPtr<engine::Node> effects = engine::Node::create();
    effects->setVisible(false);
    // The plain pointer relies on the node remaining a child of this one.
    m_effectLayer = effects.get();
    addChild(effects, kEffectZ);
    for (int index = 0; index < ItemSp::kCellCount; ++index) {
        RefPtr<Border> border = Border::create(index / ItemSp::kCols, index % ItemSp::kCols, m_outline.data());
        if (!border) continue;
        for (const RefPtr<engine::Node>& effect : border->getEffects()) m_effectLayer->addChild(effect);
        addChild(border);
    }
}

bool BorderNode::withinMap(int row, int col) const {
    return ItemSp::isOnBoard(row, col) && m_outline[ItemSp::cellIndex(row, col)] != 0;
}

int BorderNode::getColumnTopRow(int col) const {
    return (col >= 0 && col < ItemSp::kCols) ? m_columnTop[col] : -1;
}

void BorderNode::setEffectVisible(bool visible) {
    // A repeated call with the same value must stop here, or a second endless pulse would be
    // started on each effect.
    if (visible == m_effectVisible) return;
    m_effectVisible = visible;
    m_effectLayer->setVisible(visible);
    // The sparkle pulses only while it shows, so a hidden outline costs no frame time.
    for (const RefPtr<engine::Node>& effect : m_effectLayer->children()) {
        if (visible) {
            effect->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeTo::create(kPulseSeconds, 255), engine::FadeTo::create(kPulseSeconds, 90))));
        } else {
            effect->stopAllActions();
        }
    }
}
