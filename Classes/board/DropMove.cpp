/*
 * Turns a list of cell centres into a table of end times, one per stretch, and then places the
 * node by looking up the current time in it. reset() builds the table for new and reused actions
 * alike; update() searches it afresh instead of remembering a stretch between frames.
 * startWithTarget() rearms the landing, which is played once per run.
 */
#include "board/DropMove.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/ItemSp.h"

using engine::RefPtr;
using engine::Vec2;

RefPtr<DropMove> DropMove::create(float delay, float fallTime, Vec2 start, std::span<const Vec2> points) {
    return RefPtr<DropMove>(new DropMove(delay, fallTime, start, points));
}

DropMove::DropMove(float delay, float fallTime, Vec2 start, std::span<const Vec2> points)
    : ActionInterval(delay + fallTime) {
    reset(delay, fallTime, start, points);
}

void DropMove::reset(float delay, float fallTime, Vec2 start, std::span<const Vec2> points) {
    m_delay = delay;
    m_fallTime = fallTime;
    m_start = start;
    m_count = std::min(points.size(), kMaxPoints);
    float distance = 0;
    float height = m_start.y;
    for (std::size_t i = 0; i < m_count; ++i) {
        m_pointX[i] = points[i].x;
        m_pointY[i] = points[i].y;
        distance += std::fabs(height - points[i].y);
        height = points[i].y;
    }
    float at = m_delay;
    height = m_start.y;
    for (std::size_t i = 0; i < m_count; ++i) {
        // Each stretch gets time by its share of the height: a fall from y 400 over 300 to 100
        // with delay 0.1 and fallTime 0.6 ends its stretches at 0.3 and 0.7. A stretch without
        // descent takes no time, and a zero distance skips the division.
        at += distance > 0 ? std::max(0.0f, (height - m_pointY[i]) * m_fallTime / distance) : 0.0f;
        m_ends[i] = at;
        height = m_pointY[i];
    }
    // The last end time, not delay plus fallTime, is the duration, so that t = 1 meets the end of
    // the table.
    setDuration(m_count == 0 ? m_delay : m_ends[m_count - 1]);
}

void DropMove::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    m_landed = false;
}

void DropMove::update(float t) {
    engine::Node* node = target();
    if (!node || m_count == 0) return;
    const Vec2 last{m_pointX[m_count - 1], m_pointY[m_count - 1]};
    if (t >= 1.0f) {
        node->setPosition(last);
        if (!m_landed) {
            m_landed = true;
            if (auto* piece = dynamic_cast<ItemSp*>(node)) piece->playFallMove();
        }
        return;
    }
    const float now = t * duration();
    if (now <= m_delay) return;
    Vec2 from = m_start;
    float begin = m_delay;
    for (std::size_t i = 0; i < m_count; ++i) {
        const Vec2 to{m_pointX[i], m_pointY[i]};
        if (now < m_ends[i]) {
            const float span = m_ends[i] - begin;
            const float f = span > 0 ? (now - begin) / span : 1.0f;
            node->setPosition(from + (to - from) * f);
            return;
        }
        from = to;
        begin = m_ends[i];
    }
    node->setPosition(last);
}

RefPtr<engine::Action> DropMove::clone() const {
    std::array<Vec2, kMaxPoints> points;
    for (std::size_t i = 0; i < m_count; ++i) points[i] = {m_pointX[i], m_pointY[i]};
    return create(m_delay, m_fallTime, m_start, std::span<const Vec2>(points.data(), m_count));
}
