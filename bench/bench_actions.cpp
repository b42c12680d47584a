// Frame cost of the action system alone: 300 nodes each running a repeating sequence of
// timed actions, stepped headless at 1/60 s with no drawing.
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

constexpr int kNodes = 300;
constexpr float kFrame = 1.0f / 60.0f;

engine::RefPtr<engine::Action> moving(int i) {
    using namespace engine;
    const float side = (i % 2 == 0) ? 1.0f : -1.0f;
    return RepeatForever::create(Sequence::create(
        MoveBy::create(0.4f, {40.0f * side, 0.0f}),
        Spawn::create(ScaleTo::create(0.2f, 1.2f, 0.8f), RotateBy::create(0.2f, 30.0f)),
        FadeTo::create(0.2f, 128), DelayTime::create(0.1f),
        EaseInOut::create(MoveBy::create(0.4f, {-40.0f * side, 0.0f}), 2.0f),
        ScaleTo::create(0.2f, 1.0f), FadeIn::create(0.2f), CallFunc::create([] {})));
}

void BM_ActionsFrame300Nodes(benchmark::State& state) {
    engine::Director::reset();
    auto scene = engine::Scene::create();
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        auto node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 20) * 40.0f, static_cast<float>(i / 20) * 80.0f);
        // Spread the nodes over their loops, so some cross a boundary in every frame.
        node->runAction(moving(i))->step(kFrame * static_cast<float>(i % 97));
        scene->addChild(node);
    }
    director.drawFrame(kFrame, nullptr);
    for (auto _ : state) director.drawFrame(kFrame, nullptr);
    state.counters["actions"] = static_cast<double>(director.actionManager().totalRunningActions());
    scene.reset();
    engine::Director::reset();
}
BENCHMARK(BM_ActionsFrame300Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
