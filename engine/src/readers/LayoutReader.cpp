/*
 * Builds a tree of widgets from a layout document. createNode reads the file and logs its
 * warnings, and build starts the recursion in buildWidget, which creates a widget, applies its
 * properties and then adds its children. Pictures and fonts needed at creation are read by
 * createWidget; the same properties then pass through setProperty like all others. That function
 * tries the setters from the most specific kind to the basic node loader. findWidgetByName
 * searches a finished tree.
 */
#include "engine/LayoutReader.h"

#include <string>

#include "LoaderSupport.h"
#include "engine/BrokenFiles.h"
#include "engine/Log.h"
#include "engine/NodeLoader.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

using namespace loader_support;
using Type = LayoutWidget::Type;

// The index in these lists is cast to the alignment enums, so the order of the names must stay
// that of the enum values.
constexpr std::string_view kHorizontal[] = {"left", "center", "right"};
constexpr std::string_view kVertical[] = {"top", "center", "bottom"};

// Gives the default both when the size is missing and when it is not a number.
float fontSizeOf(const NodeProperties& properties) {
    const Value* value = properties.find("fontSize");
    return value ? propertyNumber(*value).value_or(kDefaultFontSize) : kDefaultFontSize;
}

// Made from the properties a widget cannot do without (its pictures, its font).
RefPtr<Node> createWidget(const LoadContext& context, const LayoutWidget& widget) {
    const NodeProperties& p = widget.properties;
    switch (widget.type) {
        case Type::Node:
            return ui::Widget::create();
        // Starts without a picture, which setProperty adds when it meets "picture".
        case Type::Image:
            return Sprite::create();
        case Type::Text:
            return ui::Text::create(textOf(p, "text"), textOf(p, "font"), fontSizeOf(p));
        case Type::Button:
            return ui::Button::create(context.textures, textOf(p, "normal"), textOf(p, "pressed"),
                                      textOf(p, "disabled"));
        case Type::CheckBox:
            return ui::CheckBox::create(context.textures, textOf(p, "box"), textOf(p, "tick"),
                                        textOf(p, "boxDisabled"), textOf(p, "tickDisabled"));
    }
    // Reached only by a type value outside the cases above.
    return Node::create();
}

// Unknown means that the name does not belong to this kind of widget and lets the caller try
// further. Invalid means that the name was recognised but its value was refused.
PropertyResult setTextProperty(ui::Text& text, std::string_view name, const Value& value) {
    if (name == "text") {
        auto v = propertyText(value);
        if (v) text.setString(*v);
        return applied(v);
    }
    if (name == "font") {
        auto v = propertyText(value);
        if (v) text.setFontName(*v);
        return applied(v);
    }
    if (name == "fontSize") {
        auto v = propertyNumber(value);
        // A size of zero or less is refused and reported as Invalid; the text keeps the size it
        // has.
        if (v && *v > 0) text.setFontSize(*v);
        return applied(v && *v > 0 ? v : std::nullopt);
    }
    if (name == "areaSize") {
        auto v = propertySize(value);
        if (v) text.setTextAreaSize(*v);
        return applied(v);
    }
    if (name == "alignment") {
        auto v = choice(value, kHorizontal);
        if (v) text.setTextHorizontalAlignment(static_cast<TextAlignment>(*v));
        return applied(v);
    }
    if (name == "verticalAlignment") {
        auto v = choice(value, kVertical);
        if (v) text.setTextVerticalAlignment(static_cast<VerticalTextAlignment>(*v));
        return applied(v);
    }
    return PropertyResult::Unknown;
}

PropertyResult setButtonProperty(ui::Button& button, std::string_view name, const Value& value) {
    if (name == "normal" || name == "pressed" || name == "disabled") {
        // Made with its pictures already; a second mention is a texture name all the same.
        return applied(propertyText(value));
    }
    if (name == "title") {
        auto text = propertyText(value["text"]);
        auto font = propertyText(value["font"]);
        const Value& size = value["fontSize"];
        // A missing size gives the default of 24, but a size that is not a number gives -1, which
        // the check below refuses. So a wrong size is reported instead of being replaced silently.
        const float fontSize = size.isNull() ? kDefaultFontSize : propertyNumber(size).value_or(-1);
        // The text and the font are both required; if either is missing or wrong, the title is not
        // touched.
        const bool ok = text && font && fontSize > 0;
        if (ok) button.setTitleText(*text, *font, fontSize);
        return ok ? PropertyResult::Applied : PropertyResult::Invalid;
    }
    return PropertyResult::Unknown;
}

PropertyResult setCheckBoxProperty(ui::CheckBox& box, std::string_view name, const Value& value) {
    // The pictures were used when the box was created, so here only the shape of the value is
    // checked.
    if (name == "box" || name == "tick" || name == "boxDisabled" || name == "tickDisabled")
        return applied(propertyText(value));
    if (name == "selected") {
        auto v = propertyBool(value);
        if (v) box.setSelected(*v);
        return applied(v);
    }
    return PropertyResult::Unknown;
}

