#include "board/DropMove.h"

#include <algorithm>
#include <cmath>

#include "board/ItemSp.h"

using engine::RefPtr;
using engine::Vec2;

RefPtr<DropMove> DropMove::create(float delay, float fallTime, Vec2 start, std::vector<Vec2> points) {
    return RefPtr<DropMove>(new DropMove(delay, fallTime, start, std::move(points)));
}

DropMove::DropMove(float delay, float fallTime, Vec2 start, std::vector<Vec2> points)
    : ActionInterval(delay + fallTime), m_delay(delay), m_fallTime(fallTime), m_start(start),
      m_points(std::move(points)) {
    float distance = 0;
    float height = m_start.y;
    for (const Vec2& point : m_points) {
        distance += std::fabs(height - point.y);
        height = point.y;
    }
    float at = m_delay;
    height = m_start.y;
    for (const Vec2& point : m_points) {
        at += distance > 0 ? std::max(0.0f, (height - point.y) * m_fallTime / distance) : 0.0f;
        m_ends.push_back(at);
        height = point.y;
    }
    setDuration(m_ends.empty() ? m_delay : m_ends.back());
}

void DropMove::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    m_landed = false;
}

void DropMove::update(float t) {
    engine::Node* node = target();
    if (!node || m_points.empty()) return;
    if (t >= 1.0f) {
        node->setPosition(m_points.back());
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
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (now < m_ends[i]) {
            const float span = m_ends[i] - begin;
            const float f = span > 0 ? (now - begin) / span : 1.0f;
            node->setPosition(from + (m_points[i] - from) * f);
            return;
        }
        from = m_points[i];
        begin = m_ends[i];
    }
    node->setPosition(m_points.back());
}

RefPtr<engine::Action> DropMove::clone() const { return create(m_delay, m_fallTime, m_start, m_points); }
