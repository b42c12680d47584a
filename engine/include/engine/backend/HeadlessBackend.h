#pragma once

#include "engine/Backend.h"

namespace engine {

// No window and no drawing: a manual clock that moves exactly to where the frame loop asks,
// so every run is deterministic. Input is injected straight into the event dispatcher.
class HeadlessBackend final : public Backend {
public:
    bool pollEvents(InputSink& events, Application& application) override { return true; }
    [[nodiscard]] Renderer* renderer() override { return nullptr; }
    [[nodiscard]] Size frameSize() const override;
    [[nodiscard]] double now() const override { return m_clock; }
    void waitUntil(double time) override { m_clock = time; }
    [[nodiscard]] bool fixedStep() const override { return true; }

private:
    double m_clock = 0;
};

}  // namespace engine
