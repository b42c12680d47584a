/*
 * Turns one file into JSON on stdout, with the printer chosen by the file's extension.
 * runInspect() reads the operand, looks the lower-cased extension up in kInspectFormats and calls
 * the printer found there. Each printer has the same contract: it fills `json` and returns true,
 * or fills `error` and returns false. Nothing goes to stdout until a printer has succeeded, so a
 * failed run leaves it empty and reports on stderr.
 */
#include "InspectCommand.h"
#include "ExitStatus.h"
#include "InterfaceInspect.h"
#include "JsonOutput.h"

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
#include "toolkit/Options.h"

namespace fs = std::filesystem;

namespace {

using namespace lab;
using toolkit::Json;

// Also the status for a file whose extension no printer handles; a missing operand gives
// kUsageError instead.
constexpr int kUnreadable = 1;
// Only the file to print, so the table has no options but --help.
toolkit::OptionTable optionTable(fs::path& file) {
    return {
        .program = "fruit-lab inspect",
        .synopsis = "FILE",
        .about = "Prints FILE as JSON: a Tiled map (.tmx) as its size and the tile ids of each tile layer,\n"
                 "row by row from the top, flip flags removed; a property list (.plist) as its value tree;\n"
                 "a bitmap font (.fnt) as its metrics, pages, characters and kerning pairs;\n"
                 "an interface file (.ccbi), layout or skeletal animation (.csb) as the reader understood it.\n"
                 "Exits with 1 and the reason on stderr when the file cannot be read.\n",
        .options = {},
        .setOperand = [&file](std::string_view word) -> std::string {
            // The lambda writes through a reference, so the caller's path must outlive the table.
            // A returned text is the complaint about the word, and an empty one means it was
            // accepted; a second operand is refused because the first has filled `file`.
            if (!file.empty()) return "unexpected argument \"" + std::string(word) + "\"";
            file = std::string(word);
            return {};
        },
    };
}

// ---- property lists

bool printPropertyList(const fs::path& file, std::string& json, std::string& error) {
    // readWholeFile() is given the caller's error string, so its failure is passed on as it
    // stands, while a parse error below gets the file name put in front.
    const std::optional<std::string> text = readWholeFile(file, error);
    if (!text) return false;
    const engine::PlistReadResult result = engine::readPropertyList(*text);
    if (!result.value) {
        error = file.string() + ": " + result.error;
        return false;
    }
    json = toolkit::writeJson(jsonOf(*result.value));
    return true;
}

// ---- tiled maps

bool printTiledMap(const fs::path& file, std::string& json, std::string& error) {
    const std::optional<std::string> text = readWholeFile(file, error);
    if (!text) return false;
    std::error_code ec;
    // A bare file name has an empty parent path; making it absolute first gives the reader a real
    // folder. The error_code overload reports a failure without throwing.
    const fs::path folder = fs::absolute(file, ec).parent_path();
    const engine::MapReadResult result = engine::readTiledMap(*text, folder.string());
    if (!result.map) {
        error = file.string() + ": " + result.error;
        return false;
    }
    const engine::TiledMap& map = *result.map;
    Json layers = Json::array();
    for (const engine::TileLayer& layer : map.layers()) {
        Json gids = Json::array();
        // The ids form one flat list, so the tile at column x of row y stands at index y * width +
        // x: on a layer 9 wide, column 2 of row 1 is at 11.
        for (int y = 0; y < layer.height(); ++y) {
            for (int x = 0; x < layer.width(); ++x) gids.push(layer.gidAt(x, y));
        }
        layers.push(Json::object({{"name", layer.name()}, {"gids", std::move(gids)}}));
    }
    json = toolkit::writeJson(Json::object({{"width", map.width()},
                                            {"height", map.height()},
                                            {"tilewidth", map.tileWidth()},
                                            {"tileheight", map.tileHeight()},
                                            {"layers", std::move(layers)}}));
    return true;
}

// ---- bitmap fonts

Json glyph(const engine::BitmapFontGlyph& glyph, bool withId) {
    // The id is optional because the font's missing glyph is printed without one.
    Json out = withId ? Json::object({{"id", glyph.id}}) : Json::object();
    const std::pair<const char*, int> fields[] = {{"x", glyph.x},
                                                  {"y", glyph.y},
                                                  {"width", glyph.width},
                                                  {"height", glyph.height},
                                                  {"xoffset", glyph.xOffset},
                                                  {"yoffset", glyph.yOffset},
                                                  {"xadvance", glyph.xAdvance},
                                                  {"page", glyph.page}};
    for (const auto& [key, number] : fields) out.set(key, number);
    return out;
}

// "chars" by id, and "missingChar" when the font has one.
void setFontChars(Json& out, const engine::BitmapFontData& font) {
    // Pointers are sorted rather than glyph copies; they stay valid because the font is not
    // changed meanwhile. Sorting by id makes the output independent of the order in which the font
    // stores its glyphs.
    std::vector<const engine::BitmapFontGlyph*> glyphs;
    for (const auto& entry : font.glyphs) glyphs.push_back(&entry.second);
    std::sort(glyphs.begin(), glyphs.end(), [](auto* a, auto* b) { return a->id < b->id; });
    Json chars = Json::array();
    for (const engine::BitmapFontGlyph* each : glyphs) chars.push(glyph(*each, true));
    out.set("chars", std::move(chars));
    if (font.missingGlyph) out.set("missingChar", glyph(*font.missingGlyph, false));
}

// Each kerning key packs two character ids, the first in the upper 32 bits and the second in the
// lower. The pair 65, 86 is stored as 65 * 2^32 + 86, and shift and mask take it apart again.
// Sorting by that key therefore orders the pairs by first id, then by second.
Json fontKernings(const engine::BitmapFontData& font) {
    std::vector<std::pair<std::uint64_t, int>> pairs(font.kernings.begin(), font.kernings.end());
    std::sort(pairs.begin(), pairs.end());
    Json out = Json::array();
    for (const auto& [key, amount] : pairs) {
        out.push(Json::object({{"first", static_cast<unsigned>(key >> 32)},
                               {"second", static_cast<unsigned>(key & 0xFFFFFFFFu)},
                               {"amount", amount}}));
    }
    return out;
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
    // Refers into `result`, which has to stay alive until the JSON is written.
    const engine::BitmapFontData& font = *result.font;
    Json out = Json::object({{"face", font.face}});
    const std::pair<const char*, int> metrics[] = {{"size", font.size},
                                                   {"lineHeight", font.lineHeight},
                                                   {"base", font.base},
                                                   {"scaleW", font.scaleW},
                                                   {"scaleH", font.scaleH}};
    for (const auto& [key, number] : metrics) out.set(key, number);
    out.set("pages", Json::arrayOf(font.pages));
    setFontChars(out, font);
    out.set("kernings", fontKernings(font));
    json = toolkit::writeJson(out);
    return true;
}

// Interface (.ccbi) and layout or armature (.csb) printers join this table.
constexpr InspectFormat kInspectFormats[] = {
    {".tmx", printTiledMap},
    {".plist", printPropertyList},
    {".fnt", printBitmapFont},
    {".ccbi", printInterfaceFile}, {".csb", printCsbFile},
};

// tolower() is undefined for negative values, which a plain char may hold, hence the unsigned char
// parameter. "MAP.TMX" gives ".tmx"; a name without an extension gives an empty text, which
// matches no format.
std::string lowerExtension(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

int runInspect(int argc, char** argv) {
    fs::path file;
    // A status returned here ends the command at once. Otherwise the call has filled `file`
    // through the table's setOperand, or left it empty when no operand was given.
    if (const std::optional<int> status = toolkit::readCommandLine(optionTable(file), argc, argv, kUsageError))
        return *status;
    if (file.empty()) {
        std::fputs("fruit-lab inspect: name the FILE to print\n", stderr);
        return kUsageError;
    }
    const std::string extension = lowerExtension(file);
    for (const InspectFormat& format : kInspectFormats) {
        if (format.extension != extension) continue;
        std::string json;
        std::string error;
        if (!format.print(file, json, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kUnreadable;
        }
        // Written by length rather than as a format string, so percent signs in the JSON come out
        // unchanged.
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    // The list is built from the table, so a format added there appears in this message too.
    std::string known;
    for (const InspectFormat& format : kInspectFormats)
        known += " " + std::string(format.extension);
    std::fprintf(stderr, "%s: unknown kind of file (known:%s)\n", file.string().c_str(),
                 known.c_str());
    return kUnreadable;
}
