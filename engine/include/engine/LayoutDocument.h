#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NodeProperties.h"

namespace engine {

// One widget of a layout file as written.
struct LayoutWidget {
    enum class Type { Node, Image, Text, Button, CheckBox };

    Type type = Type::Node;
    std::string name;           // empty for none
    NodeProperties properties;  // everything but "type", "name" and "children", in file order
    std::vector<LayoutWidget> children;
};

// A layout file (the game's ".csb" layouts): a tree of widgets found by name.
struct LayoutDocument {
    static constexpr std::string_view kFormat = "fruit-layout";
    static constexpr int kVersion = 1;
    static constexpr int kMaxDepth = 64;

    LayoutWidget root;
};

struct LayoutDocumentResult {
    std::shared_ptr<const LayoutDocument> document;  // null when reading failed
    std::string error;
    std::vector<std::string> warnings;
};

[[nodiscard]] std::string_view nameOf(LayoutWidget::Type type);

// Reads the JSON of a layout file. A widget of an unknown type, or a malformed tree, gives an
// error; unknown members of the file are skipped with a warning.
[[nodiscard]] LayoutDocumentResult readLayoutDocument(std::string_view json);
// Finds `name` through FileUtils and reads it. Errors: "file not found: NAME", or the reason.
[[nodiscard]] LayoutDocumentResult readLayoutDocumentFile(std::string_view name);

}  // namespace engine
