#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/GameLogicLayer.h"
#include "board/GridBg.h"
#include "board/ItemSp.h"
#include "board/LevelSource.h"
#include "board/Obstacle.h"
#include "board/SwapItem.h"
#include "board/ToolSp.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "driver/BoardDriver.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TiledMap.h"
#include "engine/UserDefault.h"
#include "engine/backend/SdlCodecs.h"
#include "scene/GamePlayScene.h"
#include "shell/EffectFiles.h"
#include "shell/GameRandom.h"

namespace boardtest {

namespace fs = std::filesystem;

// A board written as text: 9 lines from the top row (row 8) down to row 0, 8 words each.
//   Map words:   "."  outside the shape     "_"  inside, filled at random
//                "N"  inside, MapType N placed by the map (Barrier layer)
//                "a" to "f" stand for the fruits 25 to 30, "w" for the blank piece 31.
//                "!N" outside the shape, yet with MapType N in the Barrier layer
//   Background words (same grid): "." none, "N" a background of MapType N.
using Grid = std::vector<std::string>;

// A filler board with one move (dragging (3,2) down matches row 2), so play goes on.
inline const std::string kPlayable = "2,0=a 2,1=a 2,2=b 3,2=a";

inline int code(const std::string& word) {
    if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'f') return MAP_FRUIT_1 + (word[0] - 'a');
    if (word == "w") return MAP_BLANK;
    return std::stoi(word);
}

inline std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The map of a board text, as the map reader would give it (tile 1 marks the shape).
inline std::shared_ptr<const engine::TiledMap> makeMap(const Grid& cells, const Grid& backgrounds = {}) {
    std::vector<std::uint32_t> border(72, 0);
    std::vector<std::uint32_t> barrier(72, 0);
    std::vector<std::uint32_t> background(72, 0);
    for (int y = 0; y < 9; ++y) {
        const std::vector<std::string> row = words(cells.at(static_cast<std::size_t>(y)));
        for (int x = 0; x < 8; ++x) {
            const std::string& word = row.at(static_cast<std::size_t>(x));
            const std::size_t i = static_cast<std::size_t>(y * 8 + x);
            if (word == ".") continue;
            if (word[0] == '!') {  // "!N": a Barrier tile N outside the shape
                barrier[i] = static_cast<std::uint32_t>(std::stoi(word.substr(1)));
                continue;
            }
            border[i] = 1;
            if (word != "_") barrier[i] = static_cast<std::uint32_t>(code(word));
        }
        if (!backgrounds.empty()) {
            const std::vector<std::string> bg = words(backgrounds.at(static_cast<std::size_t>(y)));
            for (int x = 0; x < 8; ++x) {
                const std::string& word = bg.at(static_cast<std::size_t>(x));
                if (word != ".") background[static_cast<std::size_t>(y * 8 + x)] = static_cast<std::uint32_t>(std::stoi(word));
            }
        }
    }
    std::vector<engine::TileLayer> layers;
    layers.emplace_back("Border", 8, 9, border);
    layers.emplace_back("MapBg", 8, 9, background);
    layers.emplace_back("Barrier", 8, 9, barrier);
    return std::make_shared<engine::TiledMap>(8, 9, 91, 91, std::move(layers), std::vector<engine::TileSet>{});
}

struct Goal {
    int task = 0;
    int count = 0;
    int sub = 0;
};

// A move-limited level of the given colours (1 to 7) and goals. Without goals the level gets
// one that no board of these tests meets (a layered background where there is none), so that
// play goes on.
inline LevelInfo makeRules(std::vector<int> colours, std::vector<Goal> goals = {}, int moves = 20, int type = 3) {
    if (goals.empty()) goals.push_back({TASK_LAYER_BG, 1, 0});
    LevelInfo info;
    info.type = type;
    info.stepLimit = moves;
    info.itemNum = static_cast<int>(colours.size());
    info.requiredColours = std::move(colours);
    for (const Goal& goal : goals) info.targets.push_back({goal.task, goal.count, goal.sub});
    return info;
}

