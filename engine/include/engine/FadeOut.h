#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the target from its opacity at start to fully transparent (0). The node stays
// visible and keeps its place in the tree.
class FadeOut : public FadeTo {
public:
    static constexpr std::uint8_t kTransparent = 0;

    static RefPtr<FadeOut> create(float duration);
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, kTransparent) {}
};

}  // namespace engine
