#pragma once

#include "CommandLine.h"
#include "engine/Application.h"

// The game's start-up on the desktop: the director's design resolution, the search paths,
// the writable folder, the frame rate, then the first scene.
class DesktopApp final : public engine::Application {
public:
    explicit DesktopApp(const CommandLine& options) : m_options(options) {}
    // Releases the player-data and music keepers (the first writes its last slot).
    ~DesktopApp() override;

    bool applicationDidFinishLaunching() override;
    // The frame loop stops and the music pauses while the window is minimised or unfocused.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    const CommandLine& m_options;
};
