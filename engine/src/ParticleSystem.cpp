/*
 * Simulates a capped set of particles and draws them as textured quads. An update ages the living
 * particles and drops the expired ones before it emits those now due, so a particle first moves in
 * the update after its birth. Particles are stored in a space chosen by the position type, on
 * which emission and drawing must agree: one maps node space into it, the other maps it to the
 * world. Random values come from a generator owned by the system and seeded from a shared source.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/TextureCache.h"

namespace engine {
namespace {

// Guards the count of particles due against a sum of frame times landing a hair short of a
// whole particle.
constexpr double kDueEpsilon = 1e-6;

// Starts from a fixed seed, so runs that create their systems in the same order give them the same
// seeds.
std::mt19937& seedSource() {
    static std::mt19937 source(1);
    return source;
}

// Clamps because variances and colour deltas can push a channel outside 0..1. Half of a tint of
// 255 is 127.5, which rounds to 128.
std::uint8_t toByte(float unit, std::uint8_t tint) {
    const float v = std::clamp(unit, 0.0f, 1.0f) * static_cast<float>(tint);
    return static_cast<std::uint8_t>(std::lround(v));
}

// The square root of the area factor serves as one scale for both axes: 2 by 8 gives 4. The
// absolute value lets mirrored nodes work too.
float scaleOf(const AffineTransform& t) {
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

}  // namespace

// Reaches only systems constructed afterwards; existing ones already own a seeded generator.
void ParticleSystem::setDefaultSeed(std::uint32_t seed) {
    seedSource().seed(seed);
}

// Takes one number from the shared source, so creation order decides each system's seed.
ParticleSystem::ParticleSystem(int totalParticles)
    : m_random(seedSource()()), m_total(std::max(0, totalParticles)) {
    m_particles.reserve(static_cast<std::size_t>(m_total));
}

RefPtr<ParticleSystem> ParticleSystem::create(int totalParticles) {
    return RefPtr<ParticleSystem>(new ParticleSystem(totalParticles));
}

void ParticleSystem::setTotalParticles(int total) {
    m_total = std::max(0, total);
    // Survivors keep their emission order, so lowering the cap drops the newest particles at once.
    if (static_cast<int>(m_particles.size()) > m_total)
        m_particles.resize(static_cast<std::size_t>(m_total));
}

void ParticleSystem::setTexture(TextureCache& textures, std::string_view picture) {
    m_texture = textures.addImage(picture);
}

void ParticleSystem::stopSystem() {
    m_active = false;
}

// The clock and the emitted count must restart together: update() compares a total due with a
// total emitted, and a stale count would hold back new particles until the clock caught up.
void ParticleSystem::resetSystem() {
    m_particles.clear();
    m_active = true;
    m_elapsed = 0;
    m_emitted = 0;
}

// Positions are in particle space, which is the world only for the Free type.
std::vector<Vec2> ParticleSystem::particlePositions() const {
    std::vector<Vec2> out;
    out.reserve(m_particles.size());
    for (const Particle& p : m_particles) out.push_back(p.position);
    return out;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Zero variance takes no number from the generator, so making a variance nonzero shifts the random
// values of everything after it.
float ParticleSystem::vary(float value, float variance) {
    if (variance == 0) return value;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return value + variance * unit(m_random);
}

// Free particles stay where they were born when the node moves, Relative ones follow the parent
// only, and Grouped ones follow the node.
AffineTransform ParticleSystem::nodeToParticleSpace() const {
    switch (m_positionType) {
        case PositionType::Free:
            return nodeToWorldTransform();
        case PositionType::Relative:
            return nodeToParentTransform();
        case PositionType::Grouped:
            return AffineTransform::identity();
    }
    return AffineTransform::identity();
}

AffineTransform ParticleSystem::particleSpaceToWorld(const AffineTransform& world) const {
    switch (m_positionType) {
        case PositionType::Free:
            return AffineTransform::identity();
        case PositionType::Relative:
            // Undoing the node's own transform leaves the parent's world transform.
            return world.after(nodeToParentTransform().inverted());
        case PositionType::Grouped:
            return world;
    }
    return world;
}

// The order of the vary() calls decides which random number each property gets; reordering them
// changes seeded results.
void ParticleSystem::emit() {
    Particle p;
    const Vec2 local{vary(0, m_positionVariance.x), vary(0, m_positionVariance.y)};
    p.position = nodeToParticleSpace().apply(local);
    const float life = std::max(0.0f, vary(m_life, m_lifeVariance));
    p.timeLeft = life;
    // The angle is taken in particle space: only the position went through the transform, so
    // rotating the node does not turn the launch direction of Free or Relative particles.
    const float radians = vary(m_angle, m_angleVariance) * std::numbers::pi_v<float> / 180.0f;
    const float speed = vary(m_speed, m_speedVariance);
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};

    const Color4F start{
        vary(m_startColor.r, m_startColorVariance.r), vary(m_startColor.g, m_startColorVariance.g),
        vary(m_startColor.b, m_startColorVariance.b), vary(m_startColor.a, m_startColorVariance.a)};
    const Color4F end{
        vary(m_endColor.r, m_endColorVariance.r), vary(m_endColor.g, m_endColorVariance.g),
        vary(m_endColor.b, m_endColorVariance.b), vary(m_endColor.a, m_endColorVariance.a)};
    p.color = start;
    // A zero life would divide by zero; such a particle gets no colour change and is dropped by
    // the next update. Fading from 1 to 0 over 2 s gives -0.5 per second.
    const float perSecond = life > 0 ? 1.0f / life : 0.0f;
    p.colorDelta = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                    (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};
    p.size = std::max(0.0f, vary(m_startSize, m_startSizeVariance));
    if (m_endSize != kSameAsStart) {
        const float endSize = std::max(0.0f, vary(m_endSize, m_endSizeVariance));
        p.sizeDelta = (endSize - p.size) * perSecond;
    }
    m_particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    p.timeLeft -= dt;
    // Velocity changes before position, so this step already moves with the new speed.
    p.velocity += m_gravity * dt;
    p.position += p.velocity * dt;
    p.color = {p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
               p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt};
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
}

void ParticleSystem::update(float dt) {
    for (Particle& p : m_particles) advance(p, dt);
    std::erase_if(m_particles, [](const Particle& p) { return p.timeLeft <= 0; });

    if (m_active) {
        m_elapsed += dt;
        const bool finished = m_duration >= 0 && m_elapsed >= m_duration;
        // A long last frame must not emit past the duration: at 10 per second for 1 s, a clock at
        // 1.15 still gives 10, not 11.
        const double emittingTime = finished ? m_duration : m_elapsed;
        // Counting from the total time carries fractions over: at 30 per second, frames of 0.05 s
        // bring the total to 1, then 3.
        const double due = std::floor(emittingTime * m_emissionRate + kDueEpsilon);
        // Particles due while the system is full are dropped, not postponed.
        for (; m_emitted < due; m_emitted += 1)
            if (static_cast<int>(m_particles.size()) < m_total) emit();
        if (finished) m_active = false;
    }

    // A finished system stays until its last particle has expired.
    if (!m_active && m_particles.empty() && m_autoRemove && parent()) {
        RefPtr<Node> keepAlive(this);  // the parent may hold the last reference
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                          Color3B color) {
    if (m_particles.empty() || opacity == 0) return;
    const AffineTransform toWorld = particleSpaceToWorld(world);
    // Applies whatever scale toWorld lacks. For a node scaled by 2 under a parent scaled by 3 the
    // factors are 6, 2 and 1, and a size of 10 shows as 60 in each case.
    const float sizeScale = m_positionType == PositionType::Free ? scaleOf(world)
                            : m_positionType == PositionType::Relative
                                ? scaleOf(nodeToParentTransform())
                                : 1.0f;
    m_vertices.clear();
    m_indices.clear();
    for (const Particle& p : m_particles) {
        const float half = p.size * sizeScale / 2;
        const Color4B c{toByte(p.color.r, color.r), toByte(p.color.g, color.g),
                        toByte(p.color.b, color.b), toByte(p.color.a, opacity)};
        const int base = static_cast<int>(m_vertices.size());
        m_vertices.push_back(
            {toWorld.apply({p.position.x - half, p.position.y - half}), c, {0, 1}});
        m_vertices.push_back(
            {toWorld.apply({p.position.x + half, p.position.y - half}), c, {1, 1}});
        m_vertices.push_back(
            {toWorld.apply({p.position.x + half, p.position.y + half}), c, {1, 0}});
        m_vertices.push_back(
            {toWorld.apply({p.position.x - half, p.position.y + half}), c, {0, 0}});
        // Indices count from this quad's first vertex, since all quads share one buffer.
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    renderer.drawTriangles(m_texture.get(), m_vertices, m_indices,
                           m_additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
