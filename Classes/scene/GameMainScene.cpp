/*
 * Runs the title screen: it starts the background music, shows whether music and sound are off,
 * and leads to the level map. Reading the interface file binds the two "off" marks and connects
 * the buttons by name, after which onNodeLoaded brings the screen into step with MusicHandle. The
 * switches live in MusicHandle, not here, so the marks are always derived from its getters. The
 * remaining buttons and the back key only send events through addAdEvent.
 */
#include "scene/GameMainScene.h"

#include <memory>

#include "data/MusicHandle.h"
#include "engine/Director.h"
#include "engine/MemberBinding.h"
#include "engine/ParticleSystem.h"
#include "scene/GameLevelScene.h"
#include "shell/LayerClassLoader.h"

using engine::RefPtr;

RefPtr<engine::Scene> GameMainLayer::createScene() {
    engine::NodeLoaderLibrary library = engine::NodeLoaderLibrary::withDefaults();
    library.registerLoader(kLoaderName, std::make_shared<LayerClassLoader<GameMainLayer>>());
    return createSceneFromFile(kFile, library);
}

RefPtr<GameMainLayer> GameMainLayer::create() { return RefPtr<GameMainLayer>(new GameMainLayer()); }

const engine::MemberTable<GameMainLayer>& GameMainLayer::members() {
    static constexpr engine::MemberRow<GameMainLayer> kRows[] = {
        engine::member<&GameMainLayer::m_MusicOffSp>("m_MusicOffSp"),
        engine::member<&GameMainLayer::m_SoundOffSp>("m_SoundOffSp"),
    };
    static constexpr engine::MemberTable<GameMainLayer> kTable{kFile, kRows};
    return kTable;
}

bool GameMainLayer::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    // Both conditions must hold: the name is addressed to this layer and is listed in the table.
    return target == this && members().bind(*this, name, node);
}

// Claims every custom property as handled and drops its value, so none of them has an effect on
// this layer.
bool GameMainLayer::assignCustomProperty(engine::Ref*, std::string_view, const engine::Value&) { return true; }

engine::MenuItem::Callback GameMainLayer::resolveMenuItemSelector(engine::Ref* target, std::string_view name) {
    if (target != this) return {};
    using Handler = void (GameMainLayer::*)(engine::Ref*);
    // Pairs a button's name in the file with its method; a new button needs one more row in
    // kHandlers and nothing else here.
    struct Entry {
        const char* name;
        Handler handler;
    };
    static constexpr Entry kHandlers[] = {
        {"touchMusicBtn", &GameMainLayer::touchMusicBtn},   {"touchSoundBtn", &GameMainLayer::touchSoundBtn},
        {"touchFaceBookBtn", &GameMainLayer::touchFaceBookBtn}, {"touchMoreBtn", &GameMainLayer::touchMoreBtn},
        {"touchPlayBtn", &GameMainLayer::touchPlayBtn},     {"touchRateBtn", &GameMainLayer::touchRateBtn},
    };
    for (const Entry& entry : kHandlers) {
        // The name is a string_view, so this compares characters, not pointers. The method pointer
        // is copied into the callback, which then depends only on this layer still being alive.
        if (name == entry.name) return [this, handler = entry.handler](engine::Ref* sender) { (this->*handler)(sender); };
    }
    return {};
}

void GameMainLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader*) {
    // Completions of other nodes are ignored, so music, listener and event are started for the
    // layer alone.
    if (node != this) return;
    MusicHandle::playBackgroundMusic();
    showSwitchMarks();
    addKeyboardListerner();
    addAdEvent(UA_SHOW_ADMOB_B);
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(descendantByTag(kParticleTag)))
        particles->setBlendAdditive(false);
}

// The marks mean "off", hence the negation: music on hides its mark, music off shows it. A mark
// the file does not provide is skipped.
void GameMainLayer::showSwitchMarks() {
    MusicHandle* music = MusicHandle::getInstance();
    if (m_MusicOffSp) m_MusicOffSp->setVisible(!music->getBgmOn());
    if (m_SoundOffSp) m_SoundOffSp->setVisible(!music->getSoundOn());
}

void GameMainLayer::addKeyboardListerner() {
    // The back key does not leave the game by itself; it only sends the exit event.
    listenToBackKey([this] { addAdEvent(UA_SHOW_EXIT); });
}

void GameMainLayer::touchPlayBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    engine::Director::instance().replaceScene(GameLevelLayer::createScene());
}

void GameMainLayer::touchFaceBookBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    addAdEvent(UA_GOOGLE_JIA);
}

void GameMainLayer::touchMoreBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    addAdEvent(UA_MORE);
}

void GameMainLayer::touchRateBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    addAdEvent(UA_RATING);
}

void GameMainLayer::touchMusicBtn(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    MusicHandle::switchBgmOn();
    // The mark is set from the state read back after the switch, not toggled, so it cannot drift
    // away from the real setting.
    if (m_MusicOffSp) m_MusicOffSp->setVisible(!MusicHandle::getInstance()->getBgmOn());
}

void GameMainLayer::touchSoundBtn(engine::Ref*) {
    // The tap effect is requested before the switch flips, so it is still played under the old
    // setting; swapping the two lines would change which taps are heard.
    MusicHandle::playTouchBtnEffect();
    MusicHandle::switchSoundOn();
    if (m_SoundOffSp) m_SoundOffSp->setVisible(!MusicHandle::getInstance()->getSoundOn());
}
