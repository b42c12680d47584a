/*
 * Reads a layout file into a tree of widgets with their properties. The text is parsed, its header
 * checked, and readWidget then descends from "root", filling each widget in place. Structural
 * errors end the whole read with no document, while unknown top-level members and properties
 * nested too deep are left out with a warning.
 */
#include "engine/LayoutDocument.h"

#include <array>
#include <utility>

#include "JsonText.h"
#include "engine/FileUtils.h"

namespace engine {

namespace {

using json_text::member;
using json_text::text;
using JsonValue = rapidjson::Value;

// Used for reading and by nameOf. A new type also needs the array count raised and its name added
// to the error text in readWidget, which lists the types by hand.
constexpr std::array<std::pair<std::string_view, LayoutWidget::Type>, 5> kTypes{{
    {"node", LayoutWidget::Type::Node},
    {"image", LayoutWidget::Type::Image},
    {"text", LayoutWidget::Type::Text},
    {"button", LayoutWidget::Type::Button},
    {"checkbox", LayoutWidget::Type::CheckBox},
}};

// Holds the error and warnings of one read. The warnings are moved into the result, so
// readLayoutDocument makes a new parser for each call.
class LayoutParser {
public:
    LayoutDocumentResult read(std::string_view json) {
        rapidjson::Document dom;
        if (std::string error = json_text::parse(dom, json); !error.empty()) return fail(error);
        if (std::string error =
                json_text::checkHeader(dom, LayoutDocument::kFormat, LayoutDocument::kVersion);
            !error.empty())
            return fail(error);
        const JsonValue& top = dom;
        for (const auto& entry : top.GetObject()) {
            const std::string_view name = text(entry.name);
            if (name != "format" && name != "version" && name != "root")
                m_warnings.push_back("file: unknown member \"" + std::string(name) +
                                     "\" (skipped)");
        }
        const JsonValue* root = member(dom, "root");
        if (!root) return fail("no \"root\" widget");
        auto document = std::make_shared<LayoutDocument>();
        if (!readWidget(*root, "root", 1, document->root)) return fail(m_error);
        return {std::move(document), {}, std::move(m_warnings)};
    }

private:
    // The warnings gathered so far are not passed on: a failed read reports its error alone.
    LayoutDocumentResult fail(std::string error) { return {nullptr, std::move(error), {}}; }
    // Returns false so that readWidget can store the message and leave in one statement; read
    // picks it up from m_error.
    bool error(std::string text) {
        m_error = std::move(text);
        return false;
    }

    // `where` is the path used in messages: "root/0/2" is the third child of the root's first
    // child. False from any level stops the whole walk.
    bool readWidget(const JsonValue& json, const std::string& where, int depth,
                    LayoutWidget& widget) {
        // The root is depth 1, so exactly kMaxDepth levels are accepted. The parser itself takes
        // any nesting, so this check is what bounds the recursion.
        if (depth > LayoutDocument::kMaxDepth)
            return error(where + ": widgets nested deeper than " +
                         std::to_string(LayoutDocument::kMaxDepth));
        if (!json.IsObject()) return error(where + ": a widget is an object");
        const JsonValue* type = member(json, "type");
        if (!type || !type->IsString()) return error(where + ": no \"type\"");
        bool known = false;
        for (const auto& [name, value] : kTypes) {
            if (name != text(*type)) continue;
            widget.type = value;
            known = true;
        }
        if (!known)
            return error(where + ": unknown widget type \"" + std::string(text(*type)) +
                         "\" (node, image, text, button, checkbox)");
        if (const JsonValue* name = member(json, "name")) {
            if (!name->IsString()) return error(where + ": \"name\" must be a text");
            widget.name = text(*name);
        }
        for (const auto& entry : json.GetObject()) {
            const std::string_view name = text(entry.name);
            // These describe the widget itself and are read separately; everything else is kept as
            // a property without checking its name.
            if (name == "type" || name == "name" || name == "children") continue;
            Value value;
            // A property value has toValue's own default limit of 16 levels, counted afresh and
            // not from the widget's depth.
            if (!json_text::toValue(entry.value, value)) {
                m_warnings.push_back(where + ": property \"" + std::string(name) +
                                     "\" nests too deep (skipped)");
                continue;
            }
            // Properties keep their file order, and a repeated name is stored twice.
            widget.properties.entries.emplace_back(std::string(name), std::move(value));
        }
        const JsonValue* children = member(json, "children");
        // Leaving "children" out makes a leaf, but a null there is an error.
        if (!children) return true;
        if (!children->IsArray()) return error(where + ": \"children\" must be an array");
        // Sized once before descending, so the reference to each child stays valid while its
        // subtree is filled.
        widget.children.resize(children->Size());
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            if (!readWidget((*children)[i], where + "/" + std::to_string(i), depth + 1,
                            widget.children[i]))
                return false;
        }
        return true;
    }

    std::string m_error;
    std::vector<std::string> m_warnings;
};

}  // namespace

std::string_view nameOf(LayoutWidget::Type type) {
    for (const auto& [name, value] : kTypes)
        if (value == type) return name;
    return {};
}

LayoutDocumentResult readLayoutDocument(std::string_view json) {
    return LayoutParser().read(json);
}

LayoutDocumentResult readLayoutDocumentFile(std::string_view name) {
    auto text = FileUtils::instance().readText(name);
    // The name is put in the message, and a missing file gives no document, just like a failed
    // parse.
    if (!text) return {nullptr, "file not found: " + std::string(name), {}};
    return readLayoutDocument(*text);
}

}  // namespace engine
