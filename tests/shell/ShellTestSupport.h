#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataHandle.h"
#include "driver/ScriptedGame.h"
#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"

namespace shelltest {

namespace fs = std::filesystem;

// A game played through the script driver on the headless backend, with a fresh player store
// in a folder of its own.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fruit-shell-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        m_game.reset();
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    void start(int level = 0, std::string resourceRoot = FRUIT_RESOURCES_DIR) {
        m_game = std::make_unique<ScriptedGame>(ScriptedGame::Options{
            .resourceRoot = std::move(resourceRoot), .dataDir = m_folder.string(), .seed = 7, .level = level});
    }
    // Plays the script; a step that cannot be done fails the test with the driver's line.
    void play(std::string_view script) {
        ASSERT_EQ(game().play(script), 0) << game().failure();
    }
    // From the start to the title, from the title to the level map.
    void toTitle() { play("until scene GameMainLayer 5"); }
    void toMap() {
        toTitle();
        play("tap touchPlayBtn\nuntil scene GameLevelLayer");
    }

    [[nodiscard]] ScriptedGame& game() { return *m_game; }
    [[nodiscard]] rapidjson::Document state() const {
        rapidjson::Document doc;
        doc.Parse(m_game->state().c_str());
        return doc;
    }
    [[nodiscard]] std::string scene() const { return state()["scene"].GetString(); }
    [[nodiscard]] std::string dialogs() const {
        std::string out;
        const rapidjson::Document s = state();
        for (const auto& name : s["dialogs"].GetArray()) out += (out.empty() ? "" : " ") + std::string(name.GetString());
        return out;
    }
    // A box of the state ("x", "y", "w", "h" members of `item`).
    [[nodiscard]] static engine::Rect boxOf(const rapidjson::Value& item) {
        return {item["x"].GetFloat(), item["y"].GetFloat(), item["w"].GetFloat(), item["h"].GetFloat()};
    }
    struct ShownLabel {
        std::string text;
        engine::Rect box;
    };
    // The labels the player sees, as the state lists them (front-most last).
    [[nodiscard]] std::vector<ShownLabel> labels() const {
        std::vector<ShownLabel> out;
        const rapidjson::Document s = state();
        for (const auto& label : s["labels"].GetArray()) out.push_back({label["text"].GetString(), boxOf(label)});
        return out;
    }
    // Whether a shown label's text is `text`.
    [[nodiscard]] bool showsLabel(std::string_view text) const {
        for (const ShownLabel& label : labels()) {
            if (label.text == text) return true;
        }
        return false;
    }
    // How many sent messages contain `text`.
    [[nodiscard]] int sentCount(std::string_view text) const {
        int count = 0;
        for (const std::string& message : m_game->sent()) count += message.find(text) != std::string::npos;
        return count;
    }
    template <typename T>
    [[nodiscard]] static T* layer() {
        engine::Scene* scene = engine::Director::instance().runningScene();
        return scene && scene->childrenCount() ? dynamic_cast<T*>(scene->children().front().get()) : nullptr;
    }
    static std::int64_t lives() { return DataHandle::getInstance()->getStoreInfo(ENERGY_NUM); }
    static std::int64_t gems() { return DataHandle::getInstance()->getStoreInfo(GEMS_NUM); }
    // Sets lives and gems from the 5 and 800 of a first start.
    static void setEconomy(int livesWanted, int gemsWanted) {
        DataHandle* data = DataHandle::getInstance();
        data->spendEnergy(static_cast<int>(lives()) - livesWanted);
        data->spendGems(static_cast<int>(gems()) - gemsWanted);
    }

    fs::path m_folder;
    std::unique_ptr<ScriptedGame> m_game;
};

}  // namespace shelltest
