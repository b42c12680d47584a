/*
 * Reads XML property lists into a tree of Value objects. The text is first screened for empty,
 * binary and non-XML input, then parsed by pugixml, and PlistWalker descends recursively from the
 * root value. Unknown elements and stray text are logged and passed over, while malformed values,
 * a key without a value or too deep nesting end the whole read with an error and its line. A
 * repeated key is not an error: it is logged and also returned to the caller.
 */
#include "engine/PropertyList.h"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <pugixml.hpp>

#include "ReaderText.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

using namespace reader_text;

constexpr std::string_view kBinaryMagic = "bplist";

// Skipped means an unknown element was logged and its container carries on without it; Failed
// unwinds the whole walk, with the reason in m_error.
enum class Status { Read, Skipped, Failed };

// Tells a misplaced value from an unknown element: inside a dict the first is an error and the
// second is skipped. The names must match those that readValue handles, or a new value type would
// be refused as a document root.
bool isValueElement(std::string_view name) {
    for (std::string_view known :
         {"dict", "array", "string", "integer", "real", "true", "false", "date", "data"}) {
        if (name == known) return true;
    }
    return false;
}

// All character data directly inside `node` (text and CDATA pieces, comments dropped).
std::string textOf(pugi::xml_node node) {
    std::string text;
    // A comment or CDATA section splits the text into several nodes, so "ab<!-- x -->cd" has to be
    // joined to give "abcd".
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

bool isBlankText(pugi::xml_node node) {
    if (node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata) return false;
    return trim(node.value()).empty();
}

std::optional<double> parsePlistReal(std::string_view text) {
    // Apple writes infinities as "+infinity"/"-infinity"; from_chars knows "inf"/"infinity".
    if (text == "+infinity" || text == "infinity") return std::numeric_limits<double>::infinity();
    if (text == "-infinity") return -std::numeric_limits<double>::infinity();
    return parseReal(text);
}

// Walks the parsed XML into a Value tree. Recursion is bounded by kMaxPlistDepth, so a
// hostile file cannot exhaust the stack here or later in the tree's copies and destructor.
class PlistWalker {
public:
    PlistWalker(std::string_view xml, std::string_view source) : m_xml(xml), m_source(source) {}

    // Dispatches on the element name; containers call back here with depth + 1. `out` is written
    // only when the result is Read.
    Status readValue(pugi::xml_node node, int depth, Value& out) {
        const std::string_view name = node.name();
        // The outermost value has depth 1, so exactly kMaxPlistDepth levels are accepted.
        if (depth > kMaxPlistDepth) {
            return fail(node, "nesting deeper than " + std::to_string(kMaxPlistDepth) + " levels");
        }
        if (name == "dict") return readDict(node, depth, out);
        if (name == "array") return readArray(node, depth, out);
        if (name == "string" || name == "date") {
            // Dates are kept as their text and are not parsed. Strings keep their surrounding
            // blanks, unlike numbers, which are trimmed.
            out = Value(textOf(node));
            return Status::Read;
        }
        if (name == "data") return readData(node, out);
        if (name == "integer") return readInteger(node, out);
        if (name == "real") return readReal(node, out);
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            return Status::Read;
        }
        // readDict consumes its own keys, so a key can reach this point only from an array or as
        // the outermost value.
        if (name == "key") return fail(node, "<key> outside a <dict>");
        log::warning("%s: skipped unknown element <%s> at line %d", sourceName(),
                     excerpt(name).c_str(), lineOf(node));
        return Status::Skipped;
    }

    [[nodiscard]] const std::string& error() const { return m_error; }
    [[nodiscard]] std::vector<PlistDuplicateKey>& duplicates() { return m_duplicates; }

    // Records the reason and returns Failed, so a caller can report and leave in one statement.
    Status fail(pugi::xml_node node, const std::string& what) {
        m_error = what + " at line " + std::to_string(lineOf(node));
        return Status::Failed;
    }

private:
    // Pairs each key with the next element after it. The map is built locally and moved to `out`
    // at the end, so a failure leaves `out` unchanged.
    Status readDict(pugi::xml_node dict, int depth, Value& out) {
        ValueMap map;
        // Where each key was given, as an offset: a line is counted only for a duplicate, since
        // counting one per key walks the file from its start each time.
        std::unordered_map<std::string, std::ptrdiff_t> keyOffsets;
        for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
            if (!isElementToRead(child)) continue;
            if (std::string_view(child.name()) != "key") {
                // A value with no key means the pairing is broken, so reading on could attach
                // values to the wrong keys.
                if (isValueElement(child.name())) {
                    return fail(child,
                                "<" + std::string(child.name()) + "> without a <key> in <dict>");
                }
                skipUnknown(child);
                continue;
            }
            std::string key = textOf(child);
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && !isElementToRead(valueNode)) valueNode = valueNode.next_sibling();
            // Two keys in a row, or a key at the end of the dict, are refused rather than given an
            // empty value.
            if (!valueNode || std::string_view(valueNode.name()) == "key") {
                return fail(child, "key '" + excerpt(key) + "' has no value");
            }
            // try_emplace keeps the first offset, so a third occurrence is still reported against
            // the first one. The key is copied here because it is needed again below.
            const auto [earlier, first] = keyOffsets.try_emplace(key, child.offset_debug());
            // This runs before the key is pushed on m_path, so the path names the enclosing dict
            // and not the repeated key.
            if (!first) noteDuplicate(key, lineAt(m_xml, earlier->second), lineOf(child));
            Value value;
            // Push and pop surround the nested read, and the pop comes before the failure check,
            // so the path is balanced on every return.
            m_path.push_back(key);
            const Status status = readValue(valueNode, depth + 1, value);
            m_path.pop_back();
            if (status == Status::Failed) return status;
            // insert_or_assign lets a later value replace an earlier one under the same key; plain
            // insert would keep the earlier one.
            if (status == Status::Read) map.insert_or_assign(std::move(key), std::move(value));
            // Moves the loop past the value just read; otherwise the next turn would meet it again
            // as a value without a key.
            child = valueNode;
        }
        out = Value(std::move(map));
        return Status::Read;
    }

    Status readArray(pugi::xml_node array, int depth, Value& out) {
        ValueVector vector;
        for (pugi::xml_node child : array.children()) {
            if (!isElementToRead(child)) continue;
            Value value;
            const Status status = readValue(child, depth + 1, value);
            if (status == Status::Failed) return status;
            // A skipped element leaves no gap, so the elements after it move down by one index.
            if (status == Status::Read) vector.push_back(std::move(value));
        }
        out = Value(std::move(vector));
        return Status::Read;
    }

    Status readData(pugi::xml_node node, Value& out) {
        // Editors wrap base64 over several indented lines; the blanks carry no data.
        std::string packed;
        for (char c : textOf(node)) {
            if (!isBlank(c)) packed += c;
        }
        // The base64 text is stored as a string without blanks; it is not decoded here.
        out = Value(std::move(packed));
        return Status::Read;
    }

    Status readInteger(pugi::xml_node node, Value& out) {
        // The string must stay in a named variable, because trim returns a view into it.
        const std::string text = textOf(node);
        const auto number = parseInteger(trim(text));
        if (!number) return fail(node, "bad integer '" + excerpt(trim(text)) + "'");
        out = Value(*number);
        return Status::Read;
    }

    Status readReal(pugi::xml_node node, Value& out) {
        const std::string text = textOf(node);
        // Infinities in the plist spelling are accepted here as well as ordinary numbers.
        const auto number = parsePlistReal(trim(text));
        if (!number) return fail(node, "bad real '" + excerpt(trim(text)) + "'");
        out = Value(*number);
        return Status::Read;
    }

    // Elements are read; blank text is layout; other text inside a container is logged.
    bool isElementToRead(pugi::xml_node node) {
        if (node.type() == pugi::node_element) return true;
        if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
            !isBlankText(node)) {
            log::warning("%s: skipped stray text '%s' at line %d", sourceName(),
                         excerpt(trim(node.value())).c_str(), lineOf(node));
        }
        return false;
    }

    void skipUnknown(pugi::xml_node node) {
        log::warning("%s: skipped unknown element <%s> at line %d", sourceName(),
                     excerpt(node.name()).c_str(), lineOf(node));
    }

    void noteDuplicate(const std::string& key, int firstLine, int line) {
        log::warning("%s: key '%s' at line %d was given before at line %d; the later value holds",
                     sourceName(), excerpt(key).c_str(), line, firstLine);
        std::string dict;
        // Joins the steps with "/", so a duplicate in dict "b" inside "a" is reported under "a/b",
        // and one in the outermost dict under an empty path. Array positions add no step.
        for (const std::string& step : m_path) dict += (dict.empty() ? "" : "/") + step;
        m_duplicates.push_back({dict, key, firstLine, line});
    }

    // Counts lines from the start of the text on each call, so it is kept to failures and
    // warnings.
    int lineOf(pugi::xml_node node) const { return lineAt(m_xml, node.offset_debug()); }
    const char* sourceName() const { return m_source.c_str(); }

    // A view of the caller's text, used for line numbers; the text must outlive the walker.
    std::string_view m_xml;
    std::string m_source;
    std::string m_error;
    std::vector<PlistDuplicateKey> m_duplicates;
    std::vector<std::string> m_path;  // the keys of the dicts being read
};

