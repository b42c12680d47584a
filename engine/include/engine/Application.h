#pragma once

namespace engine {

// The game's hooks into the engine's life cycle.
class Application {
public:
    virtual ~Application() = default;
    // Called once, after the backend is up: configure the director and run the first scene.
    // Returning false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was minimised or lost focus (the phone app went to the background).
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
