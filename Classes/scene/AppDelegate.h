#pragma once

#include <string>

#include "engine/Application.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

// The application object: what the platform's start hook creates when the native library
// starts. It configures the engine, makes the purchase ledger (whose bridge group must be there
// when the platform delivers a purchase) and runs the loading scene; it holds no game state.
// Its end releases the ledger and the player-data and sound keepers (the second writes its last
// slot).
class AppDelegate : public engine::Application {
public:
    static constexpr const char* kViewTitle = "My Game";
    static constexpr float kDesignWidth = 800;
    static constexpr float kDesignHeight = 1280;
    static constexpr double kFrameInterval = 1.0 / 60.0;

    // The drawing surface the game asks the platform for before start-up.
    struct SurfaceAttributes {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    };
    [[nodiscard]] static SurfaceAttributes surfaceAttributes() { return {}; }

    AppDelegate() = default;
    ~AppDelegate() override;

    // Where the game's files are: the assets and the writable folder (the store lives there),
    // chosen for every platform here alone. On the phone: the package's assets and the
    // application's own folder (SDL's preference path); `resources` and `data` are not used.
    // Elsewhere: `resources` (a folder, or a .zip archive as a phone's package is) and `data`,
    // else $XDG_DATA_HOME/fruit, else ~/.local/share/fruit. False, with one log line naming it,
    // when the assets cannot be opened (a damaged archive): the program then refuses to start.
    static bool openFiles(const std::string& resources, const std::string& data);

    // Design resolution, search paths, statistics off, frame rate, then firstScene(). Refuses
    // to start (false, one line naming the file) without the level catalogue or a scene file.
    bool applicationDidFinishLaunching() override;
    // The interface files without which a scene is empty or the player cannot get in or out
    // of a level (the scenes, the map's level buttons, the start, settings, result and
    // out-of-moves dialogs): "interface file NAME: why" for the first that cannot be read, ""
    // when all can. They stay read (InterfaceDocumentCache), so no scene is later built empty.
    [[nodiscard]] static std::string checkSceneFiles();
    // The frame loop stops and the music pauses until the application comes back.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

protected:
    // The loading scene; programs for designers may start elsewhere.
    [[nodiscard]] virtual engine::RefPtr<engine::Scene> firstScene();
};
