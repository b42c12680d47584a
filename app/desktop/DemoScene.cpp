/*
 * Builds a self-running scene from engine parts: two colour layers, a title, a fading hint, a row
 * of six bobbing fruit and one big turning fruit. All motion is in actions attached while the
 * scene is built, and the only input is the touch listener on the big fruit, so the caller just
 * has to show the returned scene.
 */
#include "DemoScene.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

using namespace engine;

namespace {

constexpr int kFruitCount = 6;
constexpr float kCell = 91.0f;

RefPtr<Action> bobbing(int index) {
    // Fruit 0 rises 30 and fruit 5 rises 60. The way down is the exact opposite, so the endless
    // repeat does not drift.
    float rise = 30.0f + 6.0f * static_cast<float>(index);
    return RepeatForever::create(Sequence::create(
        EaseInOut::create(MoveBy::create(0.8f, {0, rise}), 2.0f),
        EaseInOut::create(MoveBy::create(0.8f, {0, -rise}), 2.0f)));
}

// A fruit that grows and shrinks back when tapped.
void makePoppable(Sprite* fruit) {
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [fruit](Touch& touch) {
        // In the fruit's own space its turn and scale are already undone, so the plain content
        // size is the right box to test.
        Vec2 local = fruit->convertToNodeSpace(touch.location);
        Size size = fruit->contentSize();
        if (!Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
        // Tag 1 marks the pop alone: a quick second tap replaces the running pop while the
        // rotation goes on.
        fruit->stopActionByTag(1);
        // Must end at the 1.8 scale that createDemoScene gives the big fruit.
        auto pop = Sequence::create(ScaleTo::create(0.1f, 2.4f), ScaleTo::create(0.2f, 1.8f));
        pop->setTag(1);
        fruit->runAction(pop);
        return true;
    };
    Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, fruit);
}

}  // namespace

RefPtr<Scene> createDemoScene() {
    Size design = Director::instance().designSize();
    TextureCache& textures = Director::instance().textureCache();
    auto scene = Scene::create(design);
    scene->addChild(LayerColor::create({46, 125, 50, 255}, design));
    scene->addChild(LayerColor::create({255, 255, 255, 40}, design.width, design.height / 2));

    auto title = Label::create("Fruit", "fonts/DejaVuSans.ttf", 96);
    title->setPosition(design.width / 2, design.height - 200);
    scene->addChild(title);
    auto hint = Label::create("Tap the big fruit", "fonts/DejaVuSans.ttf", 36);
    hint->setPosition(design.width / 2, 240);
    hint->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.9f, 90), FadeTo::create(0.9f, 255))));
    scene->addChild(hint);

    for (int i = 0; i < kFruitCount; ++i) {
        auto fruit = Sprite::create(textures, "swap/f1_" + std::to_string(i + 1) + ".png");
        // Centres the row: steps of 105 put fruit 0 at 262.5 left of the middle and fruit 5 at
        // 262.5 right.
        float x = design.width / 2 + (static_cast<float>(i) - 2.5f) * (kCell + 14);
        fruit->setPosition(x, design.height / 2 + 140);
        fruit->runAction(bobbing(i));
        scene->addChild(fruit);
    }
    auto big = Sprite::create(textures, "swap/f1_1.png");
    big->setPosition(design.width / 2, design.height / 2 - 160);
    big->setScale(1.8f);
    big->runAction(RepeatForever::create(RotateBy::create(4.0f, 360)));
    makePoppable(big.get());
    scene->addChild(big);
    return scene;
}
