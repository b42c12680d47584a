#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

// The fall of a piece along the cells gravity recorded for it: after `delay`, straight to the
// centre of each cell in turn, each stretch taking its share of `fallTime` by the height it
// covers (a diagonal step counts only its one row), ending exactly at the last cell; then the
// piece plays its fall timeline. One action per falling piece.
class DropMove : public engine::ActionInterval {
public:
    // A fall passes at most one cell per row.
    static constexpr std::size_t kMaxPoints = 16;

    // `start` is where the piece stands when the fall begins; `points` the cell centres (the
    // first kMaxPoints of them).
    static engine::RefPtr<DropMove> create(float delay, float fallTime, engine::Vec2 start,
                                           std::span<const engine::Vec2> points);

    // Sets up a new fall on a finished action (one that runs on no node), to run it again.
    void reset(float delay, float fallTime, engine::Vec2 start, std::span<const engine::Vec2> points);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    [[nodiscard]] engine::RefPtr<engine::Action> clone() const override;

private:
    DropMove(float delay, float fallTime, engine::Vec2 start, std::span<const engine::Vec2> points);

    float m_delay;
    float m_fallTime;
    engine::Vec2 m_start;
    // The first m_count entries are used; the rest stay unset.
    float m_pointX[kMaxPoints];
    float m_pointY[kMaxPoints];
    float m_ends[kMaxPoints];  // seconds from the action's start at which each stretch ends
    std::size_t m_count = 0;
    bool m_landed = false;
};