// Does the work for both public functions; `source` is the name shown in log messages. A result
// carries either a value or an error, and duplicates are returned only with a value.
PlistReadResult readNamed(std::string_view xml, std::string_view source) {
    if (trim(xml).empty()) return {std::nullopt, "empty file", {}};
    // Checked before mayBeXml so that a binary list gets a message telling the user what to do,
    // not just "not XML".
    if (xml.substr(0, kBinaryMagic.size()) == kBinaryMagic) {
        return {std::nullopt, "binary property lists are not supported (save as XML)", {}};
    }
    if (!mayBeXml(xml)) return {std::nullopt, "not XML: the file does not start with '<'", {}};
    pugi::xml_document document;
    // parse_ws_pcdata_single keeps blank text when it is an element's sole content, so a string of
    // just spaces is not read as empty. Blank text between elements is still dropped.
    const pugi::xml_parse_result parsed = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        return {std::nullopt, std::string("XML error: ") + parsed.description() + " at line " +
                                  std::to_string(lineAt(xml, parsed.offset)),
                {}};
    }
    PlistWalker walker(xml, source);
    pugi::xml_node root = document.document_element();
    pugi::xml_node valueNode = root;
    // The <plist> wrapper is optional: a bare <dict> or other value element is accepted as the
    // root. Inside the wrapper, the first element is the value and later ones are not read.
    if (std::string_view(root.name()) == "plist") {
        valueNode =
            root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        if (!valueNode) {
            walker.fail(root, "no value inside <plist>");
            return {std::nullopt, walker.error(), {}};
        }
    } else if (!isValueElement(root.name())) {
        walker.fail(root, "not a property list: root element <" + excerpt(root.name()) + ">");
        return {std::nullopt, walker.error(), {}};
    }
    Value value;
    const Status status = walker.readValue(valueNode, 1, value);
    if (status == Status::Failed) return {std::nullopt, walker.error(), {}};
    // Inside a container an unknown element can be left out, but here nothing would remain to
    // return, so it becomes an error.
    if (status == Status::Skipped) {
        walker.fail(valueNode, "no readable value inside <plist>");
        return {std::nullopt, walker.error(), {}};
    }
    return {std::move(value), {}, std::move(walker.duplicates())};
}

}  // namespace

PlistReadResult readPropertyList(std::string_view xml) {
    return readNamed(xml, "plist");
}

PlistReadResult readPropertyListFile(std::string_view name) {
    const std::optional<std::string> text = FileUtils::instance().readText(name);
    // This message already contains the file name, so it returns before the prefix is added below.
    if (!text) return {std::nullopt, "file not found: " + std::string(name), {}};
    PlistReadResult result = readNamed(*text, name);
    if (!result.value) result.error = std::string(name) + ": " + result.error;
    return result;
}

}  // namespace engine
