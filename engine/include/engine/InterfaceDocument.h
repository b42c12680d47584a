#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Keyframe.h"
#include "engine/NodeProperties.h"

namespace engine {

// Whom a member or handler name of an interface file is offered to.
enum class BindingTarget {
    Root,   // the file's root node
    Owner,  // the object the file was read for (a dialog, a layer); nothing when none
};

// The key frames of one property of one node in one timeline.
struct InterfaceTrack {
    std::string timeline;
    KeyedProperty property = KeyedProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time, not empty
};

// One node of an interface file as written, before any node is made.
struct InterfaceNode {
    static constexpr std::string_view kFileClass = "File";

    std::string className;    // an engine class, or kFileClass for a nested file
    std::string customClass;  // a game class made by a registered loader; empty for none
    std::string file;         // the nested interface file of a kFileClass node
    std::string member;       // empty for none
    BindingTarget memberTarget = BindingTarget::Root;
    std::string handler;  // menu items and control buttons; empty for none
    BindingTarget handlerTarget = BindingTarget::Root;
    std::vector<std::string> handlerEvents;  // control buttons; empty means touchUpInside
    NodeProperties properties;
    NodeProperties customProperties;
    std::vector<InterfaceTrack> tracks;
    std::vector<InterfaceNode> children;
};

struct InterfaceTimeline {
    std::string name;
    float duration = 0;  // seconds
    std::string next;    // played when this one ends; empty for none
};

// An interface file (the game's ".ccbi" names): a node tree and its named timelines.
struct InterfaceDocument {
    static constexpr std::string_view kFormat = "fruit-interface";
    static constexpr int kVersion = 1;
    // Deeper trees are refused: they are damaged files, and building them would recurse.
    static constexpr int kMaxDepth = 64;

    std::vector<InterfaceTimeline> timelines;
    std::string autoplay;  // the timeline started when the file is loaded; empty for none
    InterfaceNode root;
};

struct InterfaceDocumentResult {
    std::shared_ptr<const InterfaceDocument> document;  // null when reading failed
    std::string error;                                  // why; empty on success
    // What was skipped (unknown members, bad key frames...), one line each.
    std::vector<std::string> warnings;
};

// Reads the JSON of an interface file. Unknown members and malformed key frames are skipped
// with a warning; a file that is not an interface file, or whose node tree is malformed,
// gives an error.
[[nodiscard]] InterfaceDocumentResult readInterfaceDocument(std::string_view json);
// Finds `name` through FileUtils and reads it. Errors: "file not found: NAME", or the reason.
[[nodiscard]] InterfaceDocumentResult readInterfaceDocumentFile(std::string_view name);

}  // namespace engine
