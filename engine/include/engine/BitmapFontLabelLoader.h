#pragma once

#include "engine/NodeLoader.h"

namespace engine {

// Bitmap-font labels ("BitmapFontLabel"): "text", "font" (a .fnt file), "alignment" ("left",
// "center", "right"), "maxLineWidth" and "lineHeight" (0: the font's).
class BitmapFontLabelLoader : public NodeLoader {
public:
    [[nodiscard]] std::string_view className() const override;
    [[nodiscard]] RefPtr<Node> createNode(const LoadContext& context,
                                          const NodeProperties& properties) const override;
    PropertyResult setProperty(const LoadContext& context, Node& node, std::string_view name,
                               const Value& value) const override;
};

}  // namespace engine
