// The shipped assets: every name in tools/asset-list.txt is found the way the game finds it
// (under "items", then "active", then the resource root) and decodes with the library the
// game reads it with; the whole set stays inside the size budget; the six fruit differ in
// shape, so that colour-blind players can tell them apart.
#include <engine/BitmapFontData.h>
#include <engine/FileUtils.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checked against width and height separately, so a picture of 2048 x 2048 still passes.
constexpr int kMaxPictureSide = 2048;
// 25 * 1024 * 1024 is 26,214,400 bytes; a total exactly that large still passes.
constexpr std::uintmax_t kBudgetBytes = 25u * 1024u * 1024u;
// Applies to the listed .mp3 files other than kMusic, which has its own range of 30 to 60 seconds.
constexpr double kMaxEffectSeconds = 4.0;
constexpr double kMinMusicSeconds = 30.0;
constexpr double kMaxMusicSeconds = 60.0;
const char* const kMusic = "sound/fc_play_bg.mp3";
// Characters the goal counts and their labels are written with.
const char* const kFontChars = "0123456789+x/:%";
// Folders whose pictures, sounds and fonts all come from the asset builder.
const std::vector<std::string> kBuiltFolders = {"items", "particle", "ui", "active", "sound", "fonts"};

// Returns the names in file order with duplicates kept, so that a test can report them. A list
// that cannot be opened gives an empty vector, which the count check in
// NamesEachFileOnceAndEveryBuiltFile turns into a failure. It runs while the parameterised tests
// are being registered, before MediaEnvironment::SetUp, so it must not rely on SDL or the search
// paths.
std::vector<std::string> readAssetList() {
    std::vector<std::string> names;
    std::ifstream in(FRUIT_ASSET_LIST);
    std::string line;
    while (std::getline(in, line)) {
        // On a line of blanks the search gives npos, and erasing npos characters empties the line.
        line.erase(0, line.find_first_not_of(" \t"));
        // On an empty line npos + 1 wraps to 0, so the erase starts at 0 and does nothing.
        // Dropping '\r' keeps a list with Windows line ends from yielding names that match no
        // file.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#') {
            names.push_back(line);
        }
    }
    return names;
}

// Keeps the dot and the case: "a/b.png" gives ".png", while "b.PNG" gives ".PNG", which
// ListedAsset rejects as an unknown kind.
std::string extensionOf(const std::string& name) {
    return fs::path(name).extension().string();
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Chunks have to be freed before Mix_CloseAudio; the ChunkPtr in decode is local, so it is gone
// long before TearDown.
struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

// Audio and picture libraries for the whole program, with the silent audio driver.
class MediaEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Must come before SDL_Init, which picks the driver. The last argument 0 leaves a driver
        // already set in the environment in place.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        Mix_Init(MIX_INIT_MP3);
        // The format opened here is the one Mix_LoadWAV converts to, so decode may read its
        // buffers as 16-bit samples. Another format here would break that cast.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
        engine::FileUtils::instance().setSearchPaths({"items", "active"});
    }
    // Closes in the reverse order of SetUp, with SDL itself last because the other libraries stand
    // on it.
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};
// Registration has to happen before the tests run, so it hangs on the initialisation of a global.
// GoogleTest owns the environment and deletes it; nothing here may do so.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MediaEnvironment);

std::string resolve(const std::string& name) {
    return engine::FileUtils::instance().fullPathFor(name);
}

// Decoded sound as 16-bit samples in the mixer's format.
struct DecodedSound {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int rate = 0;
    // The samples of all channels are interleaved, so their number is divided by the channels
    // first: 88200 samples in stereo at 44100 Hz are 1 second. A sound that failed to decode has
    // rate 0 and lasts 0 seconds instead of dividing by zero.
    [[nodiscard]] double seconds() const {
        return channels > 0 && rate > 0 ? static_cast<double>(samples.size()) / channels / rate : 0.0;
    }
    // Works in int because the lowest sample, -32768, has no positive counterpart in 16 bits.
    [[nodiscard]] int peak() const {
        int p = 0;
        for (std::int16_t s : samples) {
            p = std::max(p, std::abs(static_cast<int>(s)));
        }
        return p;
    }
};

