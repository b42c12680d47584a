#include "board/DropMove.h"

#include <algorithm>
#include <cmath>

#include "board/ItemSp.h"

using engine::RefPtr;
using engine::Vec2;

RefPtr<DropMove> DropMove::create(float delay, float fallTime, Vec2 start, std::span<const Vec2> points) {
    return RefPtr<DropMove>(new DropMove(delay, fallTime, start, points));
}

DropMove::DropMove(float delay, float fallTime, Vec2 start, std::span<const Vec2> points)
    : ActionInterval(delay + fallTime), m_delay(delay), m_fallTime(fallTime), m_start(start),
      m_count(std::min(points.size(), kMaxPoints)) {
    float distance = 0;
    float height = m_start.y;
    for (std::size_t i = 0; i < m_count; ++i) {
        m_points[i] = points[i];
        distance += std::fabs(height - points[i].y);
        height = points[i].y;
    }
    float at = m_delay;
    height = m_start.y;
    for (std::size_t i = 0; i < m_count; ++i) {
        at += distance > 0 ? std::max(0.0f, (height - m_points[i].y) * m_fallTime / distance) : 0.0f;
        m_ends[i] = at;
        height = m_points[i].y;
    }
    setDuration(m_count == 0 ? m_delay : m_ends[m_count - 1]);
}

void DropMove::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    m_landed = false;
}

void DropMove::update(float t) {
    engine::Node* node = target();
    if (!node || m_count == 0) return;
    if (t >= 1.0f) {
        node->setPosition(m_points[m_count - 1]);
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
        if (now < m_ends[i]) {
            const float span = m_ends[i] - begin;
            const float f = span > 0 ? (now - begin) / span : 1.0f;
            node->setPosition(from + (m_points[i] - from) * f);
            return;
        }
        from = m_points[i];
        begin = m_ends[i];
    }
    node->setPosition(m_points[m_count - 1]);
}

RefPtr<engine::Action> DropMove::clone() const {
    return create(m_delay, m_fallTime, m_start, std::span<const Vec2>(m_points.data(), m_count));
}
