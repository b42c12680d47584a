/*
 * Turns the text of a Tiled map into a TiledMap, or into an error text with a null map. Both entry
 * functions build a TmxWalker and call read() on it, which checks the root element and its sizes,
 * then walks the children and collects tile sets and layers in document order. The map's sizes
 * must be read before its children, because a layer without its own size takes the map's. Layer
 * data goes through one of three routes (tile elements, CSV or base64) into a flat list of gids.
 * The helpers return false on failure, and the message travels up in m_error or an error argument.
 */
#include <optional>
#include <pugixml.hpp>

#include "ReaderText.h"
#include "TileData.h"
#include "engine/AssetPath.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TiledMap.h"

namespace engine {

namespace {

using namespace reader_text;
using tile_data::Compression;

// The children of the map are read at depth 0, so 32 nested groups are opened and a 33rd is
// refused. The bound keeps the recursion in readChildren from exhausting the stack.
constexpr int kMaxGroupDepth = 32;

// Elements a map may hold that the game has no use for: skipped without a word.
bool isIgnoredMapElement(std::string_view name) {
    return name == "objectgroup" || name == "imagelayer" || name == "properties" ||
           name == "editorsettings";
}

// One walker serves one read(): the results gather in members and are moved out into the map at
// the end.
class TmxWalker {
public:
    // The XML is held as a view, so the caller's text must stay alive until read() returns; the
    // other two strings are owned.
    TmxWalker(std::string_view xml, std::string baseDir, std::string source)
        : m_xml(xml), m_baseDir(std::move(baseDir)), m_source(std::move(source)) {}

    // On success the error is empty, on failure the map is null. The two cheap checks before
    // parsing give a plainer message than the parser would for an empty or non-XML file.
    MapReadResult read() {
        if (trim(m_xml).empty()) return failure("empty file");
        if (!mayBeXml(m_xml)) return failure("not XML: the file does not start with '<'");
        // load_buffer parses a copy of its own, so m_xml stays unchanged and can still be used to
        // turn offsets into line numbers.
        const pugi::xml_parse_result parsed = m_document.load_buffer(m_xml.data(), m_xml.size());
        if (!parsed) {
            return failure(std::string("XML error: ") + parsed.description() + " at line " +
                           std::to_string(lineAt(m_xml, parsed.offset)));
        }
        const pugi::xml_node map = m_document.document_element();
        if (std::string_view(map.name()) != "map") {
            return failure("not a Tiled map: root element <" + excerpt(map.name()) + ">" + at(map));
        }
        // The attributes come first: readLayer uses m_width and m_height as fallbacks, and a
        // fallback of 0 would make the layer's own size compulsory.
        if (!readMapAttributes(map) || !readChildren(map, 0)) return failure(m_error);
        return {std::make_unique<TiledMap>(m_width, m_height, m_tileWidth, m_tileHeight,
                                           std::move(m_layers), std::move(m_tileSets)),
                {}};
    }

private:
    MapReadResult failure(std::string error) { return {nullptr, std::move(error)}; }

    // Returns false so that a caller can store the message and leave in one statement. A later
    // call replaces the message, which lets readLayer put the layer's label in front of an earlier
    // one.
    bool fail(std::string error) {
        m_error = std::move(error);
        return false;
    }

    std::string at(pugi::xml_node node) const {
        return " at line " + std::to_string(lineAt(m_xml, node.offset_debug()));
    }

    // A required or optional positive integer attribute; `fallback` 0 makes it required.
    bool positiveAttribute(pugi::xml_node node, const char* name, int limit, int fallback,
                           int& out) {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            if (fallback > 0) {
                out = fallback;
                return true;
            }
            return fail("<" + std::string(node.name()) + "> has no '" + name + "'" + at(node));
        }
        const auto value = parseInteger(trim(attribute.value()));
        // The range is tested on the parsed value before the cast to int, so a huge number is
        // refused and not cut down to a plausible one.
        if (!value || *value <= 0 || *value > limit) {
            return fail("<" + std::string(node.name()) + "> has a bad '" + name + "' value '" +
                        excerpt(attribute.value()) + "'" + at(node));
        }
        out = static_cast<int>(*value);
        return true;
    }

