/*
 * Picks the lab's resource root from the environment or the built-in default and hands it to the
 * engine.
 */
#include "LabResources.h"

#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/backend/SdlCodecs.h"

std::string labResourceRoot() {
    // A variable set to empty text counts as unset.
    if (const char* root = std::getenv("FRUIT_RESOURCES"); root && *root) return root;
    return FRUIT_RESOURCES_DIR;
}

bool useLabResources() {
    engine::installSdlCodecs();
    return engine::FileUtils::instance().setResourceRoot(labResourceRoot());
}
