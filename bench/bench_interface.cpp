// Interface-file speed: a screen of 200 nodes with 5 timelines read from disk and built, as a
// scene or dialog is created; also the parse alone and one frame of a running timeline.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InterfaceDocumentCache.h"
#include "engine/InterfaceReader.h"
#include "engine/Log.h"
#include "engine/MemberAssigner.h"
#include "engine/Scene.h"
#include "engine/SelectorResolver.h"
#include "engine/TimelineManager.h"
#include "engine/backend/SdlCodecs.h"

namespace {

constexpr int kNodes = 200;
// Used both for the number of timelines declared and as the modulus that hands nodes out to them,
// so each name a node refers to, t0 to t4, exists in the file.
constexpr int kTimelines = 5;
constexpr const char* kFile = "bench_screen.ccbi";

// Three position keys that end where they start: for i = 7 the node goes from [7, 0] to [17, 40]
// at 0.25 s and is back at [7, 0] at 0.5 s, the full length of a timeline. The offset by i keeps
// the keys of different nodes from being identical text.
std::string keys(int i) {
    return R"([{"time": 0, "value": [)" + std::to_string(i) + R"(, 0], "easing": "out"},
               {"time": 0.25, "value": [)" +
           std::to_string(i + 10) + R"(, 40]},
               {"time": 0.5, "value": [)" +
           std::to_string(i) + R"(, 0]}])";
}

// 9 panels of 22 nodes (the panel sprite; a label, a menu with 3 items and 16 sprites in it)
// under a root layer and a holder: 200 nodes in the file. Each child of a panel is animated
// (position and opacity) in one of the 5 timelines.
std::string screenJson() {
    std::string timelines = "[";
    // The comma goes before each entry but the first, since JSON allows none after the last. The
    // std::string wrapper is needed because two character pointers cannot be added.
    for (int t = 0; t < kTimelines; ++t)
        timelines += (t ? "," : "") + std::string(R"({"name": "t)") + std::to_string(t) +
                     R"(", "duration": 0.5})";
    timelines += "]";
    // Starts at 2 for the root layer and the holder. Each panel then adds 18 children, 3 menu
    // items and itself, so 2 + 9 * 22 gives 200. The running value also picks the timeline and
    // names the sprites, so a change in the counting moves nodes between timelines.
    int count = 2;
    std::string panels;
    for (int p = 0; p < 9; ++p) {
        std::string children;
        for (int c = 0; c < 18; ++c, ++count) {
            // A fragment without the node's own closing brace: it closes the timeline and the
            // "animations" object, and each branch below adds the last brace.
            const std::string animation =
                R"("animations": {"t)" + std::to_string(count % kTimelines) +
                R"(": {"position": )" + keys(count) +
                R"(, "opacity": [{"time": 0, "value": 0}, {"time": 0.5, "value": 255}]}})";
            std::string node;
            if (c == 0) {
                node =
                    R"({"class": "BitmapFontLabel", "member": "m_Label)" + std::to_string(p) +
                    R"(", "properties": {"font": "interface/fonts/digits.fnt", "text": "1010"}, )" +
                    animation + "}";
            } else if (c == 1) {
                node = R"({"class": "Menu", "properties": {"position": [0, 0]}, "children": [)";
                // Advances the outer counter too: in the first panel the menu is number 3, its
                // items take the next three, and the first sprite is number 7.
                for (int i = 0; i < 3; ++i, ++count)
                    node += (i ? "," : "") +
                            std::string(
                                R"({"class": "MenuItemImage", "handler": "touchBtn", )"
                                R"("properties": {"normal": "interface/pic/button.png", "tag": )") +
                            std::to_string(i) + "}}";
                node += "], " + animation + "}";
            } else {
                node =
                    R"({"class": "Sprite", "member": "m_Sp)" + std::to_string(count) +
                    R"(", "properties": {"picture": "interface/pic/star.png", "position": [10, 20], "tag": )" +
                    std::to_string(c) + "}, " + animation + "}";
            }
            children += (c ? "," : "") + node;
        }
        ++count;
        panels +=
            (p ? "," : "") +
            std::string(
                R"({"class": "Sprite", "properties": {"picture": "interface/pic/panel.png"}, "children": [)") +
            children + "]}";
    }
    return R"({"format": "fruit-interface", "version": 1, "timelines": )" + timelines +
           R"(, "root": {"class": "Layer", "children": [{"class": "Node", "children": [)" + panels +
           "]}]}}";
}