// Compares a board with an expectation written like a board text:
//   "."  MapType 0 (an empty cell or a cell outside the shape)   "?"  any ordinary piece 25 to 30
//   "*"  anything                                                "N"  exactly MapType N
inline std::string boardMismatch(const GameLogicLayer& board, const Grid& expected) {
    std::ostringstream out;
    for (int y = 0; y < 9; ++y) {
        const int row = 8 - y;
        const std::vector<std::string> line = words(expected.at(static_cast<std::size_t>(y)));
        for (int col = 0; col < 8; ++col) {
            const std::string& word = line.at(static_cast<std::size_t>(col));
            const ItemSp* piece = board.pieceAt(row, col);
            const int mapType = piece ? piece->getMapType() : 0;
            bool ok = true;
            if (word == ".") ok = mapType == 0;
            else if (word == "?") ok = mapType >= MAP_FRUIT_1 && mapType <= MAP_FRUIT_6;
            else if (word != "*") ok = mapType == code(word);
            if (!ok) out << " (" << row << "," << col << ") is " << mapType << " not " << word << ";";
        }
    }
    return out.str();
}

inline std::string boardText(const GameLogicLayer& board) {
    std::ostringstream out;
    for (int row = 8; row >= 0; --row) {
        out << "\n  ";
        for (int col = 0; col < 8; ++col) {
            const ItemSp* piece = board.pieceAt(row, col);
            out << (piece ? piece->getMapType() : 0) << (col < 7 ? " " : "");
        }
    }
    return out.str();
}

// Rows 0 to 4 and columns 0 to 5 of a filler without lines of three or moves.
inline Grid withFiller(const std::string& changes) {
    std::vector<std::vector<std::string>> cells(9, std::vector<std::string>(8, "."));
    const char* filler[5] = {"c d c d c d", "e f e f e f", "c d c d c d", "e f e f e f", "c d c d c d"};
    for (int row = 0; row < 5; ++row) {
        std::vector<std::string> w = words(filler[row]);
        for (int col = 0; col < 6; ++col) cells[static_cast<std::size_t>(8 - row)][static_cast<std::size_t>(col)] = w[static_cast<std::size_t>(col)];
    }
    for (const std::string& change : words(changes)) {
        int row = 0;
        int col = 0;
        char value[8] = {};
        std::sscanf(change.c_str(), "%d,%d=%7s", &row, &col, value);
        cells[static_cast<std::size_t>(8 - row)][static_cast<std::size_t>(col)] = value;
    }
    Grid grid;
    for (const auto& line : cells) {
        std::string text;
        for (const auto& word : line) text += word + " ";
        grid.push_back(text);
    }
    return grid;
}

inline std::set<std::pair<int, int>> cellList(const std::string& text) {
    std::set<std::pair<int, int>> out;
    for (const std::string& word : words(text)) {
        int row = 0;
        int col = 0;
        std::sscanf(word.c_str(), "%d,%d", &row, &col);
        out.insert({row, col});
    }
    return out;
}

// The real resources, a fresh player store in a temporary folder, a fresh director, the
// log captured. A test opens a board with open(); frames step exactly 1/60 s.
class BoardTest : public ::testing::Test {
protected:
    static constexpr float kFrame = BoardDriver::kFrameSeconds;

