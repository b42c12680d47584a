/*
 * Checks what sprites, colour layers and shape drawings hand to the renderer. Each test builds a
 * small scene, draws one frame into the recording renderer and reads the batches back: positions
 * in scene coordinates, texture coordinates, colours and indices. The batch list belongs to the
 * fixture and is refilled by each frame, so a reference to it shows the latest frame only. Nodes
 * with nothing to show are expected to leave it empty.
 */
#include <algorithm>

#include "NodesFixture.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Compares with a small tolerance, since positions and texture coordinates come out of float
// arithmetic.
void expectVec(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

}  // namespace

TEST_F(NodesTest, SpriteFromAMissingPictureIsEmptyAndLogsOneLineNamingIt) {
    RefPtr<Sprite> sprite = Sprite::create(textures(), "nowhere/ghost.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), Size(0, 0));
    EXPECT_EQ(sprite->texture(), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("nowhere/ghost.png"), std::string::npos);
    scene().addChild(sprite);
    EXPECT_TRUE(drawFrame().batches.empty());
}

TEST_F(NodesTest, SpriteDrawsOneQuadOverItsContentWithItsDisplayedColour) {
    RefPtr<Sprite> sprite = Sprite::create(textures(), "button.png");
    EXPECT_EQ(sprite->contentSize(), Size(100, 40));
    sprite->setPosition(300, 400);  // anchor at the centre
    sprite->setColor({255, 0, 0});
    RefPtr<Node> parent = Node::create();
    parent->setOpacity(128);
    // The parent's 128 reaches the sprite through this switch; the alpha of 128 expected below
    // depends on it.
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(sprite);
    scene().addChild(parent);

    const auto& batches = drawFrame().batches;
    ASSERT_EQ(batches.size(), 1u);
    const auto& quad = batches[0];
    EXPECT_EQ(quad.texture, sprite->texture());
    ASSERT_EQ(quad.vertices.size(), 4u);
    // The 100 x 40 picture centred at (300, 400) spans x 250..350 and y 380..420. Vertex 0 is the
    // lower-left corner and vertex 2 the upper-right.
    expectVec(quad.vertices[0].position, {250, 380});
    expectVec(quad.vertices[2].position, {350, 420});
    expectVec(quad.vertices[0].texCoord, {0, 1});  // lower-left shows the picture's bottom row
    expectVec(quad.vertices[2].texCoord, {1, 0});
    EXPECT_EQ(quad.vertices[0].color, (Color4B{255, 0, 0, 128}));
    // Two triangles share the four corners.
    EXPECT_EQ(quad.indices.size(), 6u);
}

TEST_F(NodesTest, TextureRectSetsTheSizeAndTheCoordinatesAndFlipsMirrorThem) {
    RefPtr<Sprite> sprite = Sprite::create(textures(), "atlas.png");  // 64 x 32
    sprite->setTextureRect({16, 8, 32, 16});              // top-left origin, y down
    EXPECT_EQ(sprite->contentSize(), Size(32, 16));
    sprite->setAnchorPoint({0, 0});
    scene().addChild(sprite);

    // Draws a new frame at each call and returns copies, because the next frame clears the batch
    // that v refers to. Without the copies, plain could not be compared with the flipped results.
    auto uvs = [&] {
        const auto& v = drawFrame().batches.at(0).vertices;
        return std::vector<Vec2>{v[0].texCoord, v[1].texCoord, v[2].texCoord, v[3].texCoord};
    };
    auto plain = uvs();
    // Across, 16/64 = 0.25 and (16 + 32)/64 = 0.75; down, 8/32 = 0.25 and (8 + 16)/32 = 0.75. The
    // lower corners take the larger v because texture rows count downwards.
    expectVec(plain[0], {0.25f, 0.75f});
    expectVec(plain[1], {0.75f, 0.75f});
    expectVec(plain[2], {0.75f, 0.25f});
    expectVec(plain[3], {0.25f, 0.25f});

    sprite->setFlippedX(true);
    auto flippedX = uvs();
    // Flipping across swaps the left and right coordinates while the corners stay in place.
    expectVec(flippedX[0], plain[1]);
    expectVec(flippedX[1], plain[0]);

    // Turned off first, so the next check sees the vertical flip alone.
    sprite->setFlippedX(false);
    sprite->setFlippedY(true);
    auto flippedY = uvs();
    // Flipping vertically swaps corner 0 with 3 and corner 1 with 2.
    expectVec(flippedY[0], plain[3]);
    expectVec(flippedY[2], plain[1]);
}

TEST_F(NodesTest, BlendModeReachesTheRenderer) {
    RefPtr<Sprite> sprite = Sprite::create(textures(), "spark.png");
    sprite->setBlendMode(BlendMode::Additive);
    scene().addChild(sprite);
    EXPECT_EQ(drawFrame().batches.at(0).blend, BlendMode::Additive);
}

TEST_F(NodesTest, LayerColorCoversTheDesignAreaFromItsPositionWhateverItsAnchor) {
    RefPtr<LayerColor> layer = LayerColor::create({0, 0, 0, 100}, designSize());
    EXPECT_EQ(layer->contentSize(), Director::instance().designSize());
    layer->setPosition(10, 20);
    scene().addChild(layer);
    const auto& batches = drawFrame().batches;
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, nullptr);
    expectVec(batches[0].vertices[0].position, {10, 20});
    // The design area is 800 x 1280, so the far corner is (10 + 800, 20 + 1280).
    expectVec(batches[0].vertices[2].position, {810, 1300});
    EXPECT_EQ(batches[0].vertices[0].color, (Color4B{0, 0, 0, 100}));

    layer->setOpacity(0);
    EXPECT_TRUE(drawFrame().batches.empty());
}

