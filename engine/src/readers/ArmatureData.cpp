/*
 * Reads an armature, its bones and keyframed animations, from JSON into an ArmatureData.
 * readArmatureFile() finds and loads the file, then hands the text and the file's folder to
 * readArmature(), which runs an ArmatureParser. Bones are read before animations, because tracks
 * refer to bones by index. A fault in the file's structure or in a bone ends the read with an
 * error, while unknown members and tracks that cannot be used are skipped with a warning.
 */
#include "engine/ArmatureData.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "JsonText.h"
#include "KeyframeJson.h"
#include "engine/AssetPath.h"
#include "engine/FileUtils.h"

namespace engine {

namespace {

using json_text::member;
using json_text::text;
using JsonValue = rapidjson::Value;

// Serves one read: the helpers fill the object behind m_data, leave the reason for a failure in
// m_error and collect warnings on the way.
class ArmatureParser {
public:
    explicit ArmatureParser(std::string baseDir) : m_baseDir(std::move(baseDir)) {}

    ArmatureReadResult read(std::string_view json) {
        rapidjson::Document dom;
        if (std::string error = json_text::parse(dom, json); !error.empty()) return fail(error);
        if (std::string error =
                json_text::checkHeader(dom, ArmatureData::kFormat, ArmatureData::kVersion);
            !error.empty())
            return fail(error);
        warnUnknown(dom, "file", {"format", "version", "name", "bones", "animations"});
        auto data = std::make_shared<ArmatureData>();
        // A plain pointer for the helpers; `data` owns the object and is handed out only when the
        // whole file was accepted.
        m_data = data.get();
        const JsonValue* name = member(dom, "name");
        if (!name || !name->IsString() || name->GetStringLength() == 0) return fail("no \"name\"");
        data->name = text(*name);
        const JsonValue* bones = member(dom, "bones");
        if (!bones || !bones->IsArray()) return fail("\"bones\" must be an array");
        // Checked before any bone is read, since the search for equal names in readBone() grows
        // with the square of the count.
        if (bones->Size() > ArmatureData::kMaxBones)
            return fail("more than " + std::to_string(ArmatureData::kMaxBones) + " bones");
        // An index in this array becomes the bone's index in the result, because a bone that
        // cannot be read ends the read instead of being left out.
        for (rapidjson::SizeType i = 0; i < bones->Size(); ++i)
            if (!readBone((*bones)[i], "bone " + std::to_string(i))) return fail(m_error);
        if (const JsonValue* animations = member(dom, "animations")) {
            if (!animations->IsArray()) return fail("\"animations\" must be an array");
            for (rapidjson::SizeType i = 0; i < animations->Size(); ++i)
                if (!readAnimation((*animations)[i], "animation " + std::to_string(i)))
                    return fail(m_error);
        }
        return {std::move(data), {}, std::move(m_warnings)};
    }

private:
    // A failed read gives neither data nor the warnings gathered so far.
    ArmatureReadResult fail(std::string error) { return {nullptr, std::move(error), {}}; }
    // Gives false so that a reader can store its message and leave in one statement.
    bool error(std::string text) {
        m_error = std::move(text);
        return false;
    }

    // `object` must be a JSON object, which the bone and animation readers test first.
    void warnUnknown(const JsonValue& object, const std::string& where,
                     std::initializer_list<std::string_view> known) {
        for (const auto& entry : object.GetObject()) {
            const std::string_view name = text(entry.name);
            if (std::find(known.begin(), known.end(), name) == known.end())
                m_warnings.push_back(where + ": unknown member \"" + std::string(name) +
                                     "\" (skipped)");
        }
    }

    // A rest-pose field: absent keeps the default, present must be right.
    bool field(const JsonValue& bone, const char* name, KeyedProperty property, KeyValue& out,
               const std::string& where) {
        const JsonValue* value = member(bone, name);
        // `out` already holds the default, so an absent field succeeds and leaves it as it was.
        if (!value) return true;
        std::string problem = keyframe_json::readValue(*value, property, out);
        return problem.empty() || error(where + ": " + problem);
    }

