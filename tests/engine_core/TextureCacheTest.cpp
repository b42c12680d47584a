#include <gtest/gtest.h>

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
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextureCacheTest, SynchronousLoadSharesTheCachedTexture) {
    TextureCache& cache = Director::instance().textureCache();
    auto a = cache.addImage("red.png");
    auto b = cache.addImage("red.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->pixelsHigh(), 2);
}
