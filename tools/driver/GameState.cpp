/*
 * Builds one JSON snapshot of the running game and returns it as text or writes it to a file.
 * SceneView supplies the scene, dialogs, touchables and labels, while the store, the board and the
 * tutorial are asked directly; the sent messages and the seed come from the caller. writeGameState
 * only adds the file handling around gameStateJson, so both give the same object. Nothing is
 * cached, so each call shows the state at that moment.
 */
#include "driver/GameState.h"

#include <cmath>
#include <fstream>

#include "board/GameLogicLayer.h"
#include "data/GameStore.h"
#include "dialog/Dialog.h"
#include "driver/BoardDriver.h"
#include "driver/SceneView.h"
#include "driver/StoreJson.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "scene/GamePlayScene.h"
#include "scene/NewComerHelp.h"

namespace {

using toolkit::Json;

// "x", "y", "w", "h" of a box, to a tenth of a unit, after the members `object` has.
Json withBox(Json object, const engine::Rect& box) {
    for (auto [key, value] : {std::pair{"x", box.origin.x}, std::pair{"y", box.origin.y},
                              std::pair{"w", box.size.width}, std::pair{"h", box.size.height}}) {
        // One decimal is kept, so 12.34 is written as 12.3.
        object.set(key, Json::rounded(value, 1));
    }
    return object;
}

// `what` of each item under `key`, beside its box.
template <typename Item>
Json namedBoxes(const std::vector<Item>& items, const char* key, std::string Item::*what) {
    // The pointer to member picks the string to print, which lets one loop serve both a
    // touchable's name and a label's text.
    Json out = Json::array();
    for (const Item& item : items) out.push(withBox(Json::object({{key, item.*what}}), item.box));
    return out;
}

// The running tutorial's step (1 for the first) and its lit rectangles; null when none runs.
Json tutorial() {
    GameLogicLayer* board = GamePlayLayer::getInstance() ? GameLogicLayer::getInstance() : nullptr;
    auto* help = board ? dynamic_cast<NewComerHelp*>(board->getTutorialLayer()) : nullptr;
    // The emptiness test must come before the front() calls below, which need at least one entry.
    if (!help || help->getHelpInfos().empty()) return Json();
    Json lit = Json::array();
    for (const engine::Rect& rect : help->getHelpInfos().front().lightRects) lit.push(withBox(Json::object(), rect));
    return Json::object({{"step", help->getStepNumber()}, {"lit", std::move(lit)}});
}

}  // namespace

std::string gameStateJson(const std::vector<std::string>& sent, std::uint32_t seed) {
    Json dialogs = Json::array();
    for (Dialog* dialog : SceneView::shownDialogs()) dialogs.push(SceneView::className(*dialog));
    return toolkit::writeJson(Json::object({
        {"frame", engine::Director::instance().frameCount()},
        {"scene", SceneView::sceneName()},
        {"dialogs", std::move(dialogs)},
        {"touchables", namedBoxes(SceneView::touchables(), "name", &SceneView::Touchable::name)},
        {"labels", namedBoxes(SceneView::labels(), "text", &SceneView::ShownText::text)},
        {"tutorial", tutorial()},
        {"store", storeValue(gameStore())},
        {"board", GamePlayLayer::getInstance() ? BoardDriver::state(seed, {}) : Json()},
        {"sent", Json::arrayOf(sent)},
    }));
}

bool writeGameState(const std::string& file, const std::vector<std::string>& sent, std::uint32_t seed) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << gameStateJson(sent, seed) << "\n";
    // Closing flushes the buffer, so the test after it catches a failed open, a failed write and a
    // failed flush alike.
    out.close();
    if (!out) {
        engine::log::error("the state could not be written to %s", file.c_str());
        return false;
    }
    return true;
}
