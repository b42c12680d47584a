/*
 * Gives the design size as the frame size, with no scaling.
 */
#include "engine/backend/HeadlessBackend.h"


namespace engine {

Size HeadlessBackend::frameSize() const { return designSize(); }

}  // namespace engine
