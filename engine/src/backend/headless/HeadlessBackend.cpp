/*
 * Uses the Director's design size as the frame size.
 */
#include "engine/backend/HeadlessBackend.h"

#include "engine/Director.h"

namespace engine {

Size HeadlessBackend::frameSize() const { return Director::instance().designSize(); }

}  // namespace engine