TEST_F(NodesTest, DrawNodeKeepsShapeBoundsUntilCleared) {
    RefPtr<DrawNode> drawing = DrawNode::create();
    drawing->drawSolidRect({10, 10}, {30, 20}, {255, 255, 255, 255});
    const Vec2 square[4] = {{50, 50}, {70, 50}, {70, 70}, {50, 70}};
    drawing->drawPolygon(square, {255, 255, 255, 255}, 1,
                         {255, 255, 255, 255});  // border centred on the edge
    drawing->drawRect({0, 0}, {10, 10}, {255, 0, 0, 255}, 2);
    ASSERT_EQ(drawing->shapeBounds().size(), 3u);
    EXPECT_EQ(drawing->shapeBounds()[0], Rect(10, 10, 20, 10));
    // A border of width 1 reaches 0.5 beyond each side: 50 - 0.5 = 49.5, and 20 + 1 = 21.
    EXPECT_EQ(drawing->shapeBounds()[1], Rect(49.5f, 49.5f, 21, 21));
    // A border of width 2 reaches 1 beyond each side, so 10 becomes 12.
    EXPECT_EQ(drawing->shapeBounds()[2], Rect(-1, -1, 12, 12));

    drawing->setAnchorPoint({0, 0});
    drawing->setColor({0, 255, 0});
    scene().addChild(drawing);
    const auto& batches = drawFrame().batches;
    ASSERT_EQ(batches.size(), 1u);  // one batch for every shape
    EXPECT_EQ(batches[0].vertices[0].color, (Color4B{0, 255, 0, 255}));  // white tinted green
    EXPECT_EQ(batches[0].indices.size() % 3, 0u);
    // An index at or past the vertex count would make the renderer read beyond the batch, so the
    // largest one is checked.
    const int maxIndex = *std::max_element(batches[0].indices.begin(), batches[0].indices.end());
    EXPECT_LT(maxIndex, static_cast<int>(batches[0].vertices.size()));

    // Clearing drops both the recorded bounds and the geometry, so the next frame submits nothing.
    drawing->clear();
    EXPECT_TRUE(drawing->shapeBounds().empty());
    EXPECT_TRUE(drawFrame().batches.empty());
}
