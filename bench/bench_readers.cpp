// Reader speed: the catalogue and a level map as the game loads them, and damaged input
// against the cost of merely reading the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/BitmapFontData.h"
#include "engine/FileUtils.h"
#include "engine/PropertyList.h"
#include "engine/TiledMap.h"

namespace {

// Times the property list, tiled map and bitmap font readers on generated input, with well-formed
// text first and damaged input after it. The catalogue and the damaged CSV layer are parsed from
// strings in memory, while the level maps and the random bytes go through files in the temporary
// folder. Input builders run ahead of the catalogue and map loops, so those loops hold reading and
// a check of the result. The checks run both ways: good input must give the expected number of
// entries or layers, and garbage must give no result.
constexpr int kCatalogueLevels = 120;
// 10 x 1,048,576 = 10,485,760 bytes, the length of both the random file and the run of CSV digits,
// so their times can be compared.
constexpr std::size_t kGarbageBytes = 10u << 20;

// A catalogue laid out as a plist editor saves it: 120 levels of 17 keys each.
std::string catalogueText() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    const char* numberKeys[] = {"bossLife",  "bossType",       "isRate",       "itemNum",
                                "maxRate",   "rateOfIncrease", "rateSwapType", "starScore",
                                "startRate", "stepLimit",      "taskCount1",   "taskCount2",
                                "taskType1", "taskType2",      "type"};
    for (int level = 1; level <= kCatalogueLevels; ++level) {
        text += "\t<key>" + std::to_string(level) + "</key>\n\t<dict>\n";
        text += "\t\t<key>Fruits</key>\n\t\t<string>1,3,5</string>\n";
        for (const char* key : numberKeys) {
            // Every number key of one level gets the same value, from 0 to 49: level 8 gives 56 %
            // 50 = 6.
            text += "\t\t<key>" + std::string(key) + "</key>\n\t\t<integer>" +
                    std::to_string(level * 7 % 50) + "</integer>\n";
        }
        text += "\t</dict>\n";
    }
    return text + "</dict>\n</plist>\n";
}

void catalogue(benchmark::State& state) {
    const std::string text = catalogueText();
    for (auto _ : state) {
        auto result = engine::readPropertyList(text);
        // The top dictionary has one entry per level, so a read that stopped early or dropped a
        // level shows up as a wrong size.
        if (!result.value || result.value->size() != kCatalogueLevels)
            state.SkipWithError("bad read");
        benchmark::DoNotOptimize(result);
    }
    // Lets the report give a throughput as well as a time per read.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(catalogue)->Unit(benchmark::kMillisecond);

// A level map of three 8 x 9 layers, as the board loads it: found through FileUtils, its
// external tile set read beside it.
std::string writeLevelMap(const std::string& data) {
    const std::string folder = (std::filesystem::temp_directory_path() / "bench_readers").string();
    std::filesystem::create_directories(folder);
    // The map names its tile set as plain tiles.tsx, so a copy must lie in the map's own folder.
    // Overwriting lets later calls and later runs reuse the folder; without it the copy would
    // throw once the file exists.
    std::filesystem::copy_file(FRUIT_FIXTURES_DIR "/readers/maps/tiles.tsx", folder + "/tiles.tsx",
                               std::filesystem::copy_options::overwrite_existing);
    std::string map =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" "
        "renderorder=\"right-down\" width=\"8\" height=\"9\" tilewidth=\"91\" tileheight=\"91\" "
        "infinite=\"0\" nextlayerid=\"4\" nextobjectid=\"1\">\n"
        " <tileset firstgid=\"1\" source=\"tiles.tsx\"/>\n";
    int id = 1;
    for (const char* name : {"Border", "MapBg", "Barrier"}) {
        map += " <layer id=\"" + std::to_string(id++) + "\" name=\"" + name +
               "\" width=\"8\" height=\"9\">\n" + data + "\n </layer>\n";
    }
    map += "</map>\n";
    // The data's length keeps the CSV and zlib maps in separate files; two variants of equal
    // length would overwrite each other.
    const std::string path = folder + "/level_" + std::to_string(data.size()) + ".tmx";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << map;
    return path;
}

std::string csvLayer() {
    std::string data = "  <data encoding=\"csv\">\n";
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 8; ++x) {
            // GIDs run from 19 to 30 along the diagonals: the last cell, x = 7 and y = 8, gets 19
            // + 15 % 12 = 22. Commas also end the rows, except after that last cell, where a
            // trailing one would suggest a 73rd value.
            data += std::to_string(19 + (x + y) % 12) + (y == 8 && x == 7 ? "\n" : ",");
        }
        if (y < 8) data += "\n";
    }
    return data + "</data>";
}