    bool readBone(const JsonValue& json, const std::string& where) {
        if (!json.IsObject()) return error(where + ": a bone is an object");
        warnUnknown(json, where,
                    {"name", "parent", "picture", "position", "rotation", "scale", "z", "opacity",
                     "color", "visible", "anchor"});
        BoneData bone;
        const JsonValue* name = member(json, "name");
        if (!name || !name->IsString() || name->GetStringLength() == 0)
            return error(where + ": no \"name\"");
        bone.name = text(*name);
        const std::string at = "bone \"" + bone.name + "\"";
        // Parents and tracks name their bone, and boneIndex() gives the first match, so a second
        // bone of the same name could never be reached.
        if (m_data->boneIndex(bone.name) >= 0) return error(at + ": two bones of this name");
        if (const JsonValue* parent = member(json, "parent");
            parent && !(parent->IsString() && parent->GetStringLength() == 0)) {
            // Only bones already read can be found, and this one is not yet in the list. So a bone
            // cannot be its own parent, no cycle can form, and parents come before children as
            // Armature::computeTransforms() needs. An absent or empty parent leaves the default.
            bone.parent = m_data->boneIndex(text(*parent));
            if (bone.parent < 0) return error(at + ": its parent must be a bone listed before it");
        }
        if (const JsonValue* picture = member(json, "picture")) {
            if (!picture->IsString()) return error(at + ": \"picture\" must be a file name");
            bone.picture = resolve(text(*picture));
        }
        // field() works on KeyValue, so the defaults are copied in and the results taken out
        // below; a field missing from the file comes back unchanged.
        KeyValue position = bone.position, rotation = bone.rotation, scale = bone.scale;
        KeyValue opacity = bone.opacity, color = bone.color, visible = bone.visible;
        // Has no keyed property of its own and is read by the rules of Position, being a Vec2 too.
        KeyValue anchor = bone.anchor;
        if (!field(json, "position", KeyedProperty::Position, position, at) ||
            !field(json, "rotation", KeyedProperty::Rotation, rotation, at) ||
            !field(json, "scale", KeyedProperty::Scale, scale, at) ||
            !field(json, "opacity", KeyedProperty::Opacity, opacity, at) ||
            !field(json, "color", KeyedProperty::Color, color, at) ||
            !field(json, "visible", KeyedProperty::Visible, visible, at) ||
            !field(json, "anchor", KeyedProperty::Position, anchor, at))
            return false;
        bone.position = std::get<Vec2>(position);
        bone.rotation = std::get<float>(rotation);
        bone.scale = std::get<Vec2>(scale);
        bone.opacity = std::get<float>(opacity);
        bone.color = std::get<Color3B>(color);
        bone.visible = std::get<bool>(visible);
        bone.anchor = std::get<Vec2>(anchor);
        if (const JsonValue* z = member(json, "z")) {
            // A number written as 2.0 is refused as well, since RapidJSON keeps it as a double.
            if (!z->IsInt()) return error(at + ": \"z\" must be a whole number");
            bone.z = z->GetInt();
        }
        // Added only after each check has passed, so the list never holds half a bone.
        m_data->bones.push_back(std::move(bone));
        return true;
    }

    bool readAnimation(const JsonValue& json, const std::string& where) {
        if (!json.IsObject()) return error(where + ": an animation is an object");
        warnUnknown(json, where, {"name", "duration", "loop", "bones"});
        AnimationData animation;
        const JsonValue* name = member(json, "name");
        if (!name || !name->IsString() || name->GetStringLength() == 0)
            return error(where + ": no \"name\"");
        animation.name = text(*name);
        const std::string at = "animation \"" + animation.name + "\"";
        // Armature::play() picks by name and would only ever find the first of two.
        if (m_data->animation(animation.name)) return error(at + ": two animations of this name");
        const JsonValue* duration = member(json, "duration");
        // Zero is allowed: such an animation is a single pose that play() never loops.
        if (!duration || !duration->IsNumber() || !std::isfinite(duration->GetDouble()) ||
            duration->GetDouble() < 0)
            return error(at + ": \"duration\" must be a number of seconds from 0");
        animation.duration = static_cast<float>(duration->GetDouble());
        if (const JsonValue* loop = member(json, "loop")) {
            if (!loop->IsBool()) return error(at + ": \"loop\" must be true or false");
            animation.loop = loop->GetBool();
        }
        // Without this member the animation has no tracks and shows the rest pose for its
        // duration.
        if (const JsonValue* bones = member(json, "bones")) {
            if (!bones->IsObject()) return error(at + ": \"bones\" must be an object");
            // Gives no result to test: trouble in one bone's tracks adds a warning and the rest of
            // the animation is kept.
            for (const auto& entry : bones->GetObject())
                readBoneTracks(entry.name, entry.value, at, animation);
        }
        m_data->animations.push_back(std::move(animation));
        return true;
    }

