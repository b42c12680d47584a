#pragma once

#include "engine/NodeLoader.h"

namespace engine {

// Particle systems ("ParticleSystem"): "totalParticles" (1 to 10000), "emissionRate", "duration"
// (-1: forever), "picture", "additive", "positionType" ("free", "relative", "grouped"),
// "positionVariance" ([x, y]), "autoRemove", "seed", "gravity" ([x, y]); "life", "speed",
// "angle", "startSize", "endSize" as a number or [value, variance]; "startColor",
// "endColor" as [r, g, b, a] (0..255) or {"color": [r, g, b, a], "variance": [r, g, b, a]}.
class ParticleSystemLoader : public NodeLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
    PropertyResult setProperty(const LoadContext& context, Node& node, std::string_view name,
                               const Value& value) const override;
};

}  // namespace engine
