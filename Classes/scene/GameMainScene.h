#pragma once

#include "engine/MemberAssigner.h"
#include "engine/MemberBinding.h"
#include "engine/NodeLoadListener.h"
#include "engine/Scene.h"
#include "engine/SelectorResolver.h"
#include "engine/Sprite.h"
#include "shell/BaseLayer.h"

// The title scene's layer, the root of "ccbi/GameMainLayer.ccbi": play, music, sound, more
// games, rating and social buttons over the title background. The back key asks the Java
// side whether to leave ("showExit"); the scene stays.
class GameMainLayer : public BaseLayer,
                      public engine::MemberAssigner,
                      public engine::SelectorResolver,
                      public engine::NodeLoadListener {
public:
    static constexpr const char* kFile = "ccbi/GameMainLayer.ccbi";
    // createScene() registers the layer's loader under this name, and the file has to ask for the
    // same one to get this class.
    static constexpr const char* kLoaderName = "GameMainLayer";
    static constexpr int kParticleTag = 777;

    [[nodiscard]] static engine::RefPtr<engine::Scene> createScene();
    // Makes a bare layer with no content and unbound members; createScene() is the way to a
    // complete one.
    [[nodiscard]] static engine::RefPtr<GameMainLayer> create();

    void addKeyboardListerner();

    void touchPlayBtn(engine::Ref* sender);
    void touchFaceBookBtn(engine::Ref* sender);
    void touchMoreBtn(engine::Ref* sender);
    void touchRateBtn(engine::Ref* sender);
    void touchMusicBtn(engine::Ref* sender);
    void touchSoundBtn(engine::Ref* sender);

    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;
    bool assignCustomProperty(engine::Ref* target, std::string_view name, const engine::Value& value) override;
    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    [[nodiscard]] engine::Sprite* getMusicOffSp() const { return m_MusicOffSp.get(); }
    [[nodiscard]] engine::Sprite* getSoundOffSp() const { return m_SoundOffSp.get(); }

private:
    GameMainLayer() = default;
    // The file's members.
    [[nodiscard]] static const engine::MemberTable<GameMainLayer>& members();
    void showSwitchMarks();

    // Both stay null until the file binds them, so the getters above can return null.
    engine::RefPtr<engine::Sprite> m_MusicOffSp;
    engine::RefPtr<engine::Sprite> m_SoundOffSp;
};