void levelMap(benchmark::State& state, const std::string& data) {
    const std::string path = writeLevelMap(data);
    for (auto _ : state) {
        auto result = engine::readTiledMapFile(path);
        // Three layers are expected because writeLevelMap repeats the same data under three names.
        if (!result.map || result.map->layers().size() != 3)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(levelMap, csv, csvLayer())->Unit(benchmark::kMicrosecond);
// The Border layer of the zlib fixture: 72 GIDs in Tiled's own zlib output.
BENCHMARK_CAPTURE(levelMap, zlib,
                  "  <data encoding=\"base64\" compression=\"zlib\">\n"
                  "   eJxjYGBgYMSBGfDI0QLDwGCwEwYAJqAAQQ==\n  </data>")
    ->Unit(benchmark::kMicrosecond);

// Ten megabytes of random bytes: each reader must give up no slower than reading them.
const std::string& garbagePath() {
    // A function-local static, so the file is written on the first call and later calls just
    // return its path.
    static const std::string path = [] {
        const std::string file =
            (std::filesystem::temp_directory_path() / "bench_readers_garbage").string();
        // The fixed seed gives the same bytes on every run, which keeps timings comparable.
        std::mt19937 random(7);
        std::string bytes(kGarbageBytes, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }();
    return path;
}

// The baseline for the garbage benchmarks: the same file read with no parsing, so the difference
// between the two is the reader's own cost.
void readGarbageFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::FileUtils::instance().readText(garbagePath()));
}
BENCHMARK(readGarbageFile)->Unit(benchmark::kMillisecond);

// The reader returns true when it accepted the text, which here counts as the failure.
template <typename Reader>
void garbage(benchmark::State& state, Reader reader) {
    for (auto _ : state) {
        // Read again in each iteration, inside the timing, to match what readGarbageFile measures.
        const auto text = engine::FileUtils::instance().readText(garbagePath());
        // The missing text is tested first, so the reader is never handed an empty optional.
        if (!text || reader(*text)) state.SkipWithError("garbage was accepted");
    }
}
BENCHMARK_CAPTURE(garbage, plist, [](const std::string& t) {
    return engine::readPropertyList(t).value.has_value();
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(garbage, tmx, [](const std::string& t) {
    return engine::readTiledMap(t).map != nullptr;
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(garbage, fnt, [](const std::string& t) {
    return engine::readBitmapFont(t).font != nullptr;
})->Unit(benchmark::kMillisecond);

// Garbage that stays well-formed for longest: ten megabytes of CSV digits in a layer.
void garbageCsvLayer(benchmark::State& state) {
    // With no comma among them, the digits form one number of 10,485,760 sevens where the 8 x 9
    // layer needs 72 values. The markup around them is well formed, so the rejection has to come
    // from the layer's data.
    const std::string text =
        "<map width=\"8\" height=\"9\" tilewidth=\"91\" tileheight=\"91\"><layer name=\"L\">"
        "<data encoding=\"csv\">" +
        std::string(kGarbageBytes, '7') + "</data></layer></map>";
    for (auto _ : state) {
        if (engine::readTiledMap(text).map) state.SkipWithError("garbage was accepted");
    }
}
BENCHMARK(garbageCsvLayer)->Unit(benchmark::kMillisecond);

}  // namespace
