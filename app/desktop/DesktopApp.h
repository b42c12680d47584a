#pragma once

#include "CommandLine.h"
#include "scene/AppDelegate.h"

// The game's start-up on the desktop: the resource root, the writable folder, the audio
// device (or a recorder when headless) and the player's data, then the application
// object's start-up. --level starts a level's play scene, --demo the engine's demo scene.
class DesktopApp final : public AppDelegate {
public:
    explicit DesktopApp(const CommandLine& options) : m_options(options) {}

    bool applicationDidFinishLaunching() override;

protected:
    [[nodiscard]] engine::RefPtr<engine::Scene> firstScene() override;

private:
    const CommandLine& m_options;
};