    bool readMapAttributes(pugi::xml_node map) {
        // A missing orientation counts as orthogonal, and a missing 'infinite' below counts as 0.
        const std::string_view orientation = map.attribute("orientation").as_string("orthogonal");
        if (orientation != "orthogonal") {
            return fail("unsupported orientation '" + excerpt(orientation) +
                        "': only orthogonal maps are read");
        }
        if (map.attribute("infinite").as_int(0) != 0) {
            return fail(
                "infinite maps are not supported: turn off 'Infinite' in the map properties");
        }
        // The chain stops at the first bad attribute, so the error names that one. The tile sizes
        // share the upper limit of the map sides.
        return positiveAttribute(map, "width", kMaxMapSide, 0, m_width) &&
               positiveAttribute(map, "height", kMaxMapSide, 0, m_height) &&
               positiveAttribute(map, "tilewidth", kMaxMapSide, 0, m_tileWidth) &&
               positiveAttribute(map, "tileheight", kMaxMapSide, 0, m_tileHeight);
    }

    // The children of <map> or of a <group>: group layers are opened, their tile layers kept.
    bool readChildren(pugi::xml_node parent, int groupDepth) {
        for (pugi::xml_node child : parent.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view name = child.name();
            bool ok = true;
            if (name == "layer") {
                ok = readLayer(child);
            } else if (name == "group") {
                if (groupDepth >= kMaxGroupDepth) {
                    return fail("group layers nested deeper than " +
                                std::to_string(kMaxGroupDepth) + at(child));
                }
                ok = readChildren(child, groupDepth + 1);
            } else if (name == "tileset" && groupDepth == 0) {
                ok = readTileSet(child);
            } else if (!isIgnoredMapElement(name)) {
                log::warning("%s: skipped unknown element <%s>%s", m_source.c_str(),
                             excerpt(name).c_str(), at(child).c_str());
            }
            if (!ok) return false;
        }
        return true;
    }

    bool readTileSet(pugi::xml_node node) {
        TileSet set;
        const auto firstGid = parseInteger(trim(node.attribute("firstgid").value()));
        // The upper bound is the largest gid with no flag bits set, so a tile set's first gid
        // can't overlap the bits that kTileFlagBits reserves.
        if (!firstGid || *firstGid <= 0 || *firstGid > static_cast<std::int64_t>(~kTileFlagBits)) {
            return fail("<tileset> has a bad or missing 'firstgid'" + at(node));
        }
        set.firstGid = static_cast<std::uint32_t>(*firstGid);
        set.source = node.attribute("source").value();
        // An empty or absent 'source' means the description is inline; otherwise it is in another
        // file. The set is kept either way, even if that file can't be read, since firstGid and
        // source are already filled in.
        if (set.source.empty()) {
            describeTileSet(node, set);
        } else {
            readExternalTileSet(set);
        }
        m_tileSets.push_back(std::move(set));
        return true;
    }

    // Name, sizes and picture of a <tileset> element; absent or bad numbers stay 0.
    static void describeTileSet(pugi::xml_node node, TileSet& set) {
        // Bad numbers are not errors here: tilecount="-4" or a missing attribute gives 0, and so
        // does a value above kMaxLayerTiles.
        const auto number = [&](const char* name) {
            const auto value = parseInteger(trim(node.attribute(name).value()));
            return value && *value > 0 && *value <= kMaxLayerTiles ? static_cast<int>(*value) : 0;
        };
        set.name = node.attribute("name").value();
        set.tileWidth = number("tilewidth");
        set.tileHeight = number("tileheight");
        set.tileCount = number("tilecount");
        set.columns = number("columns");
        // The picture's path is stored as written, not joined to any folder.
        set.image = node.child("image").attribute("source").value();
    }

