/*
 * Turns interface files, layouts and armatures into JSON text for the inspector. The two entry
 * points at the bottom read the whole file, hand its text to an engine reader and pass the result
 * to builder functions, which assemble one Json tree for toolkit::writeJson. The builders
 * dereference the reader's result without a check, so the entry points test it first and otherwise
 * report the reader's error. Node trees are walked recursively, and the small helpers at the top
 * are shared between the formats.
 */
#include "InterfaceInspect.h"

#include "JsonOutput.h"

#include <rapidjson/document.h>

#include <optional>

#include "engine/ArmatureData.h"
#include "engine/InterfaceDocument.h"
#include "engine/LayoutDocument.h"

namespace fs = std::filesystem;

namespace {

using namespace lab;
using toolkit::Json;

Json vec2(engine::Vec2 v) { return Json::array({v.x, v.y}); }

Json color(engine::Color3B c) { return Json::array({c.r, c.g, c.b}); }

// Tries the variant's types one after another; the last line takes what is left to be a string,
// and std::get would throw if it were not. A new type in KeyValue needs its own line here.
Json keyValue(const engine::KeyValue& value) {
    if (const auto* v = std::get_if<float>(&value)) return *v;
    if (const auto* v = std::get_if<engine::Vec2>(&value)) return vec2(*v);
    if (const auto* v = std::get_if<bool>(&value)) return *v;
    if (const auto* v = std::get_if<engine::Color3B>(&value)) return color(*v);
    return std::get<std::string>(value);
}

// Frames keep the order the reader gave them, and a track without frames gives an empty array.
Json keys(const std::vector<engine::Keyframe>& keyframes) {
    Json out = Json::array();
    for (const engine::Keyframe& key : keyframes) {
        out.push(Json::object({{"time", key.time},
                               {"value", keyValue(key.value)},
                               {"easing", engine::nameOf(key.easing)},
                               {"rate", key.rate}}));
    }
    return out;
}

// Values go through jsonOf, so nested lists and dictionaries are converted too. Without entries
// the result is an empty object.
Json properties(const engine::NodeProperties& properties) {
    Json out = Json::object();
    for (const auto& [name, value] : properties.entries) out.set(name, jsonOf(value));
    return out;
}

Json texts(const std::vector<std::string>& lines) { return Json::arrayOf(lines); }

// Empty text leaves the key out altogether, so the output shows an absent member and not an empty
// string.
void setOptional(Json& object, const char* key, const std::string& text) {
    if (!text.empty()) object.set(key, text);
}

// Whatever is not Owner prints as "root"; a third target would need its own case.
const char* targetName(engine::BindingTarget target) {
    return target == engine::BindingTarget::Owner ? "owner" : "root";
}

// ---- interface files

Json interfaceNode(const engine::InterfaceNode& node) {
    // Calls itself for each child, so the output nests as the node tree does. Properties,
    // animations and children are written even when empty, while the optional names and bindings
    // appear only when set.
    Json out = Json::object({{"class", node.className}});
    setOptional(out, "custom", node.customClass);
    setOptional(out, "file", node.file);
    // The target says something only together with a member name, so the two are written as a pair
    // or not at all; the handler below follows the same rule with its events.
    if (!node.member.empty()) {
        out.set("member", node.member);
        out.set("memberTarget", targetName(node.memberTarget));
    }
    if (!node.handler.empty()) {
        out.set("handler", node.handler);
        out.set("handlerTarget", targetName(node.handlerTarget));
        out.set("handlerEvents", texts(node.handlerEvents));
    }
    out.set("properties", properties(node.properties));
    out.set("customProperties", properties(node.customProperties));
    Json animations = Json::array();
    for (const engine::InterfaceTrack& track : node.tracks) {
        animations.push(Json::object({{"timeline", track.timeline},
                                      {"property", engine::nameOf(track.property)},
                                      {"keys", keys(track.keys)}}));
    }
    out.set("animations", std::move(animations));
    Json children = Json::array();
    for (const engine::InterfaceNode& child : node.children) children.push(interfaceNode(child));
    out.set("children", std::move(children));
    return out;
}

// result.document must be set; printInterfaceFile checks that before calling.
Json interfaceDocument(const engine::InterfaceDocumentResult& result) {
    const engine::InterfaceDocument& document = *result.document;
    Json timelines = Json::array();
    for (const engine::InterfaceTimeline& timeline : document.timelines) {
        // The document holds its autoplay timeline as a name, which becomes a flag on each
        // timeline here. With timelines "idle" and "intro" and autoplay "intro", only "intro"
        // prints true; a name that matches none leaves them all false.
        Json entry = Json::object({{"name", timeline.name},
                                   {"duration", timeline.duration},
                                   {"autoplay", timeline.name == document.autoplay}});
        setOptional(entry, "next", timeline.next);
        timelines.push(std::move(entry));
    }
    return Json::object({{"format", engine::InterfaceDocument::kFormat},
                         {"timelines", std::move(timelines)},
                         {"root", interfaceNode(document.root)},
                         {"warnings", texts(result.warnings)}});
}

// ---- layouts

Json widget(const engine::LayoutWidget& node) {
    Json children = Json::array();
    for (const engine::LayoutWidget& child : node.children) children.push(widget(child));
    return Json::object({{"type", engine::nameOf(node.type)},
                         {"name", node.name},
                         {"properties", properties(node.properties)},
                         {"children", std::move(children)}});
}

// result.document must be set; printCsbFile returns with an error before this when it is not.
Json layout(const engine::LayoutDocumentResult& result) {
    return Json::object({{"format", engine::LayoutDocument::kFormat},
                         {"root", widget(result.document->root)},
                         {"warnings", texts(result.warnings)}});
}

// ---- armatures

Json bone(const engine::ArmatureData& armature, const engine::BoneData& bone) {
    // parent is a position in armature.bones, and a negative one means no parent, written as an
    // empty Json(). If bone 0 is "body" and another bone has parent 0, that bone prints "body" as
    // its parent, so nobody has to count positions.
    return Json::object({
        {"name", bone.name},
        {"parent", bone.parent >= 0 ? Json(armature.bones[static_cast<std::size_t>(bone.parent)].name) : Json()},
        {"picture", bone.picture},
        {"position", vec2(bone.position)},
        {"rotation", bone.rotation},
        {"scale", vec2(bone.scale)},
        {"z", bone.z},
        {"opacity", bone.opacity},
        {"color", color(bone.color)},
        {"visible", bone.visible},
        {"anchor", vec2(bone.anchor)},
    });
}

// result.armature must be set, as printCsbFile makes sure.
Json armature(const engine::ArmatureReadResult& result) {
    const engine::ArmatureData& armature = *result.armature;
    Json bones = Json::array();
    for (const engine::BoneData& each : armature.bones) bones.push(bone(armature, each));
    Json animations = Json::array();
    for (const engine::AnimationData& animation : armature.animations) {
        Json tracks = Json::array();
        for (const engine::BoneTrack& track : animation.tracks) {
            // track.bone is a position in armature.bones and has to lie inside it; as with
            // parents, the name is printed in its place.
            tracks.push(Json::object({{"bone", armature.bones[static_cast<std::size_t>(track.bone)].name},
                                      {"property", engine::nameOf(track.property)},
                                      {"keys", keys(track.keys)}}));
        }
        animations.push(Json::object({{"name", animation.name},
                                      {"duration", animation.duration},
                                      {"loop", animation.loop},
                                      {"tracks", std::move(tracks)}}));
    }
    return Json::object({{"format", engine::ArmatureData::kFormat},
                         {"name", armature.name},
                         {"bones", std::move(bones)},
                         {"animations", std::move(animations)},
                         {"warnings", texts(result.warnings)}});
}

// ---- files

// The "format" member of a JSON object, or empty text.
std::string formatOf(const std::string& text) {
    rapidjson::Document dom;
    // Iterative parsing keeps deep nesting off the call stack. Comments and trailing commas are
    // accepted, so a file that has them can still be told apart by its format.
    dom.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag |
              rapidjson::kParseTrailingCommasFlag>(text.data(), text.size());
    // FindMember may only be called on an object, so this test comes first. Broken JSON gives the
    // same empty text as a missing member.
    if (dom.HasParseError() || !dom.IsObject()) return {};
    const rapidjson::Value& root = dom;  // const iterators compare unambiguously in C++20
    auto found = root.FindMember("format");
    if (found == root.MemberEnd() || !found->value.IsString()) return {};
    // The text is copied out because dom owns it and ends with this function; passing the length
    // keeps a string with an embedded null character whole.
    return {found->value.GetString(), found->value.GetStringLength()};
}

}  // namespace

