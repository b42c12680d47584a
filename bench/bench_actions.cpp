// Frame cost of the action system alone: 300 nodes each running a repeating sequence of
// timed actions, stepped headless at 1/60 s with no drawing; lookups of a node's actions beside
// many running nodes, a frame of 10,000 running actions, and the teardown of a large scene.
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"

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
    engine::Director& director = engine::Director::instance();
    auto scene = engine::Scene::create(director.designSize());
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

namespace {

constexpr int kLookupTag = 7;

// A scene of `count` nodes, each running one long tagged action (as the board's pieces do),
// long enough to outlast any run: 1,000 actions step 60 million frames in about five minutes.
engine::RefPtr<engine::Scene> sceneOfRunningNodes(int count) {
    engine::Director::reset();
    engine::Director& director = engine::Director::instance();
    auto scene = engine::Scene::create(director.designSize());
    director.runWithScene(scene);
    for (int i = 0; i < count; ++i) {
        auto node = engine::Node::create();
        auto action = engine::MoveBy::create(1.0e6f, {1.0f, 0.0f});
        action->setTag(kLookupTag);
        node->runAction(action);
        scene->addChild(node);
    }
    return scene;
}

// What the board asks of a piece each frame, and an action started and stopped on it, with
// `range(0)` nodes running actions beside it.
void BM_ActionLookupAndRunStop(benchmark::State& state) {
    auto scene = sceneOfRunningNodes(static_cast<int>(state.range(0)));
    engine::Node* node = scene->children()[scene->children().size() / 2].get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(node->numberOfRunningActions());
        benchmark::DoNotOptimize(node->actionByTag(kLookupTag));
        engine::Action* started = node->runAction(engine::DelayTime::create(1.0f));
        node->stopAction(started);
    }
    scene.reset();
    engine::Director::reset();
}
BENCHMARK(BM_ActionLookupAndRunStop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One headless frame with `count` nodes each running one action. The cost per action at
// 1,000 (all in cache) against 10,000 tells the memory traffic from the work.
void actionsFrameRunning(benchmark::State& state, int count) {
    auto scene = sceneOfRunningNodes(count);
    engine::Director& director = engine::Director::instance();
    director.drawFrame(kFrame, nullptr);
    for (auto _ : state) director.drawFrame(kFrame, nullptr);
    state.counters["actions"] = static_cast<double>(director.actionManager().totalRunningActions());
    state.counters["per_action"] = benchmark::Counter(static_cast<double>(count),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
    scene.reset();
    engine::Director::reset();
}
void BM_ActionsFrame10000Running(benchmark::State& state) { actionsFrameRunning(state, 10000); }
void BM_ActionsFrame1000Running(benchmark::State& state) { actionsFrameRunning(state, 1000); }
BENCHMARK(BM_ActionsFrame10000Running)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActionsFrame1000Running)->Unit(benchmark::kMicrosecond);

// Removing a scene's `range(0)` nodes with cleanup, each with an action, a timer and a touch
// listener; the building is untimed. Time per node stays flat when teardown is linear.
void BM_TeardownScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = sceneOfRunningNodes(count);
        for (const auto& node : scene->children()) {
            node->schedule([](float) {}, "tick", 0.5f);
            auto listener = engine::TouchListener::create();
            listener->onTouchBegan = [](engine::Touch&) { return false; };
            engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                            node.get());
        }
        state.ResumeTiming();
        scene->removeAllChildren(true);
        state.PauseTiming();
        scene.reset();
        engine::Director::reset();
        state.ResumeTiming();
    }
    state.counters["per_node"] = benchmark::Counter(static_cast<double>(count),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_TeardownScene)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
