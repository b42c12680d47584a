/*
 * Checks that engine::readTiledMap and readTiledMapFile turn map XML into the expected layers and
 * tile sets, and that input they cannot accept yields no map and an exact error text. Fixture
 * files holding one level in several encodings are compared with the constexpr grids through
 * expectGrid. Broken inputs are mostly built in memory: rawTiles makes the bytes, zlibbed and
 * base64 encode them, smallMap wraps them in XML, and a BadMap row pairs the result with its
 * error. The expected errors quote line numbers, so moving a line break in smallMap or in a
 * fixture changes them too. LogCapture lets the tests tell a silent read from one that skipped
 * something.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <fstream>
#include <sstream>

#include "support/FileText.h"
#include "support/LogCapture.h"
#include "engine/FileUtils.h"
#include "engine/TiledMap.h"

namespace {

// Serves both as the prefix of a fixture's file name and as the folder handed to the reader for
// finding tile sets, so the trailing slash has to stay.
const std::string kMaps = FRUIT_FIXTURES_DIR "/readers/maps/";

using Grid = std::array<std::array<std::uint32_t, 8>, 9>;  // [y][x], y = 0 the top row

// The content every editor-saved fixture holds, whatever its encoding.
constexpr Grid kBorder = {{{0, 1, 1, 1, 1, 1, 1, 0},
                           {1, 1, 1, 1, 1, 1, 1, 1},
                           {1, 1, 1, 1, 1, 1, 1, 1},
                           {1, 1, 1, 1, 1, 1, 1, 1},
                           {1, 1, 1, 0, 0, 1, 1, 1},
                           {1, 1, 1, 1, 1, 1, 1, 1},
                           {1, 1, 1, 1, 1, 1, 1, 1},
                           {1, 1, 1, 1, 1, 1, 1, 1},
                           {0, 0, 1, 1, 1, 1, 0, 0}}};
// Ids 19 and 20 alternate like a chessboard, so a grid read one cell off or with x and y swapped
// cannot pass. The odd ones out are 21 and 22 at (2,2) and (3,2) and 23 at (5,6). The empty cells
// are the same ones as in kBorder.
constexpr Grid kMapBg = {{{0, 20, 19, 20, 19, 20, 19, 0},
                          {20, 19, 20, 19, 20, 19, 20, 19},
                          {19, 20, 21, 22, 19, 20, 19, 20},
                          {20, 19, 20, 19, 20, 19, 20, 19},
                          {19, 20, 19, 0, 0, 20, 19, 20},
                          {20, 19, 20, 19, 20, 19, 20, 19},
                          {19, 20, 19, 20, 19, 23, 19, 20},
                          {20, 19, 20, 19, 20, 19, 20, 19},
                          {0, 0, 19, 20, 19, 20, 0, 0}}};
// Barrier with flags masked: (3,5) is stored flipped horizontally, (4,6) flipped both ways.
constexpr Grid kBarrier = {{{0, 32, 0, 0, 0, 0, 0, 0},
                            {0, 0, 0, 0, 0, 0, 0, 0},
                            {0, 0, 0, 0, 0, 0, 0, 0},
                            {3, 0, 0, 0, 0, 0, 0, 6},
                            {0, 0, 0, 0, 0, 0, 0, 0},
                            {0, 0, 25, 25, 0, 0, 0, 0},
                            {0, 0, 0, 0, 30, 0, 0, 0},
                            {0, 0, 0, 0, 0, 0, 49, 0},
                            {0, 0, 0, 36, 0, 0, 0, 0}}};

// Compares a layer cell by cell, with flip flags already removed by gidAt. The ASSERT lines stop a
// null or wrongly sized layer from being indexed, but they end only this helper: the calling test
// carries on. Cells use EXPECT, so one run reports each wrong cell. Note the order: gidAt takes
// (x, y), the grid is indexed [y][x].
void expectGrid(const engine::TileLayer* layer, const Grid& expected) {
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->width(), 8);
    ASSERT_EQ(layer->height(), 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(layer->gidAt(x, y), expected[y][x])
                << layer->name() << " at " << x << "," << y;
        }
    }
}

// The parameter is a file name relative to kMaps.
class EditorSavedMap : public testing::TestWithParam<const char*> {};

// One set of expectations serves each encoding, so a new fixture must hold the same layers, flags
// and tile sets as the others, and must load without a log line.
TEST_P(EditorSavedMap, ReadsEveryLayerTheSame) {
    LogCapture log;
    const auto result = engine::readTiledMap(readFile(kMaps + GetParam()), kMaps);
    ASSERT_TRUE(result.map) << result.error;
    const engine::TiledMap& map = *result.map;
    EXPECT_EQ(map.width(), 8);
    EXPECT_EQ(map.height(), 9);
    EXPECT_EQ(map.tileWidth(), 91);
    EXPECT_EQ(map.tileHeight(), 91);

    // Tile layers only, the one inside the group included, in file order.
    ASSERT_EQ(map.layers().size(), 4u);
    // Index 3 pins the order of the list; the lookups by name below would pass in any order.
    EXPECT_EQ(map.layers()[3].name(), "Decor");
    expectGrid(map.layer("Border"), kBorder);
    expectGrid(map.layer("MapBg"), kMapBg);
    expectGrid(map.layer("Barrier"), kBarrier);
    EXPECT_EQ(map.layer("Decor")->gidAt(0, 0), 7u);
    EXPECT_EQ(map.layer("Hints"), nullptr);     // an object group
    EXPECT_EQ(map.layer("Backdrop"), nullptr);  // an image layer
    EXPECT_EQ(map.layer("border"), nullptr);    // names are case-sensitive

    // rawGidAt keeps the flip bits that gidAt strips: cell (3,5) is 25 in kBarrier, but 25 with
    // the horizontal bit set here.
    const engine::TileLayer& barrier = *map.layer("Barrier");
    EXPECT_EQ(barrier.rawGidAt(3, 5), 25u | engine::kTileFlippedHorizontally);
    // The stored value at (4,6) carries the vertical and the anti-diagonal bit, and no horizontal
    // one.
    EXPECT_EQ(barrier.rawGidAt(4, 6),
              30u | engine::kTileFlippedVertically | engine::kTileFlippedAntiDiagonally);
    // Coordinates outside the 8 x 9 layer answer 0, the same value as an empty cell, so callers
    // need no bounds check of their own.
    EXPECT_EQ(barrier.gidAt(-1, 0), 0u);
    EXPECT_EQ(barrier.gidAt(8, 0), 0u);
    EXPECT_EQ(barrier.gidAt(0, 9), 0u);

    // The sets split the id range between them: the first starts at 1 and has 48 tiles, so it
    // covers 1 to 48, and the second begins at 49.
    ASSERT_EQ(map.tileSets().size(), 2u);
    const engine::TileSet& fruit = map.tileSets()[0];
    EXPECT_EQ(fruit.firstGid, 1u);
    EXPECT_EQ(fruit.name, "fruit");
    EXPECT_EQ(fruit.tileCount, 48);
    EXPECT_EQ(fruit.tileWidth, 91);
    EXPECT_EQ(fruit.image, "tiles.png");
    EXPECT_EQ(map.tileSets()[1].firstGid, 49u);
    // The boundary between the sets is tested from both sides. The flagged 49 shows that flip bits
    // are dropped before the lookup; left in, they would make the id a huge number. Id 0 means no
    // tile and so belongs to no set.
    EXPECT_EQ(map.tileSetFor(48), &map.tileSets()[0]);
    EXPECT_EQ(map.tileSetFor(49 | engine::kTileFlippedVertically), &map.tileSets()[1]);
    EXPECT_EQ(map.tileSetFor(0), nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// The lambda supplies the test name suffix, which gtest requires to be unique and free of dots,
// hence the trimming of the file name.
INSTANTIATE_TEST_SUITE_P(Encodings, EditorSavedMap,
                         testing::Values("level_csv.tmx", "level_base64.tmx", "level_zlib.tmx",
                                         "level_gzip.tmx", "level_xml.tmx", "level_embedded.tmx",
                                         "level_minimized.tmx"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Drops the 6 characters of "level_" and the 4 of ".tmx":
                             // "level_csv.tmx" has 13 characters, so substr(6, 3) gives "csv".
                             return name.substr(6, name.size() - 10);  // level_X.tmx -> X
                         });

// A tile set file that cannot be found does not fail the read: the layers are complete, the set
// keeps its source name, and its tile count stays 0.
TEST(TiledMap, ExternalTileSetMissingCostsOnlyItsDescription) {
    LogCapture log;
    const std::string xml = readFile(kMaps + "level_csv.tmx");
    // The fixtures root is a real folder but the wrong one, since the tile set file lies beside
    // the maps in readers/maps.
    const auto elsewhere = engine::readTiledMap(xml, FRUIT_FIXTURES_DIR);
    ASSERT_TRUE(elsewhere.map) << elsewhere.error;
    expectGrid(elsewhere.map->layer("Barrier"), kBarrier);
    EXPECT_EQ(elsewhere.map->tileSets()[0].source, "tiles.tsx");
    EXPECT_EQ(elsewhere.map->tileSets()[0].tileCount, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "tmx: tile set 'tiles.tsx' not found");

    const auto noFolder = engine::readTiledMap(xml);  // nothing to look in: no log line
    ASSERT_TRUE(noFolder.map) << noFolder.error;
    // The capture spans both reads, so a count still at 1 means the second read added nothing.
    EXPECT_EQ(log.lines().size(), 1u);
}

// Covers the variant that opens the file itself: it finds the map through FileUtils, looks for
// tile sets beside that map, and puts the path in front of its errors.
TEST(TiledMap, FileReadsResolveTileSetsBesideTheMap) {
    auto& files = engine::FileUtils::instance();
    // FileUtils is one shared instance, so its root and search paths are kept here and put back at
    // the end for the tests that follow.
    const auto savedRoot = files.resourceRoot();
    const auto savedPaths = files.searchPaths();
    files.setResourceRoot(FRUIT_FIXTURES_DIR);
    // Search paths are relative to the root: "maps/level_gzip.tmx" is found as
    // readers/maps/level_gzip.tmx under the fixtures folder.
    files.setSearchPaths({"readers"});

    const auto good = engine::readTiledMapFile("maps/level_gzip.tmx");
    ASSERT_TRUE(good.map) << good.error;
    EXPECT_EQ(good.map->tileSets()[0].tileCount, 48);  // read from maps/tiles.tsx
    expectGrid(good.map->layer("MapBg"), kMapBg);

    const auto missing = engine::readTiledMapFile("mapdata/level_999.tmx");
    EXPECT_FALSE(missing.map);
    EXPECT_EQ(missing.error, "file not found: mapdata/level_999.tmx");

    const auto refused = engine::readTiledMapFile("maps/zstd.tmx");
    EXPECT_FALSE(refused.map);
    // The same fixture read as text gives this message without the leading "maps/zstd.tmx: ", as
    // the zstd row of the refusal table shows.
    EXPECT_EQ(refused.error,
              "maps/zstd.tmx: layer 'Border': zstd-compressed data is not supported: save the map "
              "with zlib, gzip or CSV at line 5");

    files.setResourceRoot(savedRoot);
    files.setSearchPaths(savedPaths);
}

// An element the reader does not know costs one log line and nothing else; the layer after it is
// still read. That layer states no width or height of its own, and its two ids fill the map's 2 x
// 1 cells.
TEST(TiledMap, SkipsUnknownElementsWithALogLine) {
    LogCapture log;
    const auto result = engine::readTiledMap(
        "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"4\" "
        "tileheight=\"4\">\n"
        " <wangsets/>\n"
        " <layer name=\"A\"><data encoding=\"csv\">1,2</data></layer>\n"
        "</map>");
    ASSERT_TRUE(result.map) << result.error;
    EXPECT_EQ(result.map->layer("A")->gidAt(1, 0), 2u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "tmx: skipped unknown element <wangsets> at line 2");
}

// Encodes three bytes at a time into four characters and pads a short last group with '='. The
// bytes 01 00 00 form the group 0x010000, whose four 6-bit parts are 0, 16, 0, 0, giving "AQAA".
std::string base64(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to unsigned char comes first because plain char may be signed: a byte of 0x80
        // or more would otherwise extend its sign over the rest of the group. Compressed data does
        // hold such bytes.
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        // One leftover byte ends in "==", two leftover bytes in a single "=".
        out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return out;
}

// `tiles` GIDs of value 1, as raw little-endian bytes.
std::string rawTiles(int tiles) {
    std::string bytes;
    // The length 4 is needed because the literal contains zero bytes; without it the string would
    // stop after the first byte.
    for (int i = 0; i < tiles; ++i) bytes += std::string("\x01\x00\x00\x00", 4);
    return bytes;
}

std::string zlibbed(const std::string& bytes) {
    // compressBound gives the worst-case size. compress then overwrites size with the length
    // really used, and the resize cuts the unused tail so no stray zero bytes follow the stream.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    out.resize(size);
    return out;
}

// A 4 x 2 map with one layer "L" whose <data> element is `data`.
std::string smallMap(const std::string& data, const std::string& mapAttributes = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.8\" orientation=\"orthogonal\" width=\"4\" height=\"2\" "
           "tilewidth=\"91\" tileheight=\"91\" infinite=\"0\"" +
           mapAttributes + ">\n <layer id=\"1\" name=\"L\" width=\"4\" height=\"2\">\n  " + data +
           "\n </layer>\n</map>\n";
}

// One refused input. The label becomes part of the test name, so it must be unique and made of
// letters and digits; the error is compared in full.
struct BadMap {
    const char* label;
    std::string text;
    std::string error;
};

// gtest finds this overload by argument-dependent lookup and uses it to show the parameter.
// Without it the struct would be dumped as raw bytes.
void PrintTo(const BadMap& row, std::ostream* os) {
    *os << row.label;
}

class TiledMapRefuses : public testing::TestWithParam<BadMap> {};

// The text is read without a folder, and both halves of the result are checked: no map, and the
// whole error text.
TEST_P(TiledMapRefuses, WithAnErrorText) {
    const auto result = engine::readTiledMap(GetParam().text);
    EXPECT_FALSE(result.map);
    EXPECT_EQ(result.error, GetParam().error);
}

// 32 bytes make ten full groups and one of two bytes: 44 characters, the last a '='. Cutting 3
// leaves 41, whose single leftover character cannot form a byte, hence "truncated". Cutting 5
// leaves 39, nine groups and three characters, which decode to 27 + 2 = 29 bytes, hence the size
// error.
const std::string kEight = base64(rawTiles(8));

// Opens and closes the same number of groups on a single line, so the XML is well formed and only
// the depth is at fault.
std::string nestedGroups(int depth) {
    std::string text = "<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\">";
    for (int i = 0; i < depth; ++i) text += "<group>";
    for (int i = 0; i < depth; ++i) text += "</group>";
    return text + "</map>";
}

// Each row breaks one thing, so its error can have only one cause. Sizes sit just past a limit: 7
// tiles are 28 bytes and 9 are 36 against the 32 expected, and 4294967296 is one more than a
// 32-bit id can hold. The large layer is 4096 x 4096 = 16777216 tiles with an empty <data>, so its
// size has to be refused before its content is looked at.
INSTANTIATE_TEST_SUITE_P(
    Rows, TiledMapRefuses,
    testing::Values(
        BadMap{"empty", "", "empty file"},
        BadMap{"notXml", "level 1\n", "not XML: the file does not start with '<'"},
        BadMap{"truncatedXml", "<map width=\"8\"\n height=",
               "XML error: Error parsing element attribute at line 2"},
        BadMap{"notAMap", "<tileset name=\"x\"/>",
               "not a Tiled map: root element <tileset> at line 1"},
        BadMap{"infinite", readFile(kMaps + "infinite.tmx"),
               "infinite maps are not supported: turn off 'Infinite' in the map properties"},
        BadMap{"chunks",
               smallMap("<data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"4\" "
                        "height=\"2\">1,1,1,1,1,1,1,1</chunk></data>"),
               "layer 'L' is stored in chunks (an infinite map), which is not supported"},
        BadMap{"zstd", readFile(kMaps + "zstd.tmx"),
               "layer 'Border': zstd-compressed data is not supported: save the map with zlib, "
               "gzip or CSV at line 5"},
        BadMap{"noWidth", "<map tilewidth=\"1\" tileheight=\"1\" height=\"1\"/>",
               "<map> has no 'width' at line 1"},
        BadMap{"badHeight", "<map width=\"2\" height=\"-1\" tilewidth=\"1\" tileheight=\"1\"/>",
               "<map> has a bad 'height' value '-1' at line 1"},
        BadMap{"hugeLayer",
               "<map width=\"4096\" height=\"4096\" tilewidth=\"1\" tileheight=\"1\"><layer "
               "name=\"L\"><data/></layer></map>",
               "layer 'L' is too large (16777216 tiles) at line 1"},
        BadMap{"noData", smallMap(""), "layer 'L' has no <data> at line 3"},
        BadMap{"csvShort", smallMap("<data encoding=\"csv\">1,1,1,\n1,1,1,1\n</data>"),
               "layer 'L': CSV data holds 7 tiles, expected 8 at line 4"},
        BadMap{"csvLong", smallMap("<data encoding=\"csv\">1,1,1,1,\n1,1,1,1,1\n</data>"),
               "layer 'L': CSV data holds more than 8 tiles at line 4"},
        BadMap{"csvWord", smallMap("<data encoding=\"csv\">1,1,x1,1,1,1,1,1</data>"),
               "layer 'L': CSV data holds 'x1' where a tile id belongs at line 4"},
        BadMap{"csvEmptyCell", smallMap("<data encoding=\"csv\">1,,1,1,1,1,1,1,1</data>"),
               "layer 'L': CSV data holds ',' where a tile id belongs at line 4"},
        BadMap{"csvOverflow", smallMap("<data encoding=\"csv\">4294967296,1,1,1,1,1,1,1</data>"),
               "layer 'L': CSV data holds '4294967296' where a tile id belongs at line 4"},
        BadMap{"csvSpaceInsteadOfComma", smallMap("<data encoding=\"csv\">1 1,1,1,1,1,1,1</data>"),
               "layer 'L': CSV data holds '1' where a comma belongs at line 4"},
        BadMap{"truncatedBase64",
               smallMap("<data encoding=\"base64\">" + kEight.substr(0, kEight.size() - 3) +
                        "</data>"),
               "layer 'L': base64 data is truncated at line 4"},
        BadMap{"truncatedBase64AtAGroup",
               smallMap("<data encoding=\"base64\">" + kEight.substr(0, kEight.size() - 5) +
                        "</data>"),
               "layer 'L': data holds 29 bytes, expected 32 at line 4"},
        BadMap{"shortBase64",
               smallMap("<data encoding=\"base64\">" + base64(rawTiles(7)) + "</data>"),
               "layer 'L': data holds 28 bytes, expected 32 at line 4"},
        BadMap{"badBase64Character", smallMap("<data encoding=\"base64\">AQAA*AAA</data>"),
               "layer 'L': base64 data holds the character '*' at line 4"},
        BadMap{"zlibTooSmall",
               smallMap("<data encoding=\"base64\" compression=\"zlib\">" +
                        base64(zlibbed(rawTiles(7))) + "</data>"),
               "layer 'L': zlib data decompresses to 28 bytes, expected 32 at line 4"},
        BadMap{"zlibTooLarge",
               smallMap("<data encoding=\"base64\" compression=\"zlib\">" +
                        base64(zlibbed(rawTiles(9))) + "</data>"),
               "layer 'L': zlib data decompresses to more than 32 bytes at line 4"},
        BadMap{"zlibTruncated",
               smallMap("<data encoding=\"base64\" compression=\"zlib\">" +
                        base64(zlibbed(rawTiles(8)).substr(0, 6)) + "</data>"),
               "layer 'L': zlib data is truncated at line 4"},
        BadMap{"gzipGivenZlib",
               smallMap("<data encoding=\"base64\" compression=\"gzip\">" +
                        base64(zlibbed(rawTiles(8))) + "</data>"),
               "layer 'L': gzip data is damaged (incorrect header check) at line 4"},
        BadMap{"unknownCompression",
               smallMap("<data encoding=\"base64\" compression=\"lzma\">AAAA</data>"),
               "layer 'L': unknown compression 'lzma' at line 4"},
        BadMap{"unknownEncoding", smallMap("<data encoding=\"hex\">00</data>"),
               "layer 'L': unknown encoding 'hex' at line 4"},
        BadMap{"xmlTileCount", smallMap("<data><tile gid=\"1\"/><tile/></data>"),
               "layer 'L': data holds 2 tiles, expected 8 at line 4"},
        BadMap{"deepGroups", nestedGroups(100000), "group layers nested deeper than 32 at line 1"},
        BadMap{"badFirstGid",
               "<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"><tileset "
               "firstgid=\"zero\"/></map>",
               "<tileset> has a bad or missing 'firstgid' at line 1"}),
    [](const testing::TestParamInfo<BadMap>& info) { return info.param.label; });

TEST(TiledMap, RefusesOtherOrientations) {
    std::string xml = smallMap("<data encoding=\"csv\">1,1,1,1,1,1,1,1</data>");
    // 10 is the length of "orthogonal". The rest of the map is valid, so the orientation alone
    // causes the refusal.
    xml.replace(xml.find("orthogonal"), 10, "isometric");
    const auto result = engine::readTiledMap(xml);
    EXPECT_FALSE(result.map);
    EXPECT_EQ(result.error, "unsupported orientation 'isometric': only orthogonal maps are read");
}

}  // namespace