bool printInterfaceFile(const fs::path& file, std::string& json, std::string& error) {
    const auto text = readWholeFile(file, error);
    // readWholeFile has already put the reason in error.
    if (!text) return false;
    const engine::InterfaceDocumentResult result = engine::readInterfaceDocument(*text);
    if (!result.document) {
        // The reader was given only the text, so the path is added here.
        error = file.string() + ": " + result.error;
        return false;
    }
    json = toolkit::writeJson(interfaceDocument(result));
    return true;
}

bool printCsbFile(const fs::path& file, std::string& json, std::string& error) {
    const auto text = readWholeFile(file, error);
    if (!text) return false;
    const std::string format = formatOf(*text);
    // Empty text passes this test, so a file without a readable format still reaches the layout
    // reader below; only a format that is present and unknown is refused here.
    if (!format.empty() && format != engine::ArmatureData::kFormat &&
        format != engine::LayoutDocument::kFormat) {
        error = file.string() +
                ": neither a layout (\"fruit-layout\") nor a skeletal animation "
                "(\"fruit-armature\") file";
        return false;
    }
    if (format == engine::ArmatureData::kFormat) {
        // The armature reader also takes the file's folder: "a" for "a/b.csb", and empty text for
        // a bare "b.csb".
        const engine::ArmatureReadResult result =
            engine::readArmature(*text, file.parent_path().string());
        if (!result.armature) {
            error = file.string() + ": " + result.error;
            return false;
        }
        json = toolkit::writeJson(armature(result));
    } else {
        // Anything else is read as a layout, whose reader names what is wrong.
        const engine::LayoutDocumentResult result = engine::readLayoutDocument(*text);
        if (!result.document) {
            error = file.string() + ": " + result.error;
            return false;
        }
        json = toolkit::writeJson(layout(result));
    }
    return true;
}
