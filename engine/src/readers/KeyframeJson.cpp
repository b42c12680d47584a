/*
 * Converts a JSON array of keys into the time-sorted vector that valueAt searches. readKeys walks
 * the entries and hands each value to readValue, which picks the accepted JSON shape from the
 * property. A fault in time or value drops that key, while a bad easing, rate or extra member
 * costs only a warning.
 */
#include "KeyframeJson.h"

#include <algorithm>
#include <cmath>

#include "JsonText.h"

namespace engine::keyframe_json {

namespace {

// The finite check runs after narrowing, so a number such as 1e300, valid as a double but too
// large for float, is refused. `out` may have been written even when this returns false.
bool number(const rapidjson::Value& json, float& out) {
    if (!json.IsNumber()) return false;
    out = static_cast<float>(json.GetDouble());
    return std::isfinite(out);
}

bool pair(const rapidjson::Value& json, Vec2& out) {
    if (!json.IsArray() || json.Size() != 2) return false;
    return number(json[0], out.x) && number(json[1], out.y);
}

bool colour(const rapidjson::Value& json, Color3B& out) {
    if (!json.IsArray() || json.Size() != 3) return false;
    std::uint8_t channels[3];
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        float value = 0;
        // The range is tested before rounding, so -0.2 is refused instead of becoming 0, and 127.5
        // is stored as 128. The test also keeps the cast below in range.
        if (!number(json[i], value) || value < 0 || value > 255) return false;
        channels[i] = static_cast<std::uint8_t>(std::lround(value));
    }
    out = {channels[0], channels[1], channels[2]};
    return true;
}

}  // namespace

// The property alone decides which type `out` holds, so the keys of one track share a type and
// interpolate can blend them. On an error `out` is left as it was.
std::string readValue(const rapidjson::Value& json, KeyedProperty property, KeyValue& out) {
    switch (property) {
        case KeyedProperty::Position: {
            Vec2 v;
            if (!pair(json, v)) return "a position is [x, y]";
            out = v;
            return {};
        }
        case KeyedProperty::Scale: {
            Vec2 v;
            float both = 0;
            // One number scales both axes: 2 gives {2, 2}. Anything else must be a pair.
            if (number(json, both)) {
                v = {both, both};
            } else if (!pair(json, v)) {
                return "a scale is a number or [x, y]";
            }
            out = v;
            return {};
        }
        case KeyedProperty::Rotation: {
            float v = 0;
            if (!number(json, v)) return "a rotation is a number of degrees";
            out = v;
            return {};
        }
        case KeyedProperty::Opacity: {
            float v = 0;
            if (!number(json, v) || v < 0 || v > 255) return "an opacity is a number from 0 to 255";
            out = v;
            return {};
        }
        case KeyedProperty::Visible:
            if (!json.IsBool()) return "visible is true or false";
            out = json.GetBool();
            return {};
        case KeyedProperty::Color: {
            Color3B v;
            if (!colour(json, v)) return "a color is [r, g, b], each 0 to 255";
            out = v;
            return {};
        }
        case KeyedProperty::Picture:
            if (!json.IsString()) return "a picture is a file name";
            // Copied, because the view points into the JSON document, which may be gone when the
            // key is used.
            out = std::string(json_text::text(json));
            return {};
    }
    return "unknown property";
}

bool readKeys(const rapidjson::Value& json, KeyedProperty property, const std::string& where,
              std::vector<Keyframe>& out, std::vector<std::string>& warnings) {
    // Cleared first, so a failed read leaves no keys from an earlier call.
    out.clear();
    if (!json.IsArray()) {
        warnings.push_back(where + ": key frames must be an array (skipped)");
        return false;
    }
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
        const rapidjson::Value& entry = json[i];
        // The index is the entry's place in the file, counted from 0 before sorting, so a warning
        // points at what the writer sees.
        const std::string at = where + " key " + std::to_string(i);
        if (!entry.IsObject()) {
            warnings.push_back(at + ": a key frame is an object (skipped)");
            continue;
        }
        Keyframe key;
        const rapidjson::Value* time = json_text::member(entry, "time");
        if (!time || !number(*time, key.time) || key.time < 0) {
            warnings.push_back(at + ": \"time\" must be a number of seconds from 0 (skipped)");
            continue;
        }
        const rapidjson::Value* value = json_text::member(entry, "value");
        if (!value) {
            warnings.push_back(at + ": no \"value\" (skipped)");
            continue;
        }
        if (std::string error = readValue(*value, property, key.value); !error.empty()) {
            warnings.push_back(at + ": " + error + " (skipped)");
            continue;
        }
        if (const rapidjson::Value* easing = json_text::member(entry, "easing")) {
            // An easing that isn't a string reads as empty text, matches no name and takes the
            // warning branch. The key then keeps the easing it was constructed with.
            auto kind = easingNamed(json_text::text(*easing));
            if (kind) {
                key.easing = *kind;
            } else {
                warnings.push_back(at + ": unknown easing (linear used)");
            }
        }
        if (const rapidjson::Value* rate = json_text::member(entry, "rate")) {
            float r = 0;
            // The rate becomes an exponent in ease. Zero would turn In into a jump at the start,
            // since pow(t, 0) is 1, and a negative one would divide by zero at t = 0.
            if (number(*rate, r) && r > 0) {
                key.rate = r;
            } else {
                warnings.push_back(at + ": \"rate\" must be a number above 0 (2 used)");
            }
        }
        // Catches misspelled members, for instance "eazing", which would otherwise go unnoticed.
        // The key itself is kept.
        for (const auto& m : entry.GetObject()) {
            const std::string_view name = json_text::text(m.name);
            if (name != "time" && name != "value" && name != "easing" && name != "rate")
                warnings.push_back(at + ": unknown member \"" + std::string(name) + "\" (skipped)");
        }
        out.push_back(std::move(key));
    }
    // Keys with equal times keep their file order. valueAt then blends towards the first of them
    // and continues from the last, which makes a sudden change possible.
    std::stable_sort(out.begin(), out.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return !out.empty();
}

}  // namespace engine::keyframe_json
