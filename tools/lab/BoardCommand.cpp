/*
 * Plays one level without a display from a fixed seed and prints the board it ends with. The
 * command line is checked and the moves are parsed before any resource is opened, so a wrong
 * argument costs nothing. Then the player data folder is set, a BoardDriver opens either a
 * catalogue level or a map with its own rules, plays the moves and is asked for the final state.
 * The driver works on process-wide stores, which is why it lives in an inner block that ends
 * before those stores are cleaned. Results go to standard output and errors to standard error.
 */
#include "BoardCommand.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "ExitStatus.h"
#include "LabResources.h"
#include "TemporaryFolder.h"
#include "board/GameLogicLayer.h"
#include "board/ItemSp.h"
#include "board/LevelSource.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "driver/BoardDriver.h"
#include "driver/LevelOption.h"
#include "engine/FileUtils.h"
#include "engine/PropertyList.h"
#include "engine/TiledMap.h"
#include "engine/UserDefault.h"
#include "scene/GamePlayScene.h"
#include "toolkit/Options.h"

namespace fs = std::filesystem;

namespace {

// Level 0 means that --level was not given, as the catalogue counts from 1. The seed is optional
// rather than defaulted, so that a seed of 0 can be told from a missing one.
struct BoardOptions {
    int level = 0;
    std::string map;
    std::string rules;
    std::optional<std::uint32_t> seed;
    std::string data;
    std::string moves;
    bool json = false;
};

toolkit::OptionTable optionTable(BoardOptions& o) {
    using toolkit::setNumber;
    using toolkit::setText;
    return {
        .program = "fruit-lab board",
        .synopsis = "(--level N | --map FILE.tmx --rules FILE.plist) --seed S\n"
                    "                       [--data DIR] [--moves LIST] [--json]",
        .about = "Plays a level headless and prints the final board. LIST holds moves separated by ';':\n"
                 "  swap:R,C,DIR   drag the piece of row R, column C up, down, left or right\n"
                 "  tap:R,C        touch a cell\n"
                 "  tool:T,R,C     arm booster T (1 hit, 2 row, 3 value, 4 colour, 5 column), touch R,C\n"
                 "  wait:SECONDS   let time pass (0 to 3600)\n"
                 "Rows count from 0 at the bottom, columns from 0 at the left. After each move the board\n"
                 "comes to rest. The rules plist holds one level dictionary with the catalogue's keys.\n"
                 "The player data is a fresh store in a temporary folder unless --data names one.\n",
        .options = {
            levelOption(o.level, "the catalogue's level N (1 to 120)"),
            {"--map", "FILE.tmx", "a level map of one's own (with --rules)", setText(o.map)},
            {"--rules", "FILE.plist", "its rules: one level dictionary (with --map)", setText(o.rules)},
            {"--seed", "S", "the seed of the board's random source (required)", setNumber(o.seed)},
            {"--data", "DIR", "the player data folder (default: a fresh one, removed at the end)", setText(o.data)},
            {"--moves", "LIST", "the moves to play, as above", setText(o.moves)},
            {"--json", "", "print the state as one JSON object (docs/levels.md)", toolkit::setFlag(o.json)},
        },
    };
}

// The options, or the exit status when the command goes no further.
std::variant<BoardOptions, int> readBoardOptions(int argc, char** argv) {
    BoardOptions options;
    if (const std::optional<int> status = toolkit::readCommandLine(optionTable(options), argc, argv, kUsageError))
        return *status;
    const bool custom = !options.map.empty() || !options.rules.empty();
    // Accepts exactly one source. With neither given, level is 0 and custom is false, so both
    // sides of the comparison are true and it is refused; with --level 5 and --map both sides are
    // false and it is refused too. The second half catches a map without rules or rules without a
    // map.
    if ((options.level == 0) == !custom || (custom && (options.map.empty() || options.rules.empty()))) {
        std::cerr << "fruit-lab board: give either --level N or both --map and --rules\n";
        return kUsageError;
    }
    if (!options.seed) {
        std::cerr << "fruit-lab board: --seed S is required\n";
        return kUsageError;
    }
    return options;
}

// Needs a driver whose level has started, since the board and the play layer are used without a
// null check.
void printText(const BoardDriver& driver) {
    GameLogicLayer* board = driver.board();
    GamePlayLayer* play = driver.play();
    std::cout << "level " << play->getCurLevel() << ", " << play->getLeftSteps() << " moves left, score "
              << play->getScore() << "\n";
    // Row 0 is the bottom of the board, so the rows are printed from the highest down to look as
    // they do in play.
    for (int row = ItemSp::kRows - 1; row >= 0; --row) {
        std::cout << "  row " << row << ":";
        for (int col = 0; col < ItemSp::kCols; ++col) {
            ItemSp* piece = board->pieceAt(row, col);
            // A cell without a piece prints as 0. One-digit types get an extra space, so the
            // columns line up for types up to 99.
            const int mapType = piece ? piece->getMapType() : 0;
            std::cout << (mapType < 10 ? "  " : " ") << mapType;
        }
        std::cout << "\n";
    }
    // Refused moves are listed but leave the exit status at 0; only a level that fails to start,
    // or a failure before that, changes it.
    for (const std::string& line : driver.log()) std::cout << "refused: " << line << "\n";
}

}  // namespace

