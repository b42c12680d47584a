/*
 * Prints interface, layout and armature files as JSON, working from the engine's parsed documents
 * and not from the file text. The two public printers read the file, pick a reader, return its
 * error if it yields no document, and otherwise pass the result to one of writeInterface,
 * writeLayout or writeArmature. Those walk the tree or lists and share the small helpers for
 * vectors, colours, key frames and properties. Every helper writes to the same streaming writer,
 * so calls must follow JSON order: a key, then exactly one value, with each object and array
 * closed by whoever opened it.
 */
#include "InterfaceInspect.h"

#include "JsonOutput.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/ArmatureData.h"
#include "engine/InterfaceDocument.h"
#include "engine/LayoutDocument.h"

namespace fs = std::filesystem;

namespace {

using namespace lab;

// Written as the array [x, y], with each part in the short float form of writeNumber.
void writeVec2(JsonWriter& writer, engine::Vec2 v) {
    writer.StartArray();
    writeNumber(writer, v.x);
    writeNumber(writer, v.y);
    writer.EndArray();
}

void writeColor(JsonWriter& writer, engine::Color3B c) {
    writer.StartArray();
    writer.Int(c.r);
    writer.Int(c.g);
    writer.Int(c.b);
    writer.EndArray();
}

// Tries the alternatives of the variant one after another, so the JSON form depends on the type
// held: a number, [x, y], a bool, [r, g, b] or text.
void writeKeyValue(JsonWriter& writer, const engine::KeyValue& value) {
    if (const auto* v = std::get_if<float>(&value)) return writeNumber(writer, *v);
    if (const auto* v = std::get_if<engine::Vec2>(&value)) return writeVec2(writer, *v);
    // Writer::Bool returns a bool, which the cast to void drops so that it can stand in a return
    // statement of a void function.
    if (const auto* v = std::get_if<bool>(&value)) return void(writer.Bool(*v));
    if (const auto* v = std::get_if<engine::Color3B>(&value)) return writeColor(writer, *v);
    // Reached when none of the types above matched, so the value must be a string; std::get throws
    // std::bad_variant_access otherwise. A type added to KeyValue needs its own branch before this
    // line.
    writeString(writer, std::get<std::string>(value));
}

// Writes an array and no key, so the caller writes "keys" first. The frames appear in the order
// the vector holds them; no sorting happens here.
void writeKeys(JsonWriter& writer, const std::vector<engine::Keyframe>& keys) {
    writer.StartArray();
    for (const engine::Keyframe& key : keys) {
        writer.StartObject();
        writer.Key("time");
        writeNumber(writer, key.time);
        writer.Key("value");
        writeKeyValue(writer, key.value);
        writer.Key("easing");
        writeString(writer, engine::nameOf(key.easing));
        writer.Key("rate");
        writeNumber(writer, key.rate);
        writer.EndObject();
    }
    writer.EndArray();
}

void writeProperties(JsonWriter& writer, const engine::NodeProperties& properties) {
    writer.StartObject();
    for (const auto& [name, value] : properties.entries) {
        // The name goes out through writeString, not Key, so that invalid UTF-8 in it is repaired.
        // The writer takes a string in this position of an object as a member name.
        writeString(writer, name);
        writeValue(writer, value);
    }
    writer.EndObject();
}

// Writes its own key, so an object must be open. The array is present even when there are no
// warnings, which lets a consumer read it without testing for it.
void writeWarnings(JsonWriter& writer, const std::vector<std::string>& warnings) {
    writer.Key("warnings");
    writer.StartArray();
    for (const std::string& warning : warnings) writeString(writer, warning);
    writer.EndArray();
}

// Empty text leaves out the key as well as the value, so an absent member in the output means the
// reader's field was empty.
void writeOptional(JsonWriter& writer, const char* key, const std::string& text) {
    if (text.empty()) return;
    writer.Key(key);
    writeString(writer, text);
}

// Anything other than Owner prints as "root", so a further enum value would need its own case
// here.
const char* targetName(engine::BindingTarget target) {
    return target == engine::BindingTarget::Owner ? "owner" : "root";
}

// ---- interface files

void writeInterfaceNode(JsonWriter& writer, const engine::InterfaceNode& node) {
    writer.StartObject();
    writer.Key("class");
    writeString(writer, node.className);
    writeOptional(writer, "custom", node.customClass);
    writeOptional(writer, "file", node.file);
    if (!node.member.empty()) {
        writeOptional(writer, "member", node.member);
        writer.Key("memberTarget");
        writer.String(targetName(node.memberTarget));
    }
    if (!node.handler.empty()) {
        writeOptional(writer, "handler", node.handler);
        writer.Key("handlerTarget");
        writer.String(targetName(node.handlerTarget));
        writer.Key("handlerEvents");
        writer.StartArray();
        for (const std::string& event : node.handlerEvents) writeString(writer, event);
        writer.EndArray();
    }
    writer.Key("properties");
    writeProperties(writer, node.properties);
    writer.Key("customProperties");
    writeProperties(writer, node.customProperties);
    writer.Key("animations");
    writer.StartArray();
    // A node's tracks from different timelines share this one array; the "timeline" member tells
    // them apart.
    for (const engine::InterfaceTrack& track : node.tracks) {
        writer.StartObject();
        writer.Key("timeline");
        writeString(writer, track.timeline);
        writer.Key("property");
        writeString(writer, engine::nameOf(track.property));
        writer.Key("keys");
        writeKeys(writer, track.keys);
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("children");
    writer.StartArray();
    for (const engine::InterfaceNode& child : node.children) writeInterfaceNode(writer, child);
    writer.EndArray();
    writer.EndObject();
}

// Requires result.document to be set, which printInterfaceFile checks before calling.
void writeInterface(JsonWriter& writer, const engine::InterfaceDocumentResult& result) {
    const engine::InterfaceDocument& document = *result.document;
    writer.StartObject();
    writer.Key("format");
    writeString(writer, engine::InterfaceDocument::kFormat);
    writer.Key("timelines");
    writer.StartArray();
    for (const engine::InterfaceTimeline& timeline : document.timelines) {
        writer.StartObject();
        writer.Key("name");
        writeString(writer, timeline.name);
        writer.Key("duration");
        writeNumber(writer, timeline.duration);
        writer.Key("autoplay");
        // The document stores the autoplay timeline by name, and the comparison turns that into a
        // flag on each timeline. If the name matches none of them, they all print false.
        writer.Bool(timeline.name == document.autoplay);
        writeOptional(writer, "next", timeline.next);
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("root");
    writeInterfaceNode(writer, document.root);
    writeWarnings(writer, result.warnings);
    writer.EndObject();
}

// ---- layouts

void writeWidget(JsonWriter& writer, const engine::LayoutWidget& widget) {
    writer.StartObject();
    writer.Key("type");
    writeString(writer, engine::nameOf(widget.type));
    writer.Key("name");
    writeString(writer, widget.name);
    writer.Key("properties");
    writeProperties(writer, widget.properties);
    writer.Key("children");
    writer.StartArray();
    for (const engine::LayoutWidget& child : widget.children) writeWidget(writer, child);
    writer.EndArray();
    writer.EndObject();
}

// Requires result.document to be set; printCsbFile checks it first.
void writeLayout(JsonWriter& writer, const engine::LayoutDocumentResult& result) {
    writer.StartObject();
    writer.Key("format");
    writeString(writer, engine::LayoutDocument::kFormat);
    writer.Key("root");
    writeWidget(writer, result.document->root);
    writeWarnings(writer, result.warnings);
    writer.EndObject();
}

// ---- armatures

void writeBone(JsonWriter& writer, const engine::ArmatureData& armature,
               const engine::BoneData& bone) {
    writer.StartObject();
    writer.Key("name");
    writeString(writer, bone.name);
    writer.Key("parent");
    // A negative index means the bone has no parent and prints as null. Index 0 is a real parent,
    // so the test must be >= 0 and not > 0.
    if (bone.parent >= 0) {
        writeString(writer, armature.bones[static_cast<std::size_t>(bone.parent)].name);
    } else {
        writer.Null();
    }
    writer.Key("picture");
    writeString(writer, bone.picture);
    writer.Key("position");
    writeVec2(writer, bone.position);
    writer.Key("rotation");
    writeNumber(writer, bone.rotation);
    writer.Key("scale");
    writeVec2(writer, bone.scale);
    writer.Key("z");
    writer.Int(bone.z);
    writer.Key("opacity");
    writeNumber(writer, bone.opacity);
    writer.Key("color");
    writeColor(writer, bone.color);
    writer.Key("visible");
    writer.Bool(bone.visible);
    writer.Key("anchor");
    writeVec2(writer, bone.anchor);
    writer.EndObject();
}

// Requires result.armature to be set. Bones are written before animations, and the tracks refer
// back to them by name.
void writeArmature(JsonWriter& writer, const engine::ArmatureReadResult& result) {
    const engine::ArmatureData& armature = *result.armature;
    writer.StartObject();
    writer.Key("format");
    writeString(writer, engine::ArmatureData::kFormat);
    writer.Key("name");
    writeString(writer, armature.name);
    writer.Key("bones");
    writer.StartArray();
    for (const engine::BoneData& bone : armature.bones) writeBone(writer, armature, bone);
    writer.EndArray();
    writer.Key("animations");
    writer.StartArray();
    for (const engine::AnimationData& animation : armature.animations) {
        writer.StartObject();
        writer.Key("name");
        writeString(writer, animation.name);
        writer.Key("duration");
        writeNumber(writer, animation.duration);
        writer.Key("loop");
        writer.Bool(animation.loop);
        writer.Key("tracks");
        writer.StartArray();
        for (const engine::BoneTrack& track : animation.tracks) {
            writer.StartObject();
            writer.Key("bone");
            // track.bone must be a valid index into armature.bones: it has no "none" case like a
            // bone's parent, and operator[] does not check the range.
            writeString(writer, armature.bones[static_cast<std::size_t>(track.bone)].name);
            writer.Key("property");
            writeString(writer, engine::nameOf(track.property));
            writer.Key("keys");
            writeKeys(writer, track.keys);
            writer.EndObject();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    writeWarnings(writer, result.warnings);
    writer.EndObject();
}

// ---- files

// The "format" member of a JSON object, or empty text.
std::string formatOf(const std::string& text) {
    rapidjson::Document dom;
    // The iterative flag keeps deeply nested input from using up the call stack. Comments and
    // trailing commas are accepted, so a file containing them still gets its format recognised.
    dom.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag |
              rapidjson::kParseTrailingCommasFlag>(text.data(), text.size());
    // Parse errors, a top level that is not an object and a missing or non-text "format" all give
    // the same empty result, which printCsbFile passes on to the layout reader.
    if (dom.HasParseError() || !dom.IsObject()) return {};
    auto found = dom.FindMember("format");
    if (found == dom.MemberEnd() || !found->value.IsString()) return {};
    return {found->value.GetString(), found->value.GetStringLength()};
}

}  // namespace

bool printInterfaceFile(const fs::path& file, std::string& json, std::string& error) {
    const auto text = readWholeFile(file, error);
    if (!text) return false;
    const engine::InterfaceDocumentResult result = engine::readInterfaceDocument(*text);
    // The document is tested before writeInterface, which dereferences it without a check.
    if (!result.document) {
        error = file.string() + ": " + result.error;
        return false;
    }
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writeInterface(writer, result);
    json = finishJson(buffer);
    return true;
}

bool printCsbFile(const fs::path& file, std::string& json, std::string& error) {
    const auto text = readWholeFile(file, error);
    if (!text) return false;
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    // The text is parsed here just to choose the reader; the chosen reader then gets the full text
    // again.
    const std::string format = formatOf(*text);
    // Only a format that is present and unknown is refused here. An empty one passes, so that a
    // broken file gets the layout reader's specific message instead of this general one.
    if (!format.empty() && format != engine::ArmatureData::kFormat &&
        format != engine::LayoutDocument::kFormat) {
        error = file.string() +
                ": neither a layout (\"fruit-layout\") nor a skeletal animation "
                "(\"fruit-armature\") file";
        return false;
    }
    if (format == engine::ArmatureData::kFormat) {
        const engine::ArmatureReadResult result =
            engine::readArmature(*text, file.parent_path().string());
        if (!result.armature) {
            error = file.string() + ": " + result.error;
            return false;
        }
        writeArmature(writer, result);
    } else {
        // Anything else is read as a layout, whose reader names what is wrong.
        const engine::LayoutDocumentResult result = engine::readLayoutDocument(*text);
        if (!result.document) {
            error = file.string() + ": " + result.error;
            return false;
        }
        writeLayout(writer, result);
    }
    // Both branches wrote into the same buffer, and each failure returned earlier, so json is set
    // only for a complete document.
    json = finishJson(buffer);
    return true;
}