    // GIDs do not depend on the external set, so a missing or damaged .tsx only costs its
    // description: one log line, and the map still reads.
    void readExternalTileSet(TileSet& set) {
        // Without a base folder there is nothing to resolve the path against, so the set stays
        // undescribed and nothing is logged.
        if (m_baseDir.empty()) return;
        const std::optional<std::string> text =
            FileUtils::instance().readText(joinPath(m_baseDir, set.source));
        if (!text) {
            log::warning("%s: tile set '%s' not found", m_source.c_str(),
                         excerpt(set.source, 200).c_str());
            return;
        }
        pugi::xml_document document;
        // A failed parse yields a null node, whose name is empty, so the one name check below
        // covers both damaged XML and a wrong root element.
        const pugi::xml_node root = document.load_buffer(text->data(), text->size())
                                        ? document.document_element()
                                        : pugi::xml_node();
        if (std::string_view(root.name()) != "tileset") {
            log::warning("%s: tile set '%s' is not a readable .tsx file", m_source.c_str(),
                         excerpt(set.source, 200).c_str());
            return;
        }
        // This fills only the descriptive fields: firstGid and source keep the values from the map
        // file.
        describeTileSet(root, set);
    }

    bool readLayer(pugi::xml_node node) {
        const std::string name = node.attribute("name").value();
        const std::string label = "layer '" + excerpt(name) + "'";
        int width = 0;
        int height = 0;
        // A layer without a width or height takes the map's. On failure the message already in
        // m_error gets the layer's label in front.
        if (!positiveAttribute(node, "width", kMaxMapSide, m_width, width) ||
            !positiveAttribute(node, "height", kMaxMapSide, m_height, height)) {
            return fail(label + ": " + m_error);
        }
        // The product is computed in 64 bits so that two large sides can't overflow int, and it is
        // checked before decoding, which reserves and inflates memory by this count.
        const std::int64_t tiles = std::int64_t{width} * height;
        if (tiles > kMaxLayerTiles) {
            return fail(label + " is too large (" + std::to_string(tiles) + " tiles)" + at(node));
        }
        const pugi::xml_node data = node.child("data");
        if (!data) return fail(label + " has no <data>" + at(node));
        // Chunked data is caught here so that the user reads the real reason and not a complaint
        // from the decoder.
        if (data.child("chunk")) {
            return fail(label + " is stored in chunks (an infinite map), which is not supported");
        }
        std::vector<std::uint32_t> gids;
        std::string error;
        if (!decodeLayerData(data, static_cast<std::size_t>(tiles), gids, error)) {
            return fail(label + ": " + error + at(data));
        }
        m_layers.emplace_back(name, width, height, std::move(gids));
        return true;
    }

    // The character data of `node`. Usually one text piece, seen in place without a copy;
    // several pieces (text split by CDATA or comments) are joined in `storage`.
    static std::string_view textOf(pugi::xml_node node, std::string& storage) {
        const auto isText = [](pugi::xml_node child) {
            return child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata;
        };
        pugi::xml_node first = node.find_child(isText);
        if (!first) return {};
        bool single = true;
        // The search ends at the second text piece, as one more is enough to require joining.
        for (pugi::xml_node next = first.next_sibling(); next && single;
             next = next.next_sibling()) {
            single = !isText(next);
        }
        if (single) return first.value();
        storage.clear();
        for (pugi::xml_node child : node.children()) {
            if (isText(child)) storage += child.value();
        }
        return storage;
    }

