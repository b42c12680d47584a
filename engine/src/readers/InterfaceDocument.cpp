/*
 * Parses the JSON of an interface file into an InterfaceDocument: the timelines first, then the
 * tree of nodes by recursion from the root. Problems are of two kinds. Those that spoil the tree
 * store a message and return false up through the recursion, so that no document results; lesser
 * ones add a warning and drop only the member or entry concerned. The timelines have to come
 * before the nodes, because a node's animations are kept only for timelines already declared.
 */
#include "engine/InterfaceDocument.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "JsonText.h"
#include "KeyframeJson.h"
#include "engine/FileUtils.h"

namespace engine {

namespace {

using json_text::member;
using json_text::text;
using JsonValue = rapidjson::Value;

std::string inQuotes(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Meant for one read: the warnings pile up in a member and are moved into the result at the end,
// and nothing resets the state for a second document.
class InterfaceParser {
public:
    InterfaceDocumentResult read(std::string_view json) {
        // The parsed JSON lasts only for this call, so names and texts are copied into the
        // document's own strings.
        rapidjson::Document dom;
        if (std::string error = json_text::parse(dom, json); !error.empty()) return fail(error);
        if (std::string error = json_text::checkHeader(dom, InterfaceDocument::kFormat,
                                                       InterfaceDocument::kVersion);
            !error.empty())
            return fail(error);
        auto document = std::make_shared<InterfaceDocument>();
        // A borrowed pointer through which the helpers fill the document. The shared pointer keeps
        // ownership and moves into the result.
        m_document = document.get();
        warnUnknown(dom, "file", {"format", "version", "timelines", "root"});
        if (const JsonValue* timelines = member(dom, "timelines")) readTimelines(*timelines);
        const JsonValue* root = member(dom, "root");
        if (!root) return fail("no \"root\" node");
        if (!readNode(*root, "root", 1, document->root)) return fail(m_error);
        // InterfaceReader sets up its root pointer and timeline manager only for a node that is
        // not a File node, so a File node at the root would leave both null.
        if (document->root.className == InterfaceNode::kFileClass)
            return fail("root: the root cannot be a File node");
        checkFollowUps();
        return {std::move(document), {}, std::move(m_warnings)};
    }

private:
    InterfaceDocumentResult fail(std::string error) { return {nullptr, std::move(error), {}}; }

    bool error(std::string text) {
        m_error = std::move(text);
        return false;
    }
    // Returns nothing, so the void readers can warn and leave in one return statement.
    void warn(std::string text) { m_warnings.push_back(std::move(text)); }

    // The value must already be known to be an object, as GetObject requires. That is why
    // readTimeline and readNode test the kind of value before they call this.
    void warnUnknown(const JsonValue& object, const std::string& where,
                     std::initializer_list<std::string_view> known) {
        for (const auto& entry : object.GetObject()) {
            const std::string_view name = text(entry.name);
            if (std::find(known.begin(), known.end(), name) == known.end())
                warn(where + ": unknown member " + inQuotes(name) + " (skipped)");
        }
    }

    // ---- timelines

    void readTimelines(const JsonValue& json) {
        if (!json.IsArray()) return warn("\"timelines\" must be an array (skipped)");
        for (rapidjson::SizeType i = 0; i < json.Size(); ++i)
            readTimeline(json[i], "timeline " + std::to_string(i));
    }

    // The entry is built in a local and appended in the last step, so each early return drops the
    // whole timeline. A bad "next" or "autoplay" loses only that member.
    void readTimeline(const JsonValue& json, const std::string& where) {
        if (!json.IsObject()) return warn(where + ": a timeline is an object (skipped)");
        warnUnknown(json, where, {"name", "duration", "autoplay", "next"});
        InterfaceTimeline timeline;
        const JsonValue* name = member(json, "name");
        if (!name || !name->IsString() || name->GetStringLength() == 0)
            return warn(where + ": no \"name\" (skipped)");
        timeline.name = text(*name);
        const std::string at = "timeline " + inQuotes(timeline.name);
        const JsonValue* duration = member(json, "duration");
        if (!duration || !duration->IsNumber() || !std::isfinite(duration->GetDouble()) ||
            duration->GetDouble() < 0)
            return warn(at + ": \"duration\" must be a number of seconds from 0 (skipped)");
        timeline.duration = static_cast<float>(duration->GetDouble());
        if (const JsonValue* next = member(json, "next")) {
            if (next->IsString()) {
                timeline.next = text(*next);
            } else {
                warn(at + ": \"next\" must be a timeline name (ignored)");
            }
        }
        // This comes before "autoplay" is looked at, so that a skipped duplicate cannot change
        // which timeline plays on load.
        if (findTimeline(timeline.name)) return warn(at + ": declared twice (second skipped)");
        if (const JsonValue* autoplay = member(json, "autoplay")) {
            if (!autoplay->IsBool()) {
                warn(at + ": \"autoplay\" must be true or false (ignored)");
            } else if (autoplay->GetBool() && !m_document->autoplay.empty()) {
                warn(at + ": only one timeline plays on load; " + inQuotes(m_document->autoplay) +
                     " does");
            } else if (autoplay->GetBool()) {
                m_document->autoplay = timeline.name;
            }
        }
        m_document->timelines.push_back(std::move(timeline));
    }

    // The pointer goes stale when the list grows, so callers use it only to learn whether the name
    // exists.
    [[nodiscard]] const InterfaceTimeline* findTimeline(std::string_view name) const {
        for (const InterfaceTimeline& timeline : m_document->timelines)
            if (timeline.name == name) return &timeline;
        return nullptr;
    }

    // Runs once the list is complete, because "next" may name a timeline declared further down, or
    // the timeline itself. Clearing an unknown name leaves the timeline with no follow-up.
    void checkFollowUps() {
        for (InterfaceTimeline& timeline : m_document->timelines) {
            if (timeline.next.empty() || findTimeline(timeline.next)) continue;
            warn("timeline " + inQuotes(timeline.name) + ": \"next\" names no timeline (ignored)");
            timeline.next.clear();
        }
    }

    // ---- nodes

    bool readNode(const JsonValue& json, const std::string& where, int depth, InterfaceNode& node) {
        // The root counts as depth 1. The nesting comes from the file, so this limit is what
        // bounds the recursion.
        if (depth > InterfaceDocument::kMaxDepth)
            return error(where + ": nodes nested deeper than " +
                         std::to_string(InterfaceDocument::kMaxDepth));
        if (!json.IsObject()) return error(where + ": a node is an object");
        warnUnknown(
            json, where,
            {"class", "custom", "file", "member", "memberTarget", "handler", "handlerTarget",
             "handlerEvents", "properties", "customProperties", "animations", "children"});
        const JsonValue* className = member(json, "class");
        if (!className || !className->IsString() || className->GetStringLength() == 0)
            return error(where + ": no \"class\"");
        node.className = text(*className);
        readText(json, "custom", where, node.customClass);
        readText(json, "member", where, node.member);
        readText(json, "handler", where, node.handler);
        readTarget(json, "memberTarget", where, node.memberTarget);
        readTarget(json, "handlerTarget", where, node.handlerTarget);
        readEvents(json, where, node.handlerEvents);
        // Only a File node must name a file, and leaving it out is fatal. On another class the
        // member is harmless and costs just a warning.
        if (node.className == InterfaceNode::kFileClass) {
            const JsonValue* file = member(json, "file");
            if (!file || !file->IsString() || file->GetStringLength() == 0)
                return error(where + ": a File node needs a \"file\"");
            node.file = text(*file);
        } else if (member(json, "file")) {
            warn(where + ": \"file\" belongs to File nodes (ignored)");
        }
        if (!readProperties(json, "properties", where, node.properties)) return false;
        if (!readProperties(json, "customProperties", where, node.customProperties)) return false;
        // Animations cannot fail the node: what is wrong in them is skipped with a warning, unlike
        // a "properties" member that is not an object.
        if (const JsonValue* animations = member(json, "animations"))
            readAnimations(*animations, where, node.tracks);
        const JsonValue* children = member(json, "children");
        if (!children) return true;
        if (!children->IsArray()) return error(where + ": \"children\" must be an array");
        // The list gets its full size before the recursion, so the reference handed to each child
        // stays valid while its subtree is read.
        node.children.resize(children->Size());
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            // The path is built from indexes: "root/2/0" is the first child of the root's third
            // child. A fatal error in one child ends the whole read.
            if (!readNode((*children)[i], where + "/" + std::to_string(i), depth + 1,
                          node.children[i]))
                return false;
        }
        return true;
    }

    void readText(const JsonValue& json, const char* name, const std::string& where,
                  std::string& out) {
        const JsonValue* value = member(json, name);
        if (!value) return;
        // When the member is absent or not a text, the output keeps the value it had.
        if (value->IsString()) {
            out = text(*value);
        } else {
            warn(where + ": " + inQuotes(name) + " must be a text (ignored)");
        }
    }

    void readTarget(const JsonValue& json, const char* name, const std::string& where,
                    BindingTarget& out) {
        const JsonValue* value = member(json, name);
        if (!value) return;
        if (text(*value) == "root") {
            out = BindingTarget::Root;
        } else if (text(*value) == "owner") {
            out = BindingTarget::Owner;
        } else {
            // Nothing is written here or for an absent member, so the node keeps the target it was
            // constructed with.
            warn(where + ": " + inQuotes(name) + " is \"root\" or \"owner\" (root used)");
        }
    }

    void readEvents(const JsonValue& json, const std::string& where,
                    std::vector<std::string>& out) {
        const JsonValue* value = member(json, "handlerEvents");
        if (!value) return;
        if (!value->IsArray())
            return warn(where + ": \"handlerEvents\" must be an array (ignored)");
        for (const JsonValue& event : value->GetArray()) {
            if (event.IsString()) {
                // Names are stored as written. InterfaceReader matches them to control events when
                // it binds the handler, and warns there about those it does not know.
                out.emplace_back(text(event));
            } else {
                warn(where + ": a handler event is a name (skipped)");
            }
        }
    }

    // A member that is not an object fails the whole read, while a single value nested too deep
    // loses only its own entry. Entries keep the order of the file, and InterfaceReader applies
    // them in that order.
    bool readProperties(const JsonValue& json, const char* name, const std::string& where,
                        NodeProperties& out) {
        const JsonValue* value = member(json, name);
        if (!value) return true;
        if (!value->IsObject()) return error(where + ": " + inQuotes(name) + " must be an object");
        for (const auto& entry : value->GetObject()) {
            Value converted;
            if (!json_text::toValue(entry.value, converted)) {
                warn(where + ": property " + inQuotes(text(entry.name)) +
                     " nests too deep (skipped)");
                continue;
            }
            out.entries.emplace_back(std::string(text(entry.name)), std::move(converted));
        }
        return true;
    }

    // Walks two levels, from timeline name to property name, and makes one track for each pair.
    // Two timelines with three properties each give up to six tracks, fewer if a name is unknown
    // or its keys are refused.
    void readAnimations(const JsonValue& json, const std::string& where,
                        std::vector<InterfaceTrack>& out) {
        if (!json.IsObject()) return warn(where + ": \"animations\" must be an object (skipped)");
        for (const auto& timeline : json.GetObject()) {
            const std::string name(text(timeline.name));
            const std::string at = where + ": timeline " + inQuotes(name);
            if (!findTimeline(name)) {
                warn(at + ": no such timeline is declared (skipped)");
                continue;
            }
            if (!timeline.value.IsObject()) {
                warn(at + ": must be an object of properties (skipped)");
                continue;
            }
            for (const auto& track : timeline.value.GetObject()) {
                const std::string_view propertyName = text(track.name);
                auto property = keyedPropertyNamed(propertyName);
                if (!property) {
                    warn(at + ": " + inQuotes(propertyName) + " cannot be animated (skipped)");
                    continue;
                }
                InterfaceTrack entry{name, *property, {}};
                // The key reader adds its own warnings to the shared list, so a refused track
                // needs no further message here.
                if (keyframe_json::readKeys(track.value, *property,
                                            at + " " + inQuotes(propertyName), entry.keys,
                                            m_warnings))
                    out.push_back(std::move(entry));
            }
        }
    }

    InterfaceDocument* m_document = nullptr;
    std::string m_error;
    std::vector<std::string> m_warnings;
};

}  // namespace

InterfaceDocumentResult readInterfaceDocument(std::string_view json) {
    return InterfaceParser().read(json);
}

InterfaceDocumentResult readInterfaceDocumentFile(std::string_view name) {
    auto text = FileUtils::instance().readText(name);
    // This message covers only the lookup; errors in the content come from the parser and do not
    // carry the file name.
    if (!text) return {nullptr, "file not found: " + std::string(name), {}};
    return readInterfaceDocument(*text);
}

}  // namespace engine
