/*
 * Gathers what a running game shows and stores into one JSON object and can write it to a file.
 * gameStateJson asks the director, SceneView, the player store and the board driver in turn, and
 * puts the JSON texts of the last two into its own unchanged. It only reads, so a dump reflects
 * the moment of the call.
 */
#include "driver/GameState.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <fstream>

#include "dialog/Dialog.h"
#include "driver/BoardDriver.h"
#include "driver/SceneView.h"
#include "driver/StoreJson.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "scene/GamePlayScene.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(Writer& out, const std::string& text) {
    out.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// Pieces that are JSON texts already go in as they are.
void writeRaw(Writer& out, const std::string& json) {
    // RawValue copies the text unchecked, so `json` must be one complete JSON value or the whole
    // output is broken.
    out.RawValue(json.c_str(), json.size(), rapidjson::kObjectType);
}

void writeTouchables(Writer& out) {
    out.StartArray();
    for (const SceneView::Touchable& touchable : SceneView::touchables()) {
        out.StartObject();
        out.Key("name");
        writeString(out, touchable.name);
        for (auto [key, value] : {std::pair{"x", touchable.box.origin.x}, std::pair{"y", touchable.box.origin.y},
                                  std::pair{"w", touchable.box.size.width}, std::pair{"h", touchable.box.size.height}}) {
            out.Key(key);
            // Rounded to tenths: 12.34 is written as 12.3.
            out.Double(std::round(value * 10.0) / 10.0);
        }
        out.EndObject();
    }
    out.EndArray();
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
    writeTouchables(out);
    out.Key("store");
    writeRaw(out, storeJson(engine::UserDefault::instance()));
    out.Key("board");
    // stateJson would give zeros and empty grids without a play scene; null lets a reader tell
    // that from a real board. The empty list passed as the log leaves the board's "log" empty.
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
    // Closed before the test, because buffered text may reach the disk only now; a full disk would
    // otherwise go unnoticed. A file that could not be opened fails the same test.
    out.close();
    if (!out) {
        engine::log::error("the state could not be written to %s", file.c_str());
        return false;
    }
    return true;
}
