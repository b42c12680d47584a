#include "driver/GameState.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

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

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(Writer& out, const std::string& text) {
    out.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// Pieces that are JSON texts already go in as they are.
void writeRaw(Writer& out, const std::string& json) {
    out.RawValue(json.c_str(), json.size(), rapidjson::kObjectType);
}

// "x", "y", "w", "h" of a box, to a tenth of a unit.
void writeBoxMembers(Writer& out, const engine::Rect& box) {
    for (auto [key, value] : {std::pair{"x", box.origin.x}, std::pair{"y", box.origin.y},
                              std::pair{"w", box.size.width}, std::pair{"h", box.size.height}}) {
        out.Key(key);
        out.Double(std::round(value * 10.0) / 10.0);
    }
}

// `what` of each item under `key`, beside its box.
template <typename Item>
void writeNamedBoxes(Writer& out, const std::vector<Item>& items, const char* key, std::string Item::*what) {
    out.StartArray();
    for (const Item& item : items) {
        out.StartObject();
        out.Key(key);
        writeString(out, item.*what);
        writeBoxMembers(out, item.box);
        out.EndObject();
    }
    out.EndArray();
}

// The running tutorial's step (1 for the first) and its lit rectangles; null when none runs.
void writeTutorial(Writer& out) {
    GameLogicLayer* board = GamePlayLayer::getInstance() ? GameLogicLayer::getInstance() : nullptr;
    auto* help = board ? dynamic_cast<NewComerHelp*>(board->getTutorialLayer()) : nullptr;
    if (!help || help->getHelpInfos().empty()) {
        out.Null();
        return;
    }
    out.StartObject();
    out.Key("step");
    out.Int(help->getStepNumber());
    out.Key("lit");
    out.StartArray();
    for (const engine::Rect& rect : help->getHelpInfos().front().lightRects) {
        out.StartObject();
        writeBoxMembers(out, rect);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

}  // namespace

std::string gameStateJson(const std::vector<std::string>& sent, std::uint32_t seed) {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    out.Key("frame");
    out.Uint64(engine::Director::instance().frameCount());
    out.Key("scene");
    writeString(out, SceneView::sceneName());
    out.Key("dialogs");
    out.StartArray();
    for (Dialog* dialog : SceneView::shownDialogs()) writeString(out, SceneView::className(*dialog));
    out.EndArray();
    out.Key("touchables");
    writeNamedBoxes(out, SceneView::touchables(), "name", &SceneView::Touchable::name);
    out.Key("labels");
    writeNamedBoxes(out, SceneView::labels(), "text", &SceneView::ShownText::text);
    out.Key("tutorial");
    writeTutorial(out);
    out.Key("store");
    writeRaw(out, storeJson(gameStore()));
    out.Key("board");
    if (GamePlayLayer::getInstance()) {
        writeRaw(out, BoardDriver::stateJson(seed, {}));
    } else {
        out.Null();
    }
    out.Key("sent");
    out.StartArray();
    for (const std::string& message : sent) writeString(out, message);
    out.EndArray();
    out.EndObject();
    return buffer.GetString();
}

bool writeGameState(const std::string& file, const std::vector<std::string>& sent, std::uint32_t seed) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << gameStateJson(sent, seed) << "\n";
    out.close();
    if (!out) {
        engine::log::error("the state could not be written to %s", file.c_str());
        return false;
    }
    return true;
}
