#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    Show() = default;
};

}  // namespace engine
