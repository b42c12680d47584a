/*
 * Creates particle systems and fills in their emission settings from loaded properties. The
 * particle total is needed at creation, so createNode looks it up ahead of the others, and
 * setProperty also accepts it later under the same limits. Settings with a random spread accept
 * either a plain value or a value with its variance, and small helpers turn both forms into one
 * pair. Names not handled here go to NodeLoader.
 */
#include "engine/ParticleSystemLoader.h"

#include "LoaderSupport.h"
#include "engine/ParticleSystem.h"

namespace engine {

using namespace loader_support;

namespace {

constexpr int kDefaultTotalParticles = 100;
// A damaged file must not make the system reserve room for billions of particles.
constexpr int kMaxTotalParticles = 10000;

// Accepts 1 to kMaxTotalParticles; an empty optional, zero or a negative number is refused. Both
// createNode and setProperty use this check, so the limit cannot differ between them.
bool isTotal(const std::optional<int>& total) {
    return total && *total > 0 && *total <= kMaxTotalParticles;
}

struct Varied {
    float value = 0;
    float variance = 0;
};

// A number, or [value, variance].
std::optional<Varied> varied(const Value& value) {
    // A plain number means no spread: 5 gives value 5 and variance 0, while [5, 2] gives value 5
    // and variance 2.
    if (auto single = propertyNumber(value)) return Varied{*single, 0};
    if (auto pair = propertyVec2(value)) return Varied{pair->x, pair->y};
    return std::nullopt;
}

// Maps byte channels 0..255 to 0..1, so 255 becomes 1 and 51 becomes 0.2.
Color4F toColor4F(Color4B c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

struct VariedColor {
    Color4F color;
    // Stays zero when the input gives no variance, so the colour is then used without spread.
    Color4F variance{0, 0, 0, 0};
};

// [r, g, b, a], or {"color": [r, g, b, a], "variance": [r, g, b, a]}.
std::optional<VariedColor> variedColor(const Value& value) {
    // The plain array is tried first, and the lookup by "color" happens only when that fails.
    if (auto plain = propertyColor4(value)) return VariedColor{toColor4F(*plain)};
    auto color = propertyColor4(value["color"]);
    if (!color) return std::nullopt;
    VariedColor result{toColor4F(*color)};
    // A missing variance is fine, but one that is present and malformed rejects the whole value
    // instead of being silently dropped.
    if (value.contains("variance")) {
        auto variance = propertyColor4(value["variance"]);
        if (!variance) return std::nullopt;
        result.variance = toColor4F(*variance);
    }
    return result;
}

}  // namespace

std::string_view ParticleSystemLoader::className() const {
    return "ParticleSystem";
}

RefPtr<Node> ParticleSystemLoader::createNode(const LoadContext&,
                                              const NodeProperties& properties) const {
    // A missing or unacceptable total leaves this default: 0 or 20000 both create a system for 100
    // particles. No error is reported from here.
    int total = kDefaultTotalParticles;
    if (const Value* value = properties.find("totalParticles");
        value && isTotal(propertyInt(*value)))
        total = *propertyInt(*value);
    return ParticleSystem::create(total);
}

PropertyResult ParticleSystemLoader::setProperty(const LoadContext& context, Node& node,
                                                 std::string_view name, const Value& value) const {
    static constexpr std::string_view kPositionTypes[] = {"free", "relative", "grouped"};
    auto* system = as<ParticleSystem>(node);
    // With a node of another type there is nothing particle-specific to set, so the base loader
    // gets the property.
    if (!system) return NodeLoader::setProperty(context, node, name, value);
    if (name == "totalParticles") {
        auto v = propertyInt(value);
        if (isTotal(v)) system->setTotalParticles(*v);
        // A number outside the limits is turned into an empty optional, because applied() judges
        // by whether a value is present.
        return applied(isTotal(v) ? v : std::nullopt);
    }
    if (name == "emissionRate" || name == "duration") {
        auto v = propertyNumber(value);
        // The number is passed on as given; no range is enforced here for either property.
        if (v) (name == "duration") ? system->setDuration(*v) : system->setEmissionRate(*v);
        return applied(v);
    }
    if (name == "picture") {
        auto v = propertyText(value);
        if (v) system->setTexture(context.textures, *v);
        return applied(v);
    }
    if (name == "additive" || name == "autoRemove") {
        auto v = propertyBool(value);
        if (v)
            (name == "additive") ? system->setBlendAdditive(*v) : system->setAutoRemoveOnFinish(*v);
        return applied(v);
    }
    if (name == "positionType") {
        auto v = choice(value, kPositionTypes);
        // The index into kPositionTypes is cast straight to the enum, so the list must keep the
        // order of the enumerators, starting at zero.
        if (v) system->setPositionType(static_cast<ParticleSystem::PositionType>(*v));
        return applied(v);
    }
    if (name == "positionVariance" || name == "gravity") {
        auto v = propertyVec2(value);
        if (v) (name == "gravity") ? system->setGravity(*v) : system->setPositionVariance(*v);
        return applied(v);
    }
    if (name == "seed") {
        auto v = propertyInt(value);
        // Negative seeds are accepted and wrap around: -1 becomes 4294967295.
        if (v) system->setSeed(static_cast<std::uint32_t>(*v));
        return applied(v);
    }
    if (name == "life" || name == "speed" || name == "angle" || name == "startSize" ||
        name == "endSize") {
        // The five properties share one conversion, and then exactly one of the comparisons below
        // matches.
        auto v = varied(value);
        if (!v) return PropertyResult::Invalid;
        if (name == "life") system->setLife(v->value, v->variance);
        if (name == "speed") system->setSpeed(v->value, v->variance);
        if (name == "angle") system->setAngle(v->value, v->variance);
        if (name == "startSize") system->setStartSize(v->value, v->variance);
        if (name == "endSize") system->setEndSize(v->value, v->variance);
        return PropertyResult::Applied;
    }
    if (name == "startColor" || name == "endColor") {
        auto v = variedColor(value);
        // Nothing has been set yet at this point, so a bad variance leaves the previous colour
        // untouched as well.
        if (!v) return PropertyResult::Invalid;
        if (name == "startColor") {
            system->setStartColor(v->color, v->variance);
        } else {
            system->setEndColor(v->color, v->variance);
        }
        return PropertyResult::Applied;
    }
    return NodeLoader::setProperty(context, node, name, value);
}

}  // namespace engine
