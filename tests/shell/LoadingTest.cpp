// Start-up: the loading scene, its loading step and the five picture completions that lead
// on to the title; going to the background and back while it loads.
#include "ShellTestSupport.h"
#include "engine/ArmatureDataCache.h"
#include "engine/RecordingAudio.h"
#include "scene/GameLoading.h"

namespace shelltest {
namespace {

class LoadingTest : public ShellTest {
protected:
    // Runs frames until the loading step has asked for its pictures (they report back in the
    // next frame).
    GameLoading* untilLoadingStep() {
        // The layer is looked up again in each frame, since it is null when another kind of scene
        // is running. The count is checked before stepping, so the caller gets the scene before
        // the frame in which the pictures report back. On failure the result is null, and callers
        // must check it.
        GameLoading* loading = nullptr;
        for (int frame = 0; frame < 200; ++frame) {
            loading = layer<GameLoading>();
            if (loading && loading->getResCount() > 0) return loading;
            game().stepFrames(1);
        }
        ADD_FAILURE() << "the loading step never ran";
        return nullptr;
    }
};

TEST_F(LoadingTest, StartsAtTheLoadingSceneAndShowsTheTitleAfterTheFifthCompletion) {
    start();
    EXPECT_EQ(scene(), "GameLoading");
    EXPECT_EQ(sentCount("\"showFull\""), 1);
    play("wait 1.1");
    GameLoading* loading = layer<GameLoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getResCount(), 0) << "the loading step runs 1.2 s after start";

    loading = untilLoadingStep();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getResCount(), 5);
    EXPECT_TRUE(engine::ArmatureDataCache::instance().hasFile(GameLoading::kMascotFile));
    // The completions are called by hand with no frame stepped in between, so none of the real
    // loads has reported yet and the count is exactly 4 here, then 5 after the next call.
    for (int completion = 1; completion <= 4; ++completion) loading->plistImageAsyncCallback(nullptr);
    EXPECT_FALSE(engine::Director::instance().hasPendingScene()) << "four completions keep the loading scene";
    loading->plistImageAsyncCallback(nullptr);
    EXPECT_TRUE(engine::Director::instance().hasPendingScene()) << "the fifth shows the title";
    // The title is only pending until a frame is stepped; that frame makes the switch.
    game().stepFrames(1);
    EXPECT_EQ(scene(), "GameMainLayer");
}

TEST_F(LoadingTest, TheRealLoadsReportBackInTheFrameAfterTheStep) {
    start();
    GameLoading* loading = untilLoadingStep();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLoadedCount(), 0);
    game().stepFrames(1);
    EXPECT_EQ(scene(), "GameMainLayer");
}

// Links every file of `source` under `target` except `missing` (relative to `top`).
void mirrorWithout(const fs::path& top, const fs::path& source, const fs::path& target, const fs::path& missing) {
    fs::create_directories(target);
    for (const auto& entry : fs::directory_iterator(source)) {
        const std::string relative = fs::relative(entry.path(), top).string();
        if (relative == missing.string()) continue;
        // Only folders on the way to the missing file are made for real. For ui/map/mapbg3.jpg
        // these are `ui` and `ui/map`; the slash keeps a sibling whose name is merely a prefix
        // from matching.
        if (missing.string().starts_with(relative + "/")) {
            mirrorWithout(top, entry.path(), target / entry.path().filename(), missing);
        } else {
            // One link stands for a whole folder or a single file. It stores the path as given, so
            // the resource directory has to be an absolute path for the links to resolve.
            fs::create_symlink(entry.path(), target / entry.path().filename());
        }
    }
}

// A resource tree like the game's, without one of the pictures the loading scene loads.
fs::path resourcesWithout(const fs::path& folder, const fs::path& missing) {
    // The tree lies inside the test's own folder, so TearDown deletes it; remove_all removes the
    // links without following them into the real resources.
    const fs::path root = folder / "resources";
    mirrorWithout(FRUIT_RESOURCES_DIR, FRUIT_RESOURCES_DIR, root, missing);
    return root;
}

TEST_F(LoadingTest, AMissingPictureStillCountsAsReportedBack) {
    const fs::path root = resourcesWithout(m_folder, "ui/map/mapbg3.jpg");
    ASSERT_FALSE(fs::exists(root / "ui/map/mapbg3.jpg"));
    ASSERT_TRUE(fs::exists(root / "ui/map/mapbg2.jpg"));
    start(0, root.string());
    play("until scene GameMainLayer 5");
}

TEST_F(LoadingTest, BackgroundStopsTheLoadingSceneAndForegroundLetsItLeadOn) {
    start();
    // The loading step is due at 1.2 s, so the 3 s in the background would reach it if the timer
    // ran on. About 0.7 s is left after the return, well within the 2 s allowed below.
    play("wait 0.5\nbackground\nwait 3");
    EXPECT_EQ(scene(), "GameLoading");
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    EXPECT_EQ(layer<GameLoading>()->getResCount(), 0) << "its timer does not run in the background";
    play("foreground");
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    play("until scene GameMainLayer 2");
}

TEST_F(LoadingTest, BackgroundPausesTheMusicOnTheTitleAndForegroundResumesIt) {
    start();
    toTitle();
    // Drops the calls recorded on the way to the title, so that exactly the pause and the resume
    // are left.
    game().audio()->clear();
    play("background\nforeground");
    const std::vector<std::string>& calls = game().audio()->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].find("pause"), std::string::npos) << calls[0];
    EXPECT_NE(calls[1].find("resume"), std::string::npos) << calls[1];
}

}  // namespace
}  // namespace shelltest