class Setup {
public:
    Setup() {
        engine::log::setMinimumLevel(engine::log::Level::Error);
        engine::installSdlCodecs();
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "fruit_bench_interface";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before a benchmark reads it.
        std::ofstream(folder / kFile) << screenJson();
        engine::FileUtils::instance().setResourceRoot(FRUIT_FIXTURES_DIR);
        engine::FileUtils::instance().setSearchPaths({folder.string()});
        engine::Director& director = engine::Director::instance();
        director.runWithScene(engine::Scene::create(director.designSize()));
    }
};

// The static local is built on the first call only. The benchmark library may call a function
// several times while it looks for an iteration count, and those calls share one file and one
// scene.
void ensureSetup() {
    static Setup setup;
}

// The screen's class: takes every member and handler, as a game layer does.
class Owner : public engine::MemberAssigner, public engine::SelectorResolver {
public:
    bool assignMember(engine::Ref*, std::string_view, engine::Node* node) override {
        last = node;
        return true;
    }
    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref*, std::string_view) override {
        return [](engine::Ref*) {};
    }
    // A plain pointer that does not keep the node alive, so it must not be followed once the built
    // tree has been released.
    engine::Node* last = nullptr;
};

// Counts the node itself plus its subtrees: a leaf gives 1, a menu with its three items 4, a whole
// panel 22.
int countNodes(const engine::InterfaceNode& node) {
    int total = 1;
    for (const auto& child : node.children) total += countNodes(child);
    return total;
}

// The file read from disk, parsed and built, as on its first use.
void BM_ReadAndBuildScreen(benchmark::State& state) {
    ensureSetup();
    Owner owner;
    engine::InterfaceReader reader(engine::Director::instance().services().loadContext(),
                                   engine::NodeLoaderLibrary::defaults(), &owner, &owner);
    for (auto _ : state) {
        // Without this, later iterations would find the parsed document in the cache and measure
        // only the build. The clearing is inside the timed loop, as is the release of the tree at
        // the end of each iteration.
        engine::InterfaceDocumentCache::instance().clear();
        engine::RefPtr<engine::Node> root = reader.readNodeGraphFromFile(kFile);
        benchmark::DoNotOptimize(root.get());
    }
    const auto document = engine::readInterfaceDocumentFile(kFile).document;
    state.counters["nodes"] = countNodes(document->root);
    state.counters["timelines"] = static_cast<double>(document->timelines.size());
}
BENCHMARK(BM_ReadAndBuildScreen)->Unit(benchmark::kMicrosecond);

// Built again from the document read before (every later use of the file).
void BM_BuildScreenAgain(benchmark::State& state) {
    // The cache is left alone here. If no earlier benchmark has filled it, the first iteration
    // pays for the read and the parse, and that cost is averaged over the run.
    ensureSetup();
    Owner owner;
    engine::InterfaceReader reader(engine::Director::instance().services().loadContext(),
                                   engine::NodeLoaderLibrary::defaults(), &owner, &owner);
    for (auto _ : state) {
        engine::RefPtr<engine::Node> root = reader.readNodeGraphFromFile(kFile);
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_BuildScreenAgain)->Unit(benchmark::kMicrosecond);

void BM_ParseScreen(benchmark::State& state) {
    // Generated once before the loop, so the string building is not timed. The text is parsed from
    // memory, which is why this benchmark needs no setup.
    const std::string json = screenJson();
    for (auto _ : state) {
        auto result = engine::readInterfaceDocument(json);
        benchmark::DoNotOptimize(result.document.get());
    }
}
BENCHMARK(BM_ParseScreen)->Unit(benchmark::kMicrosecond);

void BM_TimelineFrame(benchmark::State& state) {
    ensureSetup();
    engine::InterfaceReader reader(engine::Director::instance().services().loadContext());
    engine::RefPtr<engine::Node> root = reader.readNodeGraphFromFile(kFile);
    engine::Director::instance().runningScene()->addChild(root);
    engine::TimelineManager& timelines = *engine::TimelineManager::of(root.get());
    int frame = 0;
    for (auto _ : state) {
        // 30 frames of 1/60 s are the 0.5 s a timeline lasts, so t0 is started again at frames 0,
        // 30, 60 and so on, and the measured frames do not drift into idle ones. It animates 31 of
        // the 162 animated nodes.
        if (frame++ % 30 == 0) timelines.runTimeline("t0");
        engine::Director::instance().drawFrame(1.0f / 60.0f, nullptr);
    }
    // The scene outlives this function, so a tree left in it would be stepped along with the next
    // call's tree and make its frames dearer.
    root->removeFromParent();
}
BENCHMARK(BM_TimelineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
