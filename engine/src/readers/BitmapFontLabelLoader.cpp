/*
 * Builds a bitmap font label from scene properties and applies later changes by name. Each value
 * is converted first and reaches the label only if the conversion succeeds. Names it doesn't know,
 * and nodes of another type, go on to NodeLoader.
 */
#include "engine/BitmapFontLabelLoader.h"

#include "LoaderSupport.h"
#include "engine/BitmapFontLabel.h"

namespace engine {

using namespace loader_support;

std::string_view BitmapFontLabelLoader::className() const {
    return "BitmapFontLabel";
}

// Made from its text and font at once, so the text is laid out once.
RefPtr<Node> BitmapFontLabelLoader::createNode(const LoadContext& context,
                                               const NodeProperties& properties) const {
    return BitmapFontLabel::create(context.textures, textOf(properties, "text"),
                                   textOf(properties, "font"));
}

PropertyResult BitmapFontLabelLoader::setProperty(const LoadContext& context, Node& node,
                                                  std::string_view name, const Value& value) const {
    // The index found here is cast straight to TextAlignment, so the order must match the enum's
    // values.
    static constexpr std::string_view kAlignments[] = {"left", "center", "right"};
    auto* label = as<BitmapFontLabel>(node);
    if (!label) return NodeLoader::setProperty(context, node, name, value);
    if (name == "text") {
        auto v = propertyText(value);
        if (v) label->setString(*v);
        return applied(v);
    }
    if (name == "font") {
        auto v = propertyText(value);
        // setFontFile() loads pages and lays out even for an unchanged name, so a font that is
        // already set is skipped. setString() makes that check itself.
        if (v && *v != label->fontFile()) label->setFontFile(*v);
        return applied(v);
    }
    if (name == "alignment") {
        auto v = choice(value, kAlignments);
        if (v) label->setAlignment(static_cast<TextAlignment>(*v));
        return applied(v);
    }
    if (name == "maxLineWidth" || name == "lineHeight") {
        auto v = propertyNumber(value);
        // The setters would clamp a negative number to 0; here it is refused as Invalid and the
        // label keeps its value. Zero is accepted: no wrapping for maxLineWidth, the font's own
        // height for lineHeight.
        const bool ok = v && *v >= 0;
        if (ok) (name == "lineHeight") ? label->setLineHeight(*v) : label->setMaxLineWidth(*v);
        return ok ? PropertyResult::Applied : PropertyResult::Invalid;
    }
    return NodeLoader::setProperty(context, node, name, value);
}

}  // namespace engine
