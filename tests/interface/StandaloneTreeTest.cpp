// The engine runs without a director: a tree read from a file and made by hand on services of
// the test's own, stepped and drawn by the test. Everything the nodes load must come from
// these services' cache and every layer must take their design size (which differs from the
// director's default), so a node that still reached for the director would show here.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/BitmapFontLabel.h"
#include "engine/EngineServices.h"
#include "engine/FileUtils.h"
#include "engine/InterfaceReader.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressBar.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TimelineManager.h"
#include "engine/backend/SdlCodecs.h"

namespace {

constexpr engine::Size kOwnDesign{480, 720};
constexpr float kStep = 1.0f / 60.0f;

// Keeps the texture of every batch drawn.
class TextureRecorder final : public engine::Renderer {
public:
    void startFrame(const engine::FrameInfo&) override { textures.clear(); }
    void submitTriangles(engine::Texture* texture, std::span<const engine::Vertex>,
                         std::span<const int>, engine::BlendMode) override {
        textures.push_back(texture);
    }
    void setClipRect(const std::optional<engine::Rect>&) override {}
    [[nodiscard]] std::optional<engine::Rect> clipRect() const override { return std::nullopt; }
    bool endFrame() override { return true; }

    std::vector<engine::Texture*> textures;
};

class StandaloneTree : public ::testing::Test {
protected:
    void SetUp() override {
        engine::installSdlCodecs();
        engine::FileUtils::instance().setResourceRoot(FRUIT_FIXTURES_DIR "/interface");
        engine::FileUtils::instance().setSearchPaths({});
        m_previousSink = engine::log::setSink([](engine::log::Level, std::string_view) {});
        services.setDesignSize(kOwnDesign);
    }
    void TearDown() override { engine::log::setSink(m_previousSink); }

    // One frame as a director runs it, on these services only.
    void step() {
        services.textureCache().processCompletions();
        services.actionManager().update(kStep);
        services.scheduler().update(kStep);
    }

    engine::EngineServices services;

private:
    engine::log::Sink m_previousSink;
};

TEST_F(StandaloneTree, ReadsStepsAndDrawsOnItsOwnServices) {
    engine::TextureCache& textures = services.textureCache();
    engine::InterfaceReader reader(services.loadContext());
    engine::RefPtr<engine::Node> dialog = reader.readNodeGraphFromFile("ccbi/dialog.ccbi");
    ASSERT_TRUE(dialog);
    auto* menu = dynamic_cast<engine::Menu*>(dialog->children().at(2).get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->contentSize(), kOwnDesign) << "a loaded layer takes the reader's design size";

    engine::RefPtr<engine::Scene> scene = engine::Scene::create(services.designSize());
    EXPECT_EQ(scene->contentSize(), kOwnDesign);
    scene->addChild(dialog);
    engine::RefPtr<engine::ProgressBar> bar = engine::ProgressBar::create(textures, "pic/star.png");
    bar->setPercentage(100);
    bar->setPosition(100, 100);
    scene->addChild(bar);
    scene->joinServices(services);
    scene->onEnter();

    // The dialog's "appear" timeline plays on these services' action manager.
    for (int i = 0; i < 30; ++i) step();
    EXPECT_FLOAT_EQ(dialog->scaleX(), 1.0f);

    TextureRecorder renderer;
    renderer.beginFrame({{0, 0, 0, 255}, services.designSize(), 1});
    scene->visit(renderer, engine::VisitState{});
    renderer.endFrame();

    // Panel, the label's page, the menu item and the bar: each drawn from this cache.
    const std::set<engine::Texture*> expected{
        textures.textureForName("pic/panel.png"), textures.textureForName("fonts/digits.png"),
        textures.textureForName("pic/button.png"), textures.textureForName("pic/star.png")};
    EXPECT_EQ(expected.count(nullptr), 0u) << "every picture is in this cache";
    EXPECT_EQ(std::set<engine::Texture*>(renderer.textures.begin(), renderer.textures.end()),
              expected);
    scene->onExit();
    scene->cleanup();
}

}  // namespace
