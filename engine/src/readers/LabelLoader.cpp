/*
 * Creates labels for interface documents and sets their text, font, size, area, alignment and
 * outline. The text, font and size are used at creation and may come again through setProperty,
 * which checks a value's shape before it touches the label. Names it does not handle go on to the
 * base NodeLoader.
 */
#include "engine/LabelLoader.h"

#include "LoaderSupport.h"
#include "engine/Label.h"

namespace engine {

using namespace loader_support;

std::string_view LabelLoader::className() const {
    return "Label";
}

// Made from its text, font and size at once, so the font is looked up only once.
RefPtr<Node> LabelLoader::createNode(const LoadContext&, const NodeProperties& properties) const {
    // The default stays when the size is missing or not a number.
    float size = kDefaultFontSize;
    if (const Value* value = properties.find("fontSize"))
        size = propertyNumber(*value).value_or(size);
    return Label::create(textOf(properties, "text"), textOf(properties, "font"), size);
}

PropertyResult LabelLoader::setProperty(const LoadContext& context, Node& node,
                                        std::string_view name, const Value& value) const {
    // The position in these lists is cast straight to the enum, so their order must match the
    // enum's values: "center" is index 1 and becomes the alignment with value 1.
    static constexpr std::string_view kAlignments[] = {"left", "center", "right"};
    static constexpr std::string_view kVertical[] = {"top", "center", "bottom"};
    auto* label = as<Label>(node);
    if (!label) return NodeLoader::setProperty(context, node, name, value);
    if (name == "text") {
        auto v = propertyText(value);
        if (v) label->setString(*v);
        return applied(v);
    }
    if (name == "font") {
        auto v = propertyText(value);
        if (v) label->setFontName(*v);
        return applied(v);
    }
    if (name == "fontSize") {
        auto v = propertyNumber(value);
        if (v && *v > 0) label->setFontSize(*v);
        // A number that is zero or negative is turned into nullopt, so it is reported as Invalid
        // and the label keeps its size.
        return applied(v && *v > 0 ? v : std::nullopt);
    }
    if (name == "dimensions") {
        auto v = propertySize(value);
        if (v) label->setDimensions(*v);
        return applied(v);
    }
    if (name == "alignment") {
        auto v = choice(value, kAlignments);
        if (v) label->setAlignment(static_cast<TextAlignment>(*v));
        return applied(v);
    }
    if (name == "verticalAlignment") {
        auto v = choice(value, kVertical);
        if (v) label->setVerticalAlignment(static_cast<VerticalTextAlignment>(*v));
        return applied(v);
    }
    if (name == "outline") {
        auto color = propertyColor4(value["color"]);
        auto width = propertyInt(value["width"]);
        // Both parts must be right before anything is set: a width of 0 passes, while -1 or a
        // missing color leaves the outline as it was.
        const bool ok = color && width && *width >= 0;
        if (ok) label->enableOutline(*color, *width);
        return ok ? PropertyResult::Applied : PropertyResult::Invalid;
    }
    return NodeLoader::setProperty(context, node, name, value);
}

}  // namespace engine