    static bool decodeLayerData(pugi::xml_node data, std::size_t tiles,
                                std::vector<std::uint32_t>& gids, std::string& error) {
        // A missing attribute reads as an empty string, so data without an encoding goes to the
        // tile-element layout.
        const std::string_view encoding = data.attribute("encoding").value();
        const std::string_view compression = data.attribute("compression").value();
        if (encoding.empty()) return readTileElements(data, tiles, gids, error);
        if (encoding == "csv") {
            if (!compression.empty()) {
                error = "CSV data cannot be compressed ('" + excerpt(compression) + "')";
                return false;
            }
            std::string storage;
            return tile_data::parseCsvGids(textOf(data, storage), tiles, gids, error);
        }
        if (encoding != "base64") {
            error = "unknown encoding '" + excerpt(encoding) + "'";
            return false;
        }
        Compression kind = Compression::None;
        if (compression == "zlib") {
            kind = Compression::Zlib;
        } else if (compression == "gzip") {
            kind = Compression::Gzip;
        } else if (compression == "zstd") {
            error = "zstd-compressed data is not supported: save the map with zlib, gzip or CSV";
            return false;
        } else if (!compression.empty()) {
            error = "unknown compression '" + excerpt(compression) + "'";
            return false;
        }
        std::string storage;
        std::string bytes;
        if (!tile_data::decodeBase64(textOf(data, storage), bytes, error)) return false;
        if (kind != Compression::None) {
            std::string inflated;
            // A gid takes four bytes, so a 10 by 10 layer must inflate to 400 bytes. The swap then
            // lets packed and plain data share the final conversion.
            if (!tile_data::inflateExactly(bytes, kind, tiles * 4, inflated, error)) return false;
            bytes.swap(inflated);
        }
        return tile_data::gidsFromBytes(bytes, tiles, gids, error);
    }

    // The old XML layout: one <tile gid="..."/> per cell, a missing gid meaning empty.
    static bool readTileElements(pugi::xml_node data, std::size_t tiles,
                                 std::vector<std::uint32_t>& gids, std::string& error) {
        gids.clear();
        gids.reserve(tiles);
        for (pugi::xml_node tile : data.children("tile")) {
            // Checked before adding, so surplus elements stop the loop at once and the list never
            // outgrows its reserve.
            if (gids.size() == tiles) {
                error = "data holds more than " + std::to_string(tiles) + " tiles";
                return false;
            }
            const pugi::xml_attribute gid = tile.attribute("gid");
            const auto value =
                gid ? parseInteger(trim(gid.value())) : std::optional<std::int64_t>(0);
            // The whole 32-bit range is accepted, flag bits included: 4294967295 passes and
            // 4294967296 is refused. A gid that is present but not a number is an error, unlike an
            // absent one.
            if (!value || *value < 0 || *value > std::int64_t{0xFFFFFFFF}) {
                error = "bad tile gid '" + excerpt(gid.value()) + "'";
                return false;
            }
            gids.push_back(static_cast<std::uint32_t>(*value));
        }
        if (gids.size() != tiles) {
            error = "data holds " + std::to_string(gids.size()) + " tiles, expected " +
                    std::to_string(tiles);
            return false;
        }
        return true;
    }

    // Also the source for line numbers in errors, so it is needed after parsing too.
    std::string_view m_xml;
    std::string m_baseDir;
    std::string m_source;
    pugi::xml_document m_document;
    std::string m_error;
    int m_width = 0;
    int m_height = 0;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    std::vector<TileLayer> m_layers;
    std::vector<TileSet> m_tileSets;
};

}  // namespace

// With no file name at hand, log lines carry the label "tmx". An empty baseDir turns off the
// reading of external tile sets.
MapReadResult readTiledMap(std::string_view xml, const std::string& baseDir) {
    return TmxWalker(xml, baseDir, "tmx").read();
}

MapReadResult readTiledMapFile(std::string_view name) {
    const std::string path = FileUtils::instance().fullPathFor(name);
    const std::optional<std::string> text = FileUtils::instance().readText(name);
    if (path.empty() || !text) return {nullptr, "file not found: " + std::string(name)};
    std::string folder = folderOfPath(path);
    // A bare file name has no folder part. The "." keeps external tile sets readable, because an
    // empty base folder would make the walker skip them.
    if (folder.empty()) folder = ".";
    MapReadResult result = TmxWalker(*text, std::move(folder), std::string(name)).read();
    // Only the error gets the name in front here; warnings already carry it through the walker's
    // source label.
    if (!result.map) result.error = std::string(name) + ": " + result.error;
    return result;
}

}  // namespace engine
