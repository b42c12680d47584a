#pragma once

#include "engine/Scene.h"

// The engine's own show piece, shown until the game's scenes take over the start: the six
// fruit moving, a title, and a fruit that pops when touched.
engine::RefPtr<engine::Scene> createDemoScene();