    void SetUp() override {
        DataHandle::clean();
        MusicHandle::clean();
        engine::UserDefault::reset();
        engine::installSdlCodecs();
        static int counter = 0;
        m_folder = fs::path(FRUIT_BINARY_DIR) / "tmp" / "test_board" /
                   (std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
        engine::FileUtils::instance().setSearchPaths({"items", "active"});
        engine::FileUtils::instance().setWritablePath(m_folder);
        m_previousSink = engine::log::setSink([this](engine::log::Level, std::string_view line) {
            logLines.emplace_back(line);
        });
    }

    void TearDown() override {
        m_driver.reset();
        engine::Director::reset();
        GameRandom::setFixedSeed(std::nullopt);
        DataHandle::clean();
        MusicHandle::clean();
        engine::UserDefault::reset();
        engine::log::setSink(m_previousSink);
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    // Opens a board made of `cells` and lets it settle its opening.
    BoardDriver& open(const Grid& cells, const LevelInfo& rules, std::uint32_t seed = 1,
                      const Grid& backgrounds = {}, bool settle = true) {
        return openMap(makeMap(cells, backgrounds), rules, seed, settle);
    }
    BoardDriver& openMap(std::shared_ptr<const engine::TiledMap> map, const LevelInfo& rules, std::uint32_t seed = 1,
                         bool settle = true) {
        m_driver.reset();
        m_driver = std::make_unique<BoardDriver>();
        EXPECT_TRUE(m_driver->startCustom(rules, std::move(map), seed, settle));
        return *m_driver;
    }
    // A level of the game's catalogue with its map.
    BoardDriver& openLevel(int level, std::uint32_t seed = 1, bool settle = true) {
        m_driver.reset();
        m_driver = std::make_unique<BoardDriver>();
        EXPECT_TRUE(m_driver->startLevel(level, seed, settle));
        return *m_driver;
    }

    // Steps frames until a scan has marked something (at most `limit` frames); false if none.
    bool untilMarked(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            for (int index = 0; index < 72; ++index) {
                const ItemSp* piece = board().pieceAt(index / 8, index % 8);
                if (piece && piece->getIsNeedRemove()) return true;
            }
        }
        return false;
    }

    BoardDriver& driver() { return *m_driver; }
    GameLogicLayer& board() { return *m_driver->board(); }
    GamePlayLayer& play() { return *m_driver->play(); }
    ItemSp* at(int row, int col) { return board().pieceAt(row, col); }
    void frames(int count) { m_driver->stepFrames(count); }
    void seconds(float s) { m_driver->stepFrames(static_cast<int>(s / kFrame + 0.5f)); }
    void moves(const std::string& list) {
        std::string error;
        auto parsed = BoardDriver::parseMoves(list, error);
        ASSERT_TRUE(parsed) << error;
        m_driver->applyAll(*parsed);
    }
    // Steps frames until gravity has run after a removal (at most `limit` frames).
    bool untilFilled(int limit = 240) {
        bool requested = false;
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (board().getNeedFill()) requested = true;
            else if (requested) return true;
        }
        return false;
    }
    // The pieces of every cell now, by cell; held, so that no new piece can take the place
    // in memory of one of them.
    using Snapshot = std::map<std::pair<int, int>, engine::RefPtr<ItemSp>>;
    Snapshot snapshot() {
        Snapshot pieces;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 8; ++c) pieces[{r, c}] = engine::RefPtr<ItemSp>(at(r, c));
        return pieces;
    }

    // The cells whose piece is marked for removal.
    std::set<std::pair<int, int>> markedCells() {
        std::set<std::pair<int, int>> marked;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 8; ++c)
                if (at(r, c) && at(r, c)->getIsNeedRemove()) marked.insert({r, c});
        return marked;
    }
    // A drag from a cell to its neighbour, without waiting for anything.
    void drag(int row, int col, int toRow, int toCol) {
        driver().touchDown(row, col);
        driver().touchMove(toRow, toCol);
        driver().touchUp(toRow, toCol);
    }
    int overlayAt(int row, int col) {
        ToolSp* overlay = board().getToolSpByRowCol(row, col);
        return overlay ? overlay->getToolMode() : 0;
    }

    std::vector<std::string> logLines;

private:
    fs::path m_folder;
    std::unique_ptr<BoardDriver> m_driver;
    engine::log::Sink m_previousSink;
};

}  // namespace boardtest
