/*
 * Turns one file named on the command line into JSON on stdout. runInspect lowers the file's
 * extension, finds the matching row in kInspectFormats and calls that row's printer. A printer
 * reads the whole file, hands the text to the engine's reader for that format and writes the
 * result into a memory buffer. The text reaches stdout only after the printer has succeeded, so a
 * failed read leaves stdout empty and puts the reason on stderr.
 */
#include "InspectCommand.h"
#include "ExitStatus.h"
#include "InterfaceInspect.h"
#include "JsonOutput.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/BitmapFontData.h"
#include "engine/PropertyList.h"
#include "engine/TiledMap.h"

namespace fs = std::filesystem;

namespace {

using namespace lab;

// Returned both for a file its reader rejects and for an extension with no row in the table.
constexpr int kUnreadable = 1;
// Lists the supported kinds by hand, so a new row in kInspectFormats needs a matching line here.
constexpr const char* kUsage =
    "usage: fruit-lab inspect FILE\n"
    "Prints FILE as JSON: a Tiled map (.tmx) as its size and the tile ids of each tile layer,\n"
    "row by row from the top, flip flags removed; a property list (.plist) as its value tree;\n"
    "a bitmap font (.fnt) as its metrics, pages, characters and kerning pairs;\n"
    "an interface file (.ccbi), layout or skeletal animation (.csb) as the reader understood it.\n"
    "Exits with 1 and the reason on stderr when the file cannot be read.\n";

// ---- property lists

bool printPropertyList(const fs::path& file, std::string& json, std::string& error) {
    const std::optional<std::string> text = readWholeFile(file, error);
    if (!text) return false;
    const engine::PlistReadResult result = engine::readPropertyList(*text);
    // An empty value means the text could not be read; the reader's reason gets the path in front,
    // because runInspect prints the message as it stands.
    if (!result.value) {
        error = file.string() + ": " + result.error;
        return false;
    }
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writeValue(writer, *result.value);
    json = finishJson(buffer);
    return true;
}

// ---- tiled maps

bool printTiledMap(const fs::path& file, std::string& json, std::string& error) {
    const std::optional<std::string> text = readWholeFile(file, error);
    if (!text) return false;
    std::error_code ec;
    // Made absolute first because a bare name such as "level.tmx" has an empty parent path; this
    // way the reader gets the current directory instead. The error_code overload does not throw,
    // and on failure it returns an empty path.
    const fs::path folder = fs::absolute(file, ec).parent_path();
    const engine::MapReadResult result = engine::readTiledMap(*text, folder.string());
    if (!result.map) {
        error = file.string() + ": " + result.error;
        return false;
    }
    const engine::TiledMap& map = *result.map;
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("width");
    writer.Int(map.width());
    writer.Key("height");
    writer.Int(map.height());
    writer.Key("tilewidth");
    writer.Int(map.tileWidth());
    writer.Key("tileheight");
    writer.Int(map.tileHeight());
    writer.Key("layers");
    writer.StartArray();
    for (const engine::TileLayer& layer : map.layers()) {
        writer.StartObject();
        writer.Key("name");
        writeString(writer, layer.name());
        writer.Key("gids");
        writer.StartArray();
        // The rows are joined into one flat array, so the tile at (x, y) sits at index y * width +
        // x: in a layer 9 wide, x = 2 and y = 1 is entry 11.
        for (int y = 0; y < layer.height(); ++y) {
            for (int x = 0; x < layer.width(); ++x) writer.Uint(layer.gidAt(x, y));
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    json = finishJson(buffer);
    return true;
}

// ---- bitmap fonts

void writeGlyph(JsonWriter& writer, const engine::BitmapFontGlyph& glyph, bool withId) {
    writer.StartObject();
    if (withId) {
        writer.Key("id");
        writer.Uint(glyph.id);
    }
    const std::pair<const char*, int> fields[] = {{"x", glyph.x},
                                                  {"y", glyph.y},
                                                  {"width", glyph.width},
                                                  {"height", glyph.height},
                                                  {"xoffset", glyph.xOffset},
                                                  {"yoffset", glyph.yOffset},
                                                  {"xadvance", glyph.xAdvance},
                                                  {"page", glyph.page}};
    for (const auto& [key, number] : fields) {
        writer.Key(key);
        writer.Int(number);
    }
    writer.EndObject();
}

void writeFontChars(JsonWriter& writer, const engine::BitmapFontData& font) {
    // Pointers are sorted instead of copies of the glyphs; they stay valid because the font is
    // const here. Sorting by id makes the output independent of the order in which the container
    // yields its entries.
    std::vector<const engine::BitmapFontGlyph*> glyphs;
    for (const auto& entry : font.glyphs) glyphs.push_back(&entry.second);
    std::sort(glyphs.begin(), glyphs.end(), [](auto* a, auto* b) { return a->id < b->id; });
    writer.Key("chars");
    writer.StartArray();
    for (const engine::BitmapFontGlyph* glyph : glyphs) writeGlyph(writer, *glyph, true);
    writer.EndArray();
    // The key is absent, not null, when the font defines no such glyph.
    if (font.missingGlyph) {
        writer.Key("missingChar");
        writeGlyph(writer, *font.missingGlyph, false);
    }
}

// Each kerning key packs two character ids, the first in the upper 32 bits and the second in the
// lower 32. For the pair 65, 86 the key is 65 * 2^32 + 86 = 279172874326; shifting right by 32
// gives back 65 and the mask gives back 86.
void writeFontKernings(JsonWriter& writer, const engine::BitmapFontData& font) {
    std::vector<std::pair<std::uint64_t, int>> pairs(font.kernings.begin(), font.kernings.end());
    // Comparing the packed keys orders the pairs by first id and then by second, so the listing is
    // the same on each run.
    std::sort(pairs.begin(), pairs.end());
    writer.Key("kernings");
    writer.StartArray();
    for (const auto& [key, amount] : pairs) {
        writer.StartObject();
        writer.Key("first");
        writer.Uint(static_cast<unsigned>(key >> 32));
        writer.Key("second");
        writer.Uint(static_cast<unsigned>(key & 0xFFFFFFFFu));
        writer.Key("amount");
        writer.Int(amount);
        writer.EndObject();
    }
    writer.EndArray();
}

bool printBitmapFont(const fs::path& file, std::string& json, std::string& error) {
    const std::optional<std::string> text = readWholeFile(file, error);
    if (!text) return false;
    const engine::FontReadResult result =
        engine::readBitmapFont(*text, file.parent_path().string());
    if (!result.font) {
        error = file.string() + ": " + result.error;
        return false;
    }
    const engine::BitmapFontData& font = *result.font;
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("face");
    writeString(writer, font.face);
    const std::pair<const char*, int> metrics[] = {{"size", font.size},
                                                   {"lineHeight", font.lineHeight},
                                                   {"base", font.base},
                                                   {"scaleW", font.scaleW},
                                                   {"scaleH", font.scaleH}};
    for (const auto& [key, number] : metrics) {
        writer.Key(key);
        writer.Int(number);
    }
    writer.Key("pages");
    writer.StartArray();
    for (const std::string& page : font.pages) writeString(writer, page);
    writer.EndArray();
    // Both helpers write their own keys, so they must be called while the font's object is still
    // open.
    writeFontChars(writer, font);
    writeFontKernings(writer, font);
    writer.EndObject();
    json = finishJson(buffer);
    return true;
}

// Interface (.ccbi) and layout or armature (.csb) printers join this table.
constexpr InspectFormat kInspectFormats[] = {
    {".tmx", printTiledMap},
    {".plist", printPropertyList},
    {".fnt", printBitmapFont},
    {".ccbi", printInterfaceFile}, {".csb", printCsbFile},
};

// Takes only the last extension, dot included: "Map.TMX" gives ".tmx", and a name without a dot
// gives empty text, which matches no row.
std::string lowerExtension(const fs::path& file) {
    std::string extension = file.extension().string();
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 0x7F.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

int runInspect(int argc, char** argv) {
    // The argc test comes first so that argv[0] is not read when no word was given. Asking for
    // help is a success and prints to stdout; a wrong number of words prints the same text to
    // stderr.
    if (argc == 1 && (std::string_view(argv[0]) == "--help" || std::string_view(argv[0]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 1) {
        std::fputs(kUsage, stderr);
        return kUsageError;
    }
    const fs::path file(argv[0]);
    const std::string extension = lowerExtension(file);
    for (const InspectFormat& format : kInspectFormats) {
        // The comparison is exact and the file's extension is already lower case, so a row with
        // capitals would never match.
        if (format.extension != extension) continue;
        std::string json;
        std::string error;
        if (!format.print(file, json, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kUnreadable;
        }
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    // Built from the table, so a new row shows up in this message by itself. Each extension brings
    // its own leading space, which is why the format string has none after "known:".
    std::string known;
    for (const InspectFormat& format : kInspectFormats)
        known += " " + std::string(format.extension);
    std::fprintf(stderr, "%s: unknown kind of file (known:%s)\n", file.string().c_str(),
                 known.c_str());
    return kUnreadable;
}
