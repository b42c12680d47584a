#pragma once

#include "dialog/BuyGemNode.h"
#include "dialog/BuyLifeNode.h"
#include "dialog/DialogHost.h"
#include "engine/MemberAssigner.h"
#include "engine/NodeLoadListener.h"
#include "engine/Scene.h"
#include "engine/SelectorResolver.h"
#include "shell/BaseLayer.h"

// The level map scene's layer, the root of "ccbi/GameLevelLayer.ccbi". For now a stand-in
// for the scrolling map: the lives and gems counters with their shops, a back button to the
// title, and one button that plays the highest open level. It owns the shops (made on first
// need, kept hidden between uses) and is their DialogHost.
//
// At most one exists; getInstance() returns it while its scene exists. Engine thread only.
class GameLevelLayer : public BaseLayer,
                       public DialogHost,
                       public engine::MemberAssigner,
                       public engine::SelectorResolver,
                       public engine::NodeLoadListener {
public:
    static constexpr const char* kFile = "ccbi/GameLevelLayer.ccbi";
    static constexpr const char* kLoaderName = "GameLevelLayer";

    [[nodiscard]] static engine::RefPtr<engine::Scene> createScene();
    [[nodiscard]] static engine::RefPtr<GameLevelLayer> create();
    [[nodiscard]] static GameLevelLayer* getInstance();
    ~GameLevelLayer() override;

    void addEnergyNode();
    void addGemsNode() override;
    void showGemsCount() override;
    void showLivesCount();
    // The back key: closes the first open shop, else goes to the title.
    void onBackKey();
    // After a win, on a new map: leads on to the next level (nextWasOpen: it was open before
    // the win). Stand-in: makes the next level current.
    void nextLevelOpt(bool nextWasOpen);
    // After a result: offers the level again. Stand-in: makes it current.
    void retryLevelOpt(int level);

    void touchBackBtn(engine::Ref* sender);
    void touchAddLifeBtn(engine::Ref* sender);
    void touchAddCoinBtn(engine::Ref* sender);
    void touchPlayLevelBtn(engine::Ref* sender);

    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;
    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    [[nodiscard]] BuyLifeNode* getEnergyNode() const { return m_EnergyNode; }
    [[nodiscard]] BuyGemNode* getGemsNode() const { return m_GemsNode; }

private:
    GameLevelLayer();
    void refreshLifeTime(float dt);

    engine::Node* n_GemNumLa = nullptr;
    engine::Node* n_LifeNumLa = nullptr;
    BuyLifeNode* m_EnergyNode = nullptr;  // child at Dialog::kOwnerZ once made
    BuyGemNode* m_GemsNode = nullptr;

    static GameLevelLayer* s_instance;
};