// A file that does not load gives no samples and a rate of 0; callers test for empty samples, and
// Mix_GetError still holds the reason.
DecodedSound decode(const std::string& path) {
    DecodedSound out;
    ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
    if (!chunk) {
        return out;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // This describes the opened device, not the file, and that is what fits the buffer, since
    // loading has already converted the sound to it.
    Mix_QuerySpec(&rate, &format, &channels);
    out.rate = rate;
    out.channels = channels;
    const auto* data = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    // alen counts bytes, so it is halved to get samples. They are copied because the chunk is
    // freed on return.
    out.samples.assign(data, data + chunk->alen / sizeof(std::int16_t));
    return out;
}

// A failed ASSERT leaves only this helper, not the calling test, so nothing that depends on its
// success may follow the call.
void expectPictureDecodes(const std::string& name, const std::string& path) {
    SurfacePtr surface(IMG_Load(path.c_str()));
    ASSERT_TRUE(surface) << name << ": " << IMG_GetError();
    EXPECT_GT(surface->w, 0);
    EXPECT_GT(surface->h, 0);
    EXPECT_LE(surface->w, kMaxPictureSide) << name;
    EXPECT_LE(surface->h, kMaxPictureSide) << name;
    // The content matches the name: an engine that picks its decoder by extension must cope.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    // Only .png and .jpg names reach this point, so whatever is not .png is checked as JPEG.
    const bool matches = extensionOf(name) == ".png" ? IMG_isPNG(rw) != 0 : IMG_isJPG(rw) != 0;
    SDL_RWclose(rw);
    EXPECT_TRUE(matches) << name << " holds another format than its extension says";
}

void expectSoundPlays(const std::string& name, const std::string& path) {
    const DecodedSound sound = decode(path);
    ASSERT_FALSE(sound.samples.empty()) << name << ": " << Mix_GetError();
    // Full scale is 32767, so the loudest sample must exceed roughly 9 percent of it.
    EXPECT_GT(sound.peak(), 3000) << name << " is (nearly) silent";
    if (name != kMusic) {
        EXPECT_LE(sound.seconds(), kMaxEffectSeconds) << name << " is too long for an effect";
    }
}

void expectFontOpens(const std::string& name, const std::string& path) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
    ASSERT_NE(font, nullptr) << name << ": " << TTF_GetError();
    for (const char* c = "Aa0%"; *c != '\0'; ++c) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(*c))) << name << " lacks " << *c;
    }
    TTF_CloseFont(font);
}

// Takes the listed name, not the resolved path, because the engine's reader does its own lookup.
// The page it returns goes straight to IMG_Load, so it must already be a path that opens.
void expectBitmapFontReads(const std::string& name) {
    const engine::FontReadResult result = engine::readBitmapFontFile(name);
    ASSERT_TRUE(result.font) << result.error;
    const engine::BitmapFontData& font = *result.font;
    ASSERT_EQ(font.pages.size(), 1u);
    SurfacePtr page(IMG_Load(font.pages[0].c_str()));
    ASSERT_TRUE(page) << font.pages[0] << ": " << IMG_GetError();
    // Glyph rectangles are given in pixels of a page of scaleW x scaleH; a picture of another size
    // would make them cut out the wrong parts.
    EXPECT_EQ(page->w, font.scaleW);
    EXPECT_EQ(page->h, font.scaleH);
    EXPECT_GT(font.lineHeight, 0);
    EXPECT_GT(font.base, 0);
    for (const char* c = kFontChars; *c != '\0'; ++c) {
        const engine::BitmapFontGlyph* glyph = font.glyph(static_cast<std::uint32_t>(*c));
        ASSERT_NE(glyph, nullptr) << name << " lacks '" << *c << "'";
        EXPECT_GT(glyph->width, 0) << *c;
        EXPECT_GT(glyph->xAdvance, 0) << *c;
        // The right edge is exclusive: a glyph at x 500 and 12 wide just fits a page 512 wide.
        EXPECT_LE(glyph->x + glyph->width, page->w) << *c;
        EXPECT_LE(glyph->y + glyph->height, page->h) << *c;
    }
}

class ListedAsset : public ::testing::TestWithParam<std::string> {};

TEST_P(ListedAsset, IsFoundAndDecodes) {
    const std::string& name = GetParam();
    const std::string path = resolve(name);
    ASSERT_FALSE(path.empty()) << name << " is not found under items/, active/ or the root";
    const std::string ext = extensionOf(name);
    if (ext == ".png" || ext == ".jpg") {
        expectPictureDecodes(name, path);
    } else if (ext == ".mp3") {
        expectSoundPlays(name, path);
    } else if (ext == ".ttf") {
        expectFontOpens(name, path);
    } else if (ext == ".fnt") {
        expectBitmapFontReads(name);
    } else if (ext == ".txt") {
        EXPECT_GT(fs::file_size(path), 0u) << name;
    } else {
        // A new kind of file in the list fails here until it gets a branch of its own, so it
        // cannot pass unchecked.
        ADD_FAILURE() << name << ": the asset test does not know this kind of file";
    }
}

// GoogleTest allows only letters, digits and underscores: "items/swap/f1_1.png" becomes
// "items_swap_f1_1_png". Two names that differ only in punctuation would collide, and test names
// must be unique.
std::string testNameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string out = info.param;
    std::replace_if(out.begin(), out.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return out;
}

INSTANTIATE_TEST_SUITE_P(AssetList, ListedAsset, ::testing::ValuesIn(readAssetList()), testNameOf);