int runBoard(int argc, char** argv) {
    const std::variant<BoardOptions, int> read = readBoardOptions(argc, argv);
    if (const int* status = std::get_if<int>(&read)) return *status;
    // Points into the variant above, which must therefore live until the end of the function.
    const BoardOptions* options = &std::get<BoardOptions>(read);
    std::string error;
    const auto moves = BoardDriver::parseMoves(options->moves, error);
    if (!moves) {
        std::cerr << "fruit-lab board: " << error << "\n";
        return kUsageError;
    }

    // Declared ahead of the driver, so it is destroyed after it and the folder outlasts the game
    // that writes there. It is created even with --data, but an empty path from it matters only
    // when it is the folder to be used.
    TemporaryFolder scratch;
    const fs::path dataFolder = options->data.empty() ? scratch.path() : fs::path(options->data);
    if (dataFolder.empty()) {
        std::cerr << "fruit-lab board: cannot make a temporary folder for the player data\n";
        return kFailure;
    }
    if (!useLabResources()) return kFailure;
    // The path has to be set before the driver starts a level, as the player data is kept under
    // it.
    engine::FileUtils::instance().setWritablePath(dataFolder);

    // Kept outside the block so that a failed start can record its status and still reach the
    // cleaning below.
    int status = 0;
    {
        BoardDriver driver;
        bool started = false;
        if (options->level != 0) {
            // A broken catalogue is reported by its own message here, before startLevel would have
            // to look the level up in it.
            const std::string& catalogueError = DataHandle::getInstance()->getCatalogueError();
            if (!catalogueError.empty()) {
                std::cerr << "fruit-lab board: " << catalogueError << "\n";
                return kFailure;
            }
            started = driver.startLevel(options->level, *options->seed);
        } else {
            engine::MapReadResult map = engine::readTiledMapFile(options->map);
            if (!map.map) {
                std::cerr << "fruit-lab board: " << map.error << "\n";
                return kFailure;
            }
            engine::PlistReadResult rules = engine::readPropertyListFile(options->rules);
            if (!rules.value) {
                std::cerr << "fruit-lab board: " << rules.error << "\n";
                return kFailure;
            }
            // parseLevelInfo expects one dictionary, so a plist whose root is an array or a plain
            // value is turned away with the file's name in the message.
            if (rules.value->type() != engine::Value::Type::Map) {
                std::cerr << "fruit-lab board: " << options->rules << ": the root must be a level dictionary\n";
                return kFailure;
            }
            // Ownership of the map moves into the shared pointer, so map.map must not be used
            // after this call.
            started = driver.startCustom(DataHandle::parseLevelInfo(*rules.value),
                                         std::shared_ptr<const engine::TiledMap>(std::move(map.map)),
                                         *options->seed);
        }
        if (!started) {
            // The driver's reason is printed if it gave one, with the map's path in front for a
            // level of one's own; without a reason a general sentence stands in.
            const std::string& why = driver.error();
            std::cerr << "fruit-lab board: "
                      << (why.empty() ? "the level could not be opened" : options->map.empty() ? why : options->map + ": " + why)
                      << "\n";
            status = kFailure;
        } else {
            driver.applyAll(*moves);
            if (options->json) {
                std::cout << driver.stateJson() << "\n";
            } else {
                printText(driver);
            }
        }
    }
    // The driver has been destroyed by now. Cleaning these shared objects while it still held a
    // scene could leave that scene using freed data.
    DataHandle::clean();
    MusicHandle::clean();
    engine::UserDefault::reset();
    return status;
}