    void readBoneTracks(const JsonValue& boneName, const JsonValue& json, const std::string& at,
                        AnimationData& animation) {
        const std::string where = at + " bone \"" + std::string(text(boneName)) + "\"";
        const int bone = m_data->boneIndex(text(boneName));
        // Ends only this bone's tracks; the caller goes on with the next entry.
        if (bone < 0) return m_warnings.push_back(where + ": no such bone (skipped)");
        if (!json.IsObject())
            return m_warnings.push_back(where + ": must be an object of properties (skipped)");
        for (const auto& track : json.GetObject()) {
            const std::string_view propertyName = text(track.name);
            auto property = keyedPropertyNamed(propertyName);
            if (!property) {
                m_warnings.push_back(where + ": \"" + std::string(propertyName) +
                                     "\" cannot be animated (skipped)");
                continue;
            }
            BoneTrack entry{bone, *property, {}};
            // The track is kept only when readKeys() accepts it; otherwise the property stays at
            // its rest value in this animation.
            if (keyframe_json::readKeys(track.value, *property,
                                        where + " \"" + std::string(propertyName) + "\"",
                                        entry.keys, m_warnings)) {
                // Resolved as the bones' own pictures are, so one file has one name throughout and
                // Armature::textureFor() finds it again.
                if (*property == KeyedProperty::Picture)
                    for (Keyframe& key : entry.keys)
                        key.value = resolve(std::get<std::string>(key.value));
                animation.tracks.push_back(std::move(entry));
            }
        }
    }

    // A file beside the armature wins over the plain name: with the folder "hero" and the picture
    // "arm.png", "arm.png" in "hero" is tried first, and the name stays as written if nothing is
    // there. An empty name stays empty, which draws nothing.
    std::string resolve(std::string_view picture) const {
        if (picture.empty() || m_baseDir.empty()) return std::string(picture);
        std::string beside = joinPath(m_baseDir, picture);
        if (FileUtils::instance().exists(beside)) return beside;
        return std::string(picture);
    }

    std::string m_baseDir;
    ArmatureData* m_data = nullptr;
    std::string m_error;
    std::vector<std::string> m_warnings;
};

}  // namespace

// Gives -1 when no bone has the name; callers must test for it before using the result as an
// index.
int ArmatureData::boneIndex(std::string_view bone) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

// The pointer looks into the `animations` vector, so it holds only while that vector is neither
// changed nor destroyed. Null when the name is unknown.
const AnimationData* ArmatureData::animation(std::string_view name) const {
    for (const AnimationData& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

// With an empty `baseDir` picture names are kept exactly as the file has them.
ArmatureReadResult readArmature(std::string_view json, const std::string& baseDir) {
    return ArmatureParser(baseDir).read(json);
}

ArmatureReadResult readArmatureFile(std::string_view name) {
    const std::string path = FileUtils::instance().fullPathFor(name);
    if (path.empty()) return {nullptr, "file not found: " + std::string(name), {}};
    auto text = FileUtils::instance().readText(path);
    if (!text) return {nullptr, "cannot read " + std::string(name), {}};
    // Pictures are sought beside the file that was found, so the folder comes from the full path
    // and not from the name asked for.
    return readArmature(*text, folderOfPath(path));
}

}  // namespace engine
