#pragma once

#include <string_view>

#include "engine/LayoutDocument.h"
#include "engine/LoadContext.h"
#include "engine/Node.h"

namespace engine {

// Builds widget trees from layout files (see docs/formats.md). A "node" widget is a
// ui::Widget, "image" a Sprite, "text" a ui::Text, "button" a ui::Button and "checkbox" a
// ui::CheckBox; each gets its name, and its properties in the file's order. An unknown or
// malformed property is skipped with one log line naming the file. Pictures come from the
// context's texture cache.
class LayoutReader {
public:
    // The root widget of `file` (found through FileUtils), or null with one error line naming
    // the file when it cannot be read.
    [[nodiscard]] static RefPtr<Node> createNode(const LoadContext& context, std::string_view file);
    // Builds a document read before; `file` names it in log lines.
    [[nodiscard]] static RefPtr<Node> build(const LoadContext& context,
                                            const LayoutDocument& document,
                                            std::string_view file = {});

    // The first node named `name` in a depth-first walk of `root` (itself first), or null.
    [[nodiscard]] static Node* findWidgetByName(Node* root, std::string_view name);
};

}  // namespace engine
