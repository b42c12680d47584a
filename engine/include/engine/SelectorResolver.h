#pragma once

#include <string_view>

#include "engine/ControlButton.h"
#include "engine/MenuItem.h"

namespace engine {

class Ref;

// Finds the handlers that an interface file names for its menu items and control buttons.
// The reader asks the handler's target (the owner or the root, as the file says) when it
// implements this interface, then the reader's own resolver. An empty function means "not
// mine": the reader then asks the next one, and logs the name when nobody has it.
class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;

    [[nodiscard]] virtual MenuItem::Callback resolveMenuItemSelector(Ref* target,
                                                                     std::string_view name) {
        return {};
    }
    [[nodiscard]] virtual ControlButton::Handler resolveControlSelector(Ref* target,
                                                                        std::string_view name) {
        return {};
    }
};

}  // namespace engine