TEST(AssetList, NamesEachFileOnceAndEveryBuiltFile) {
    const std::vector<std::string> names = readAssetList();
    // Keeps an unreadable or cut list from passing the loop below with nothing to check.
    ASSERT_GT(names.size(), 200u);
    std::set<std::string> resolved;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
        const std::string path = resolve(name);
        if (!path.empty()) {
            // Canonical paths let a file found through a search folder equal the same file met in
            // the folder walk, however each path was spelt. Names that resolve to nothing are left
            // to ListedAsset.
            resolved.insert(fs::weakly_canonical(path).string());
        }
    }
    const fs::path root = FRUIT_RESOURCES_DIR;
    for (const std::string& folder : kBuiltFolders) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg" || ext == ".mp3" || ext == ".ttf" || ext == ".fnt")) {
                EXPECT_TRUE(resolved.count(fs::weakly_canonical(entry.path()).string()))
                    << fs::relative(entry.path(), root).string() << " is shipped but not in the asset list";
            }
        }
    }
}

TEST(AssetBudget, PicturesSoundsAndFontsFitTwentyFiveMegabytes) {
    std::uintmax_t total = 0;
    const fs::path root = FRUIT_RESOURCES_DIR;
    for (const std::string& folder : kBuiltFolders) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file()) {
                // Counts files of whatever extension, unlike the listing test, so a stray file
                // also uses up the budget.
                total += entry.file_size();
            }
        }
    }
    EXPECT_LE(total, kBudgetBytes) << "assets take " << total << " bytes";
}

TEST(Music, LoopsForHalfAMinuteToAMinuteWithoutAJumpAtTheSeam) {
    const std::string path = resolve(kMusic);
    ASSERT_FALSE(path.empty());
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    // SDL_mixer answers -1 when it cannot tell the length, which then fails the lower bound.
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    EXPECT_GE(seconds, kMinMusicSeconds);
    EXPECT_LE(seconds, kMaxMusicSeconds);

    // A loop restarts by jumping from the last sample to the first: both must be quiet,
    // or the jump is heard as a click.
    const DecodedSound sound = decode(path);
    // Guards the indexing below, which would run outside an empty or tiny buffer.
    ASSERT_GT(sound.samples.size(), 1000u);
    // Four samples per channel: in stereo, the first 8 and last 8 values are checked.
    const std::size_t edge = static_cast<std::size_t>(sound.channels) * 4;
    for (std::size_t i = 0; i < edge; ++i) {
        EXPECT_LT(std::abs(sound.samples[i]), 800) << "start sample " << i;
        EXPECT_LT(std::abs(sound.samples[sound.samples.size() - 1 - i]), 800) << "end sample " << i;
    }
}

// Fraction of pixels covered by both pictures among those covered by either.
double maskOverlap(SDL_Surface* a, SDL_Surface* b) {
    // In RGBA32 the alpha is the fourth byte on either byte order, hence the offset 3 below.
    SurfacePtr ca(SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0));
    SurfacePtr cb(SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0));
    int both = 0;
    int either = 0;
    // Compares from the top-left corner over the area both pictures have; anything beyond it is
    // ignored.
    for (int y = 0; y < std::min(ca->h, cb->h); ++y) {
        // Rows are stepped by pitch, as they may be padded beyond width * 4 bytes.
        const auto* ra = static_cast<const std::uint8_t*>(ca->pixels) + y * ca->pitch;
        const auto* rb = static_cast<const std::uint8_t*>(cb->pixels) + y * cb->pitch;
        for (int x = 0; x < std::min(ca->w, cb->w); ++x) {
            const bool inA = ra[x * 4 + 3] > 128;
            const bool inB = rb[x * 4 + 3] > 128;
            both += inA && inB;
            either += inA || inB;
        }
    }
    // 60 shared pixels among 100 covered give 0.6. Two blank pictures count as identical, so they
    // fail the shape test rather than divide by zero.
    return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

TEST(Fruit, EachColourHasItsOwnShape) {
    std::vector<SurfacePtr> fruit;
    for (int colour = 1; colour <= 6; ++colour) {
        const std::string name = "items/swap/f1_" + std::to_string(colour) + ".png";
        fruit.emplace_back(IMG_Load(resolve(name).c_str()));
        ASSERT_TRUE(fruit.back()) << name;
    }
    for (std::size_t i = 0; i < fruit.size(); ++i) {
        // Starting at i + 1 compares each of the 15 pairs once and no fruit with itself.
        for (std::size_t j = i + 1; j < fruit.size(); ++j) {
            EXPECT_LT(maskOverlap(fruit[i].get(), fruit[j].get()), 0.85)
                << "fruit " << i + 1 << " and " << j + 1 << " have nearly the same outline";
        }
    }
}

}  // namespace