// Switches shared by all widgets. The value is checked once for the three names, before any setter
// is called.
PropertyResult setWidgetProperty(ui::Widget& widget, std::string_view name, const Value& value) {
    if (name == "enabled" || name == "touchEnabled" || name == "swallowTouches") {
        auto v = propertyBool(value);
        if (!v) return PropertyResult::Invalid;
        if (name == "enabled") widget.setEnabled(*v);
        if (name == "touchEnabled") widget.setTouchEnabled(*v);
        if (name == "swallowTouches") widget.setSwallowTouches(*v);
        return PropertyResult::Applied;
    }
    return PropertyResult::Unknown;
}

// Passes a property from the setter for the node's own kind to the one for widgets in general and
// then to the basic node loader. Only Unknown moves it on: an Invalid value ends the search, so a
// later setter cannot take a name that was already recognised.
PropertyResult setProperty(const LoadContext& context, Node& node, std::string_view name,
                           const Value& value) {
    PropertyResult result = PropertyResult::Unknown;
    if (auto* text = as<ui::Text>(node)) result = setTextProperty(*text, name, value);
    if (auto* button = as<ui::Button>(node)) result = setButtonProperty(*button, name, value);
    if (auto* box = as<ui::CheckBox>(node)) result = setCheckBoxProperty(*box, name, value);
    // Other names leave the result at Unknown, so a sprite's remaining properties still reach the
    // basic node loader.
    if (auto* sprite = as<Sprite>(node); sprite && name == "picture") {
        auto v = propertyText(value);
        if (v) sprite->setTexture(context.textures, *v);
        result = applied(v);
    }
    if (result != PropertyResult::Unknown) return result;
    if (auto* widget = as<ui::Widget>(node)) result = setWidgetProperty(*widget, name, value);
    if (result != PropertyResult::Unknown) return result;
    static const NodeLoader nodeProperties;
    return nodeProperties.setProperty(context, node, name, value);
}

// Builds a widget and everything below it. The file and path serve only the warnings; the path
// grows by the child's index, so root/1/0 is the first child of the root's second child.
RefPtr<Node> buildWidget(const LoadContext& context, const LayoutWidget& widget,
                         const std::string& file, const std::string& path) {
    RefPtr<Node> node = createWidget(context, widget);
    node->setName(widget.name);
    const std::string where = path + " (" + std::string(nameOf(widget.type)) +
                              (widget.name.empty() ? "" : " \"" + widget.name + "\"") + ")";
    for (const auto& [name, value] : widget.properties.entries) {
        switch (setProperty(context, *node, name, value)) {
            case PropertyResult::Applied:
                break;
            case PropertyResult::Unknown:
                log::warning("%s: %s: unknown property \"%s\" (skipped)", file.c_str(),
                             where.c_str(), name.c_str());
                break;
            case PropertyResult::Invalid:
                log::warning("%s: %s: property \"%s\" has a value of the wrong shape (skipped)",
                             file.c_str(), where.c_str(), name.c_str());
                break;
        }
    }
    for (std::size_t i = 0; i < widget.children.size(); ++i) {
        RefPtr<Node> child =
            buildWidget(context, widget.children[i], file, path + "/" + std::to_string(i));
        // Read before the call, as the child is moved in the same argument list and the order in
        // which arguments are evaluated is not fixed. Its value may come from the child's own
        // properties, which are already applied here.
        const int z = child->zOrder();
        node->addChild(std::move(child), z);
    }
    return node;
}

}  // namespace

// Returns null only when the document cannot be read. Smaller problems arrive as warnings and do
// not stop the build.
RefPtr<Node> LayoutReader::createNode(const LoadContext& context, std::string_view file) {
    const std::string name(file);
    LayoutDocumentResult result = readLayoutDocumentFile(file);
    if (!result.document) {
        BrokenFiles::instance().fellBack("layout file " + name + ": " + result.error);
        return nullptr;
    }
    for (const std::string& warning : result.warnings)
        log::warning("%s: %s", name.c_str(), warning.c_str());
    return build(context, *result.document, file);
}

// The file name is used only in warnings, so a document that came from elsewhere may leave it
// empty.
RefPtr<Node> LayoutReader::build(const LoadContext& context, const LayoutDocument& document,
                                 std::string_view file) {
    return buildWidget(context, document.root,
                       file.empty() ? std::string("layout file") : std::string(file), "root");
}

// Searches depth first and tests a node before its children, the root included. With duplicate
// names the first match in that order wins, even if another lies nearer to the root. A null root
// gives null.
Node* LayoutReader::findWidgetByName(Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (const auto& child : root->children())
        if (Node* found = findWidgetByName(child.get(), name)) return found;
    return nullptr;
}

}  // namespace engine
