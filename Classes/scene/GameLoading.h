#pragma once

#include <array>

#include "engine/Scene.h"
#include "engine/Texture.h"
#include "shell/BaseLayer.h"

// The five large pictures decoded into the texture cache while the loading screen shows.
extern const std::array<const char*, 5> reloadRes;

// The loading scene's layer: shows "ui/loading/loading.ccbi", and 1.2 s after it was made
// prepares sound, the player's data, the mascot's animation and the pictures of reloadRes;
// the title scene replaces it once all five pictures have reported back (a missing one
// counts too).
class GameLoading : public BaseLayer {
public:
    static constexpr const char* kFile = "ui/loading/loading.ccbi";
    static constexpr const char* kMascotFile = "active/boy/boy.csb";
    static constexpr float kLoadingDelay = 1.2f;

    [[nodiscard]] static engine::RefPtr<engine::Scene> createScene();
    [[nodiscard]] static engine::RefPtr<GameLoading> create();

    // The loading step (run once, kLoadingDelay after initialisation).
    void LoadingNextScene();
    // One picture reported back (engine thread); the texture is not examined.
    void plistImageAsyncCallback(engine::Texture* texture);

    [[nodiscard]] int getResCount() const { return m_ResCount; }
    [[nodiscard]] int getLoadedCount() const { return m_LoadedCount; }

private:
    GameLoading() = default;
    bool init();

    int m_ResCount = 0;
    int m_LoadedCount = 0;
};
