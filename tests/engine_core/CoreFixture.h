#pragma once

#include "support/SceneTest.h"

// Runs each test on a fresh director with a running scene, stepping at exactly 1/60 s.
class CoreTest : public SceneTest {};
