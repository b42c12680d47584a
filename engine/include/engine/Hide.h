#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Makes the target invisible (it stays in the tree and keeps running).
class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    Hide() = default;
};

}  // namespace engine
