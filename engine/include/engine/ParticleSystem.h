#pragma once

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

class TextureCache;

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// A simple emitter of textured square particles under gravity.
//
// Particles are born at the node's origin (plus a random offset within the position
// variance) with a life, speed and direction drawn from value +- variance (angle in degrees,
// 0 to the right, 90 up), fall under gravity, and blend from the start to the end colour and
// size over their life. The emitter runs for `duration` seconds (-1: forever), then stops
// emitting; once its last particle died it removes itself from its parent when auto-remove
// is on. Random values come from the system's own generator: a fixed seed repeats a run
// exactly.
//
// Where particles live once born:
// - Free: in world space; moving the emitter or any of its parents leaves them behind.
// - Relative: in the parent's space; they move with the parent, not with the emitter.
// - Grouped: in the emitter's own space; they move with the emitter.
class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinity = -1;

    static RefPtr<ParticleSystem> create(int totalParticles);
    // Each new system draws its seed from a generator seeded here (default 1), so a run of
    // the program is repeatable; setSeed overrides it per system.
    static void setDefaultSeed(std::uint32_t seed);
    void setSeed(std::uint32_t seed) { m_random.seed(seed); }

    // ---- emitter
    void setTotalParticles(int total);
    [[nodiscard]] int totalParticles() const { return m_total; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    [[nodiscard]] float emissionRate() const { return m_emissionRate; }
    void setDuration(float seconds) { m_duration = seconds; }
    [[nodiscard]] float duration() const { return m_duration; }
    void setPositionVariance(Vec2 variance) { m_positionVariance = variance; }
    void setPositionType(PositionType type) { m_positionType = type; }
    [[nodiscard]] PositionType positionType() const { return m_positionType; }
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return m_autoRemove; }

    // ---- particles
    void setLife(float seconds, float variance = 0) {
        m_life = seconds;
        m_lifeVariance = variance;
    }
    void setSpeed(float speed, float variance = 0) {
        m_speed = speed;
        m_speedVariance = variance;
    }
    void setAngle(float degrees, float variance = 0) {
        m_angle = degrees;
        m_angleVariance = variance;
    }
    void setGravity(Vec2 gravity) { m_gravity = gravity; }
    void setStartColor(Color4F color, Color4F variance = {0, 0, 0, 0}) {
        m_startColor = color;
        m_startColorVariance = variance;
    }
    void setEndColor(Color4F color, Color4F variance = {0, 0, 0, 0}) {
        m_endColor = color;
        m_endColorVariance = variance;
    }
    void setStartSize(float size, float variance = 0) {
        m_startSize = size;
        m_startSizeVariance = variance;
    }
    // kSameAsStart keeps each particle at its start size.
    static constexpr float kSameAsStart = -1;
    void setEndSize(float size, float variance = 0) {
        m_endSize = size;
        m_endSizeVariance = variance;
    }

    // ---- drawing
    // The picture from `textures`.
    void setTexture(TextureCache& textures, std::string_view picture);
    void setTexture(RefPtr<Texture> texture) { m_texture = std::move(texture); }
    [[nodiscard]] Texture* texture() const { return m_texture.get(); }
    [[nodiscard]] bool isBlendAdditive() const { return m_additive; }
    void setBlendAdditive(bool additive) { m_additive = additive; }

    // ---- state
    [[nodiscard]] int particleCount() const { return static_cast<int>(m_particles.size()); }
    // True while emitting.
    [[nodiscard]] bool isActive() const { return m_active; }
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Kills every particle and starts emitting again from time 0.
    void resetSystem();
    // Particle centres, in the space of the position type.
    [[nodiscard]] std::vector<Vec2> particlePositions() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    explicit ParticleSystem(int totalParticles);

private:
    struct Particle {
        Vec2 position;  // in the space of the position type
        Vec2 velocity;
        Color4F color;
        Color4F colorDelta;  // per second
        float size = 0;
        float sizeDelta = 0;  // per second
        float timeLeft = 0;
    };
    void emit();
    void advance(Particle& p, float dt) const;
    [[nodiscard]] float vary(float value, float variance);
    // From this node's space to the space particles live in.
    [[nodiscard]] AffineTransform nodeToParticleSpace() const;
    // From the space particles live in to the world, given this node's world transform.
    [[nodiscard]] AffineTransform particleSpaceToWorld(const AffineTransform& world) const;

    std::mt19937 m_random;
    int m_total;
    float m_emissionRate = 10;
    float m_duration = kDurationInfinity;
    Vec2 m_positionVariance;
    PositionType m_positionType = PositionType::Free;
    bool m_autoRemove = false;

    float m_life = 1, m_lifeVariance = 0;
    float m_speed = 0, m_speedVariance = 0;
    float m_angle = 90, m_angleVariance = 0;
    Vec2 m_gravity;
    Color4F m_startColor, m_startColorVariance{0, 0, 0, 0};
    Color4F m_endColor, m_endColorVariance{0, 0, 0, 0};
    float m_startSize = 16, m_startSizeVariance = 0;
    float m_endSize = kSameAsStart, m_endSizeVariance = 0;

    RefPtr<Texture> m_texture;
    bool m_additive = true;

    std::vector<Particle> m_particles;
    bool m_active = true;
    double m_elapsed = 0;
    double m_emitted = 0;  // particles due so far at the emission rate, whole or not yet
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
