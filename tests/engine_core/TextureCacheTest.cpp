#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "CoreFixture.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/backend/SdlCodecs.h"

using namespace engine;

class TextureCacheTest : public CoreTest {
protected:
    // The base set-up goes first, so the cache under test belongs to the fresh director. The
    // search paths are cleared because FileUtils is shared between tests and one of them adds a
    // folder.
    void SetUp() override {
        CoreTest::SetUp();
        installSdlCodecs();
        FileUtils::instance().setResourceRoot(FRUIT_FIXTURES_DIR "/engine_core");
        FileUtils::instance().setSearchPaths({});
    }
};

TEST_F(TextureCacheTest, AsyncCompletionsArriveOnTheEngineThreadInOrderMissingOnesToo) {
    TextureCache& cache = Director::instance().textureCache();
    std::vector<std::string> lines;
    auto previous = log::setSink([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    const auto engineThread = std::this_thread::get_id();
    std::vector<std::pair<std::string, int>> completions;
    for (const char* name : {"red.png", "missing.png", "red.png"}) {
        // The name is captured by value as the loop variable changes before the callbacks run. A
        // null texture is recorded as -1, to stand apart from a real width.
        cache.addImageAsync(name, [&, name](Texture* texture) {
            EXPECT_EQ(std::this_thread::get_id(), engineThread);
            completions.emplace_back(name, texture ? texture->pixelsWide() : -1);
        });
    }
    cache.waitForLoads();
    EXPECT_TRUE(completions.empty());  // nothing runs outside a frame
    frames(1);
    log::setSink(previous);
    EXPECT_EQ(completions, (std::vector<std::pair<std::string, int>>{{"red.png", 4}, {"missing.png", -1},
                                                                    {"red.png", 4}}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "missing picture: missing.png");
    // Both requests for red.png share one entry, and the failed load leaves none.
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextureCacheTest, SynchronousLoadSharesTheCachedTexture) {
    TextureCache& cache = Director::instance().textureCache();
    auto a = cache.addImage("red.png");
    auto b = cache.addImage("red.png");
    ASSERT_TRUE(a);
    // Equal handles mean the same texture object, not just equal pixels.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->pixelsHigh(), 2);
}

// The stand-in must be seen: magenta and black squares, the same texture for every fault, and
// addImage's log line naming the picture.
TEST_F(TextureCacheTest, AMissingOrBrokenPictureGivesTheVisibleStandIn) {
    TextureCache& cache = Director::instance().textureCache();
    const std::filesystem::path folder = std::filesystem::path(FRUIT_BINARY_DIR) / "tmp" / "texture-cache-broken";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // cache reads it.
    std::ofstream(folder / "broken.png") << "not a picture";
    FileUtils::instance().setSearchPaths({folder.string()});
    std::vector<std::string> lines;
    auto previous = log::setSink([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    RefPtr<Texture> missing = cache.addImageOrStandIn("missing.png");
    RefPtr<Texture> broken = cache.addImageOrStandIn("broken.png");
    RefPtr<Texture> sound = cache.addImageOrStandIn("red.png");
    log::setSink(previous);
    ASSERT_TRUE(missing);
    // A file that is absent and one that does not decode give the same shared texture.
    EXPECT_EQ(missing, broken);
    EXPECT_EQ(missing, cache.missingPicture());
    EXPECT_NE(sound, missing);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "missing picture: missing.png");
    EXPECT_NE(lines[1].find("broken.png"), std::string::npos);

    const Image& image = missing->image();
    ASSERT_EQ(image.width, TextureCache::kMissingPictureSide);
    ASSERT_EQ(image.height, TextureCache::kMissingPictureSide);
    auto pixel = [&](int x, int y) {
        // Pixels lie row by row, four bytes each: in a picture 8 wide, pixel (1, 2) would start at
        // byte (2 * 8 + 1) * 4 = 68.
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
        return std::vector<int>(image.rgba.begin() + static_cast<std::ptrdiff_t>(at), image.rgba.begin() + static_cast<std::ptrdiff_t>(at) + 4);
    };
    const std::vector<int> magenta{255, 0, 255, 255};
    const std::vector<int> black{0, 0, 0, 255};
    const int square = TextureCache::kMissingPictureSquare;
    // The samples are the first pixels of four neighbouring squares: one step across or down
    // changes the colour, and both together bring magenta back.
    EXPECT_EQ(pixel(0, 0), magenta);
    EXPECT_EQ(pixel(square, 0), black);
    EXPECT_EQ(pixel(0, square), black);
    EXPECT_EQ(pixel(square, square), magenta);
    EXPECT_EQ(cache.size(), 1u);  // only red.png is a named picture
}
