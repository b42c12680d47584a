#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the target from its opacity at start to fully opaque (255).
class FadeIn : public FadeTo {
public:
    static constexpr std::uint8_t kOpaque = 255;

    static RefPtr<FadeIn> create(float duration);
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, kOpaque) {}
};

}  // namespace engine
