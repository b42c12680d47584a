#pragma once

#include <array>

#include "engine/Node.h"

namespace engine {
class TileLayer;
}

// The outline of the board shape, built from the level map's "Border" layer: one Border piece
// per cell and a highlight effect (shown while a booster is armed and during super star time).
// It also answers which cells are inside the shape.
class BorderNode : public engine::Node {
public:
    static constexpr int kEffectZ = 88;
    static constexpr float kPulseSeconds = 0.5f;

    // `layer` may be null (a map without the layer): every cell is then outside the shape.
    static engine::RefPtr<BorderNode> create(const engine::TileLayer* layer);

    // Row 0 to 8, column 0 to 7, and a non-zero tile there.
    [[nodiscard]] bool withinMap(int row, int col) const;
    // The highest and lowest row inside the shape over all columns; 0 and 9 for an empty shape.
    [[nodiscard]] int getMaxRow() const { return m_maxRow; }
    [[nodiscard]] int getMinRow() const { return m_minRow; }
    // The highest row inside the shape in a column; -1 for a column without cells.
    [[nodiscard]] int getColumnTopRow(int col) const;

    void setEffectVisible(bool visible);
    [[nodiscard]] bool isEffectVisible() const { return m_effectVisible; }

    // The tile ids as read, index row * 8 + column (row 0 at the bottom).
    [[nodiscard]] const std::array<int, 72>& outlineMap() const { return m_outline; }

protected:
    BorderNode() = default;

private:
    void init(const engine::TileLayer* layer);

    std::array<int, 72> m_outline{};
    std::array<int, 8> m_columnTop{};
    int m_maxRow = 0;
    int m_minRow = 9;
    bool m_effectVisible = false;
    engine::Node* m_effectLayer = nullptr;  // child at kEffectZ holding every cell's effect
};
