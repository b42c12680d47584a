#pragma once

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

// The fall of a piece along the cells gravity recorded for it: after `delay`, straight to the
// centre of each cell in turn, each stretch taking its share of `fallTime` by the height it
// covers (a diagonal step counts only its one row), ending exactly at the last cell; then the
// piece plays its fall timeline. One action per falling piece.
class DropMove : public engine::ActionInterval {
public:
    // `start` is where the piece stands when the fall begins; `points` the cell centres.
    static engine::RefPtr<DropMove> create(float delay, float fallTime, engine::Vec2 start,
                                           std::vector<engine::Vec2> points);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    [[nodiscard]] engine::RefPtr<engine::Action> clone() const override;

private:
    DropMove(float delay, float fallTime, engine::Vec2 start, std::vector<engine::Vec2> points);

    float m_delay;
    float m_fallTime;
    engine::Vec2 m_start;
    std::vector<engine::Vec2> m_points;
    std::vector<float> m_ends;  // seconds from the start of the action at which each stretch ends
    bool m_landed = false;
};
