#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/InterfaceDocumentCache.h"
#include "support/SceneTest.h"

// A fresh director with a running scene, files from tests/fixtures/interface, the real
// picture codec and the log captured. Frames step exactly 1/60 s.
class InterfaceTest : public FolderSceneTest {
protected:
    InterfaceTest() : FolderSceneTest(FRUIT_FIXTURES_DIR "/interface") {}

    void beforeScene() override {
        engine::InterfaceDocumentCache::instance().clear();
        FolderSceneTest::beforeScene();
    }
    // How many captured lines contain all of `parts`.
    [[nodiscard]] int linesWith(std::initializer_list<std::string_view> parts) const {
        return static_cast<int>(
            std::count_if(logLines.begin(), logLines.end(), [&](const std::string& line) {
                return std::all_of(parts.begin(), parts.end(), [&](std::string_view part) {
                    return line.find(part) != std::string::npos;
                });
            }));
    }
};
