/*
 * Runs skeletal animations through real frames and checks poses, movement events, drawing, the
 * file cache and what the file reader refuses. ArmatureTest loads one file into the shared cache,
 * creates the armature from it and adds it to the running scene, so frames(n) advances it by n
 * sixtieths of a second while its callback fills a list of event strings. The cache is a
 * singleton, so both fixtures that use it clear it in TearDown. The tests at the end hand JSON
 * straight to the reader and need no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataCache.h"
#include "engine/Renderer.h"

using engine::Armature;
using engine::ArmatureDataCache;
using engine::MovementEvent;
using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* kBoyFile = "csb/boy/boy.csb";

// Stands in for the GPU: keeps the corners and texture of every quad drawn.
class QuadRecorder final : public engine::Renderer {
public:
    struct Quad {
        engine::Texture* texture;
        Vec2 lowerLeft;
        Vec2 upperRight;
    };
    void startFrame(const engine::FrameInfo&) override { quads.clear(); }
    // Corners 0 and 2 are taken as the diagonal of the quad, which relies on the vertices running
    // round from the lower left. One submit makes one record.
    void submitTriangles(engine::Texture* texture, std::span<const engine::Vertex> vertices,
                       std::span<const int>, engine::BlendMode) override {
        quads.push_back({texture, vertices[0].position, vertices[2].position});
    }
    void setClipRect(const std::optional<engine::Rect>&) override {}
    [[nodiscard]] std::optional<engine::Rect> clipRect() const override { return std::nullopt; }
    bool endFrame() override { return true; }
    std::vector<Quad> quads;
};

class ArmatureTest : public InterfaceTest {
protected:
    // The file has to be cached before create, which looks the armature up by its name and not by
    // its path. A failed load leaves SetUp at the assertion.
    void SetUp() override {
        InterfaceTest::SetUp();
        ASSERT_TRUE(ArmatureDataCache::instance().addArmatureFile(kBoyFile));
        boy = Armature::create(textures(), "boy");
        // The sender is compared with boy, so a test that lets go of boy has to install a callback
        // of its own. The event is stored before onEvent runs, which keeps the list in order when
        // onEvent starts another animation.
        boy->setMovementEventCallback(
            [this](Armature* armature, MovementEvent event, const std::string& name) {
                EXPECT_EQ(armature, boy.get());
                events.push_back(describe(event) + " " + name);
                if (onEvent) onEvent(event, name);
            });
        scene().addChild(boy);
    }
    void TearDown() override {
        boy.reset();
        ArmatureDataCache::instance().clear();
        InterfaceTest::TearDown();
    }
    static std::string describe(MovementEvent event) {
        switch (event) {
            case MovementEvent::Start:
                return "start";
            case MovementEvent::Complete:
                return "complete";
            case MovementEvent::LoopComplete:
                return "loop";
        }
        return "?";
    }
    // Applies the bone's transform to a point given in the bone's own space; without a point it
    // tells where the bone's origin lands.
    Vec2 boneOrigin(const char* bone, Vec2 local = {}) {
        return boy->boneTransform(bone).apply(local);
    }

    RefPtr<Armature> boy;
    std::vector<std::string> events;
    std::function<void(MovementEvent, const std::string&)> onEvent;
};

TEST_F(ArmatureTest, PlacesBonesThroughTheirParents) {
    EXPECT_EQ(boneOrigin("head"), (Vec2{0, 35}));
    boy->play("zhaoshou");
    frames(30);  // the arm turns 90 degrees anticlockwise about its shoulder
    // The hand lies 12 below the arm's origin. A quarter turn anticlockwise takes (0, -12) to (12,
    // 0), and with the shoulder at (8, 25) the hand ends up at (20, 25).
    const Vec2 hand = boneOrigin("arm", {0, -12});
    EXPECT_NEAR(hand.x, 20.0f, 1e-4);
    EXPECT_NEAR(hand.y, 25.0f, 1e-4);
    EXPECT_EQ(boy->bonePose("nose"), nullptr);
}

TEST_F(ArmatureTest, ReportsStartAndCompleteOfAnAnimationPlayedOnce) {
    boy->play("zhaoshou");
    EXPECT_EQ(boy->currentAnimation(), "zhaoshou");
    EXPECT_TRUE(events.empty());  // reported from the next frame
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"start zhaoshou"});
    // 1 + 28 frames stop one short of the end; the next makes 30, which is 0.5 s at 1/60 s each.
    frames(28);
    EXPECT_TRUE(boy->isPlaying());
    frames(1);
    EXPECT_EQ(events.back(), "complete zhaoshou");
    EXPECT_FALSE(boy->isPlaying());
    frames(60);
    EXPECT_EQ(events.size(), 2u);
    // Clockwise angles are positive, so the anticlockwise quarter turn reads -90.
    EXPECT_NEAR(boy->bonePose("arm")->rotation, -90.0f, 1e-4);  // stays on its last pose
}

TEST_F(ArmatureTest, LoopsReportEveryWrapAndTheOverrideWins) {
    boy->play("putong");
    EXPECT_TRUE(boy->isLooping());
    frames(30);
    EXPECT_NEAR(boy->bonePose("head")->position.y, 18.0f, 1e-3);
    // 30 + 90 frames are 2 s, in which the animation wraps twice. A wrap is reported as a loop and
    // does not count as complete.
    frames(90);
    EXPECT_EQ(events, (std::vector<std::string>{"start putong", "loop putong", "loop putong"}));
    EXPECT_TRUE(boy->isPlaying());

    events.clear();
    boy->play("putong", 0);  // once, whatever the file says
    frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"start putong", "complete putong"}));
}

// A step of 1/60 s spans more than sixteen lengths of a 0.001 s animation, yet a frame reports a
// single wrap. Three frames therefore give three loops, the first frame included.
TEST_F(ArmatureTest, AnimationShorterThanAFrameWrapsOncePerFrame) {
    const auto result =
        engine::readArmature(R"({"format": "fruit-armature", "version": 1, "name": "blink",
        "bones": [{"name": "eye"}], "animations": [{"name": "flash", "duration": 0.001, "loop": true}]})");
    ASSERT_NE(result.armature, nullptr) << result.error;
    auto blink = Armature::createWithData(textures(), result.armature);
    int loops = 0;
    blink->setMovementEventCallback([&loops](Armature*, MovementEvent event, const std::string&) {
        if (event == MovementEvent::LoopComplete) ++loops;
    });
    scene().addChild(blink);
    blink->play("flash");
    frames(3);
    EXPECT_EQ(loops, 3);
    EXPECT_TRUE(blink->isPlaying());
}

// The handler calls play while the armature is still reporting the end of the previous animation.
// The new name is current at once, but its start event waits for the next frame, hence the extra
// frame before the list is compared.
TEST_F(ArmatureTest, CallbackMayStartTheNextAnimation) {
    // The mascot's habit: after a one-off animation it goes back to idling.
    onEvent = [this](MovementEvent event, const std::string& name) {
        if (event == MovementEvent::Complete && name == "huanhu") boy->play("putong", 1);
    };
    boy->play("huanhu");
    frames(12);  // 0.2 s: cheering face, body squashed
    // Compares the text after the last slash. If there were no slash, rfind would give npos, npos
    // + 1 would wrap to 0 and the whole string would be compared.
    EXPECT_EQ(boy->bonePose("head")->picture.substr(boy->bonePose("head")->picture.rfind('/') + 1),
              "head_happy.png");
    EXPECT_NEAR(boy->bonePose("body")->scale.x, 1.2f, 1e-4);
    frames(12);
    EXPECT_EQ(boy->currentAnimation(), "putong");
    frames(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"start huanhu", "complete huanhu", "start putong"}));
    // Back at rest where "putong" keys nothing.
    EXPECT_EQ(boy->bonePose("body")->scale, (Vec2{1, 1}));
}

// After boy.reset() the scene holds the remaining reference, and the callback drops that one while
// the armature is still calling it. The armature must therefore keep itself alive until the
// callback returns. Frame 30 completes the animation; frame 31 shows that the scene steps on
// without it.
TEST_F(ArmatureTest, CallbackMayRemoveTheArmature) {
    int completed = 0;
    boy->setMovementEventCallback(
        [&completed](Armature* armature, MovementEvent event, const std::string&) {
            if (event != MovementEvent::Complete) return;
            ++completed;
            armature->removeFromParent();  // the last reference: gone when the callback returns
        });
    boy->play("zhaoshou");
    boy.reset();
    frames(31);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(scene().childrenCount(), 0u);
}

TEST_F(ArmatureTest, DrawsBonePicturesInZOrder) {
    boy->setPosition(100, 200);
    QuadRecorder renderer;
    engine::Director::instance().drawFrame(kFrame, &renderer);
    ASSERT_EQ(renderer.quads.size(), 3u);
    EXPECT_EQ(renderer.quads[0].texture->pixelsHigh(), 12);   // arm (z 0)
    EXPECT_EQ(renderer.quads[1].texture->pixelsHigh(), 20);   // body
    EXPECT_EQ(renderer.quads[2].lowerLeft, (Vec2{95, 230}));  // head: 10 x 10 centred on (100, 235)
    EXPECT_EQ(renderer.quads[2].upperRight, (Vec2{105, 240}));
    EXPECT_EQ(renderer.quads[0].upperRight, (Vec2{110, 225}));  // arm hangs from its top edge
}

TEST_F(ArmatureTest, UnknownAnimationChangesNothing) {
    boy->play("zhaoshou");
    boy->play("dance");
    EXPECT_EQ(boy->currentAnimation(), "zhaoshou");
    EXPECT_EQ(linesWith({"armature \"boy\"", "no animation named \"dance\""}), 1);
}

class ArmatureCacheTest : public InterfaceTest {
protected:
    void TearDown() override {
        ArmatureDataCache::instance().clear();
        InterfaceTest::TearDown();
    }
};

// The cache, the local data and the armature on screen share one object. Removing the file drops
// the cache's share, so lookups give null while the other two stay valid. Such a failed lookup
// logs nothing, unlike Armature::create with an unknown name.
TEST_F(ArmatureCacheTest, AddsAndRemovesByFile) {
    auto& cache = ArmatureDataCache::instance();
    EXPECT_TRUE(cache.addArmatureFile(kBoyFile));
    auto data = cache.armature("boy");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(cache.addArmatureFile(kBoyFile));  // not read again
    EXPECT_EQ(cache.armature("boy"), data);
    auto onScreen = Armature::create(textures(), "boy");
    cache.removeArmatureFile(kBoyFile);
    EXPECT_FALSE(cache.hasFile(kBoyFile));
    EXPECT_EQ(cache.armature("boy"), nullptr);
    EXPECT_EQ(onScreen->data(), data.get());  // what is shown keeps its data
    EXPECT_TRUE(logLines.empty());
}

// One file is absent, the other exists in a different format. For an unknown name create still
// returns an object, one without bones, so callers need no null check and play leaves it stopped.
TEST_F(ArmatureCacheTest, BadFilesAndUnknownNamesGiveOneLineAndAnEmptyArmature) {
    auto& cache = ArmatureDataCache::instance();
    EXPECT_FALSE(cache.addArmatureFile("csb/none.csb"));
    EXPECT_EQ(linesWith({"armature file csb/none.csb", "file not found"}), 1);
    EXPECT_FALSE(cache.addArmatureFile("csb/msg.csb"));
    EXPECT_EQ(linesWith({"armature file csb/msg.csb", "not a \"fruit-armature\" file"}), 1);
    auto empty = Armature::create(textures(), "boss3");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->data()->bones.empty());
    empty->play("waitou");
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_EQ(linesWith({"no armature named \"boss3\""}), 1);
}

struct BadArmatureRow {
    const char* name;
    std::string bones;
    std::string animations;
    const char* error;
};

class BadArmatureFile : public ::testing::TestWithParam<BadArmatureRow> {};

// Format, version and name are valid here, so a refusal has to come from the bones or animations
// that the row pastes in as raw JSON.
TEST_P(BadArmatureFile, IsRefusedWithItsReason) {
    const std::string json =
        R"({"format": "fruit-armature", "version": 1, "name": "x", "bones": )" + GetParam().bones +
        R"(, "animations": )" + GetParam().animations + "}";
    const auto result = engine::readArmature(json);
    EXPECT_EQ(result.armature, nullptr);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadArmatureFile,
    ::testing::Values(
        BadArmatureRow{"parentLater", R"([{"name": "a", "parent": "b"}, {"name": "b"}])", "[]",
                       "bone \"a\": its parent must be a bone listed before it"},
        BadArmatureRow{"twoBones", R"([{"name": "a"}, {"name": "a"}])", "[]",
                       "two bones of this name"},
        BadArmatureRow{"badPosition", R"([{"name": "a", "position": [1]}])", "[]",
                       "bone \"a\": a position is [x, y]"},
        BadArmatureRow{"bonesNotArray", "{}", "[]", "\"bones\" must be an array"},
        BadArmatureRow{"noDuration", R"([{"name": "a"}])", R"([{"name": "go"}])",
                       "animation \"go\": \"duration\" must be"},
        BadArmatureRow{"twoAnimations", R"([{"name": "a"}])",
                       R"([{"name": "go", "duration": 1}, {"name": "go", "duration": 2}])",
                       "two animations of this name"},
        BadArmatureRow{"loopNotBool", R"([{"name": "a"}])",
                       R"([{"name": "go", "duration": 1, "loop": 1}])",
                       "\"loop\" must be true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

// These mistakes cost a track and not the whole file, unlike the rows above. Bone b and the skew
// property give one warning each, which leaves the track of bone a.
TEST(ArmatureFile, SkipsTracksOfUnknownBonesAndPropertiesWithAWarning) {
    const auto result =
        engine::readArmature(R"({"format": "fruit-armature", "version": 1, "name": "x",
        "bones": [{"name": "a"}],
        "animations": [{"name": "go", "duration": 1, "bones": {
            "b": {"rotation": [{"time": 0, "value": 1}]},
            "a": {"skew": [{"time": 0, "value": 1}], "opacity": [{"time": 0, "value": 9}]}}}]})");
    ASSERT_NE(result.armature, nullptr) << result.error;
    ASSERT_EQ(result.warnings.size(), 2u);
    EXPECT_NE(result.warnings[0].find("bone \"b\": no such bone"), std::string::npos);
    EXPECT_NE(result.warnings[1].find("\"skew\" cannot be animated"), std::string::npos);
    EXPECT_EQ(result.armature->animations[0].tracks.size(), 1u);
}

}  // namespace
