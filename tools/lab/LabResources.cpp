#include "LabResources.h"

#include <cstdlib>

std::string labResourceRoot() {
    if (const char* root = std::getenv("FRUIT_RESOURCES"); root && *root) return root;
    return FRUIT_RESOURCES_DIR;
}
