#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Keyframe.h"

namespace engine {

// One bone of a skeleton: a picture (or none) placed relative to its parent bone.
struct BoneData {
    std::string name;
    int parent = -1;      // index of the parent bone (always an earlier one), -1 for none
    std::string picture;  // resolved name; empty for a bone that only moves its children
    Vec2 position;        // in the parent bone's space (the armature's for a root bone)
    float rotation = 0;   // degrees, clockwise
    Vec2 scale{1, 1};
    int z = 0;  // draw order among all bones; equal z keeps file order
    float opacity = 255;
    Color3B color;
    bool visible = true;
    Vec2 anchor{0.5f, 0.5f};  // the point of the picture (0..1) that sits on the bone
};

// The key frames of one property of one bone in one animation.
struct BoneTrack {
    int bone = 0;
    KeyedProperty property = KeyedProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time, not empty
};

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds
    bool loop = false;
    std::vector<BoneTrack> tracks;
};

// A skeletal animation file (the game's ".csb" armatures): one armature, its bones in file
// order and its named animations.
struct ArmatureData {
    static constexpr std::string_view kFormat = "fruit-armature";
    static constexpr int kVersion = 1;
    static constexpr int kMaxBones = 256;

    std::string name;
    std::vector<BoneData> bones;
    std::vector<AnimationData> animations;

    [[nodiscard]] int boneIndex(std::string_view bone) const;
    [[nodiscard]] const AnimationData* animation(std::string_view name) const;
};

struct ArmatureReadResult {
    std::shared_ptr<const ArmatureData> armature;  // null when reading failed
    std::string error;
    std::vector<std::string> warnings;
};

// Reads the JSON of an armature file. Picture names are taken relative to `baseDir` when a
// file of that name exists there, else as they are (through the search paths). Bad key
// frames and unknown members are skipped with a warning; a bone whose parent is not an
// earlier bone, two bones or animations of one name, or a malformed file give an error.
[[nodiscard]] ArmatureReadResult readArmature(std::string_view json,
                                              const std::string& baseDir = {});
// Finds `name` through FileUtils and reads it, pictures first beside the file.
[[nodiscard]] ArmatureReadResult readArmatureFile(std::string_view name);

}  // namespace engine
