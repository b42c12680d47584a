/*
 * Turns written moves into touches on the running play scene and reports the board as JSON.
 * parseMoves reads a whole list before a move is played; start() then builds the scene, and
 * apply() sends each move through the event dispatcher or waits, then steps frames until the board
 * rests. The scene, the random seed, the spawn counter and the given level are process-wide state,
 * so start() must set them up before the scene is created. A refused move goes to m_log and the
 * run carries on; state() puts that log beside the grids, goals and counters.
 */
#include "driver/BoardDriver.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "board/GameLogicLayer.h"
#include "board/GridBg.h"
#include "board/LevelSource.h"
#include "board/ToolSp.h"
#include "data/DataHandle.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "scene/GamePlayScene.h"
#include "shell/GameRandom.h"

using engine::Vec2;

namespace {

// The begin, move and end of a gesture must carry the same id, or the dispatcher could not tie
// them together as one finger.
constexpr int kTouchId = 1;
// A point of the screen that no board cell covers.
constexpr Vec2 kBesideTheBoard{2, 2};

// Empty parts are kept: "3,,up" gives three parts, "3," gives two and an empty text gives one.
// Callers can therefore check the number of arguments before looking at them. The parts are views
// into `text` and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        parts.push_back(text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The whole trimmed text must be the number: " 7 " reads as 7, while "7x" and "" fail, as does a
// value too large for an int.
bool readInt(std::string_view text, int& out) {
    text = trimmed(text);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A wait is played frame by frame; an hour is longer than any level's time limit and still
// a bounded number of frames.
constexpr float kMaxWaitSeconds = 3600;

bool readSeconds(std::string_view text, float& out) {
    text = trimmed(text);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The range test also keeps out "inf" and "nan", which from_chars accepts: infinity is above
    // the limit and a comparison with NaN is false.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && out >= 0 && out <= kMaxWaitSeconds;
}

const char* stateName(GamePlayLayer::PlayState state) {
    switch (state) {
        case GamePlayLayer::PlayState::SuperStarTime:
            return "super_star_time";
        case GamePlayLayer::PlayState::Won:
            return "won";
        case GamePlayLayer::PlayState::OutOfMoves:
            return "out_of_moves";
        default:
            return "playing";
    }
}

}  // namespace

// One bad move rejects the whole list, so a typing error cannot leave a run half played. Rows and
// columns are only read as integers here; whether the cell exists is checked when the move is
// applied.
std::optional<std::vector<BoardDriver::Move>> BoardDriver::parseMoves(std::string_view list, std::string& error) {
    std::vector<Move> moves;
    for (std::string_view raw : split(list, ';')) {
        const std::string_view word = trimmed(raw);
        // Empty entries are skipped, so a trailing ';' is fine and an empty list gives an empty
        // vector, not nullopt.
        if (word.empty()) continue;
        Move move;
        move.text = std::string(word);
        const std::size_t colon = word.find(':');
        const std::string_view kind = colon == std::string_view::npos ? word : word.substr(0, colon);
        // A word without a colon gets no arguments at all and so fails each count check below.
        const std::vector<std::string_view> args =
            colon == std::string_view::npos ? std::vector<std::string_view>{} : split(word.substr(colon + 1), ',');
        bool ok = false;
        if (kind == "swap" && args.size() == 3) {
            move.kind = Move::Kind::Swap;
            const std::string_view dir = trimmed(args[2]);
            ok = readInt(args[0], move.row) && readInt(args[1], move.col);
            // Up means the next higher row: "swap:3,4,up" gives row 3, col 4, dr 1, dc 0, a swap
            // with cell (4,4).
            if (dir == "up") move.dr = 1;
            else if (dir == "down") move.dr = -1;
            else if (dir == "left") move.dc = -1;
            else if (dir == "right") move.dc = 1;
            else ok = false;
        } else if (kind == "tap" && args.size() == 2) {
            move.kind = Move::Kind::Tap;
            ok = readInt(args[0], move.row) && readInt(args[1], move.col);
        } else if (kind == "tool" && args.size() == 3) {
            move.kind = Move::Kind::Tool;
            ok = readInt(args[0], move.tool) && readInt(args[1], move.row) && readInt(args[2], move.col) &&
                 move.tool >= TOOL_HIT && move.tool <= TOOL_COLUMN;
        } else if (kind == "wait" && args.size() == 1) {
            move.kind = Move::Kind::Wait;
            ok = readSeconds(args[0], move.seconds);
        }
        if (!ok) {
            error = "bad move \"" + move.text +
                    "\" (expected swap:R,C,up|down|left|right, tap:R,C, tool:T,R,C with T 1 to 5, or wait:SECONDS with SECONDS 0 to 3600)";
            return std::nullopt;
        }
        moves.push_back(std::move(move));
    }
    return moves;
}

// The direction is the neighbour's cell minus the piece's: (3,4) and (3,5) give dr 0, dc 1 and the
// text "swap:3,4,right". The two cells must be side by side, because whatever is not up, down or
// left is written as right.
BoardDriver::Move BoardDriver::swapMove(const CellGrid::Move& found) {
    Move move;
    move.kind = Move::Kind::Swap;
    move.row = found.first.first;
    move.col = found.first.second;
    move.dr = found.second.first - move.row;
    move.dc = found.second.second - move.col;
    const char* dir = move.dr == 1 ? "up" : move.dr == -1 ? "down" : move.dc == -1 ? "left" : "right";
    move.text = "swap:" + std::to_string(move.row) + "," + std::to_string(move.col) + "," + dir;
    return move;
}

BoardDriver::~BoardDriver() {
    // This comes before the m_started test because startCustom sets the given level even when
    // start() then refuses its map.
    LevelSource::s_given.reset();
    if (!m_started) return;
    engine::Director::reset();
    GameRandom::setFixedSeed(std::nullopt);
}

void BoardDriver::resetSpawnCounter() {
    GameLogicLayer::s_spawnCounter = 0;
    GameLogicLayer::s_spawnCounterDrawn = false;
}

bool BoardDriver::startLevel(int level, std::uint32_t seed, bool settle) {
    // A level given by an earlier startCustom must not stay in place when a catalogue level is
    // asked for.
    LevelSource::s_given.reset();
    DataHandle::getInstance()->setLevelInd(level);
    return start(seed, settle);
}

bool BoardDriver::startCustom(const LevelInfo& rules, std::shared_ptr<const engine::TiledMap> map, std::uint32_t seed,
                              bool settle) {
    LevelSource::s_given = LevelSource::GivenLevel{rules, std::move(map)};
    // A custom level has no catalogue number, so it runs under level index 1. start() reads the
    // map through that index, which is why both settings come before it.
    DataHandle::getInstance()->setLevelInd(1);
    return start(seed, settle);
}

// Needs the level index, and for a custom level s_given, to be set already. The seed and the spawn
// counter are set before createScene so that whatever the scene draws while it is built is
// repeatable too. A refused map returns before the director is touched, so a scene that was
// already running stays.
bool BoardDriver::start(std::uint32_t seed, bool settleOpening) {
    m_seed = seed;
    // A level whose map cannot be played is refused before its scene is built.
    m_error = LevelSource::readMap(DataHandle::getInstance()->getLevelInd()).error;
    if (!m_error.empty()) return false;
    engine::FileUtils::instance().setSearchPaths({"items", "active"});
    GameRandom::setFixedSeed(seed);
    resetSpawnCounter();
    engine::Director::reset();
    engine::RefPtr<engine::Scene> scene = GamePlayLayer::createScene();
    engine::Director::instance().runWithScene(scene);
    // Set before the check below, so the destructor resets the director even when the scene came
    // up without its layers.
    m_started = true;
    if (!play() || !board()) return false;
    if (!settleOpening) return true;
    // The board starts its cycle 0.6 s after set-up; let it settle its opening.
    stepFrames(static_cast<int>(std::ceil(GameLogicLayer::kStartDelay / kFrameSeconds)) + 1);
    // The result is not passed on: start() returns true even if the opening reaches the rest
    // limit.
    settle();
    return true;
}

GamePlayLayer* BoardDriver::play() const { return GamePlayLayer::getInstance(); }

GameLogicLayer* BoardDriver::board() const { return GameLogicLayer::getInstance(); }

// Every frame gets the same time step whatever the real clock says, which keeps runs repeatable.
void BoardDriver::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Director::instance().drawFrame(kFrameSeconds, nullptr);
        ++m_frames;
    }
}

bool BoardDriver::isAtRest() const { return isBoardAtRest(); }

// Decides rest in two ways, depending on whether the board's cycle still updates. With no scene it
// answers true, so that settle() ends after one frame instead of running to its limit.
bool BoardDriver::isBoardAtRest() {
    GameLogicLayer* b = GameLogicLayer::getInstance();
    GamePlayLayer* p = GamePlayLayer::getInstance();
    if (!b || !p) return true;
    if (!b->isStarted() || p->hasPendingBanner() || b->getFlyingCount() > 0) return false;
    // The board notes the frame of its last update; if that is not the director's current frame,
    // the cycle did not run in it.
    const bool cycleStopped = b->lastUpdateFrame() != engine::Director::instance().frameCount();
    // With the cycle stopped, the board counts as busy only when the animating flag is set and the
    // check of the animations agrees.
    if (cycleStopped) return !b->getIsAnimating() || !b->checkIsAnimationing();
    if (p->getPlayState() != GamePlayLayer::PlayState::Playing) return false;
    // A cycle that still runs is at rest only if its last pass found nothing to do and neither a
    // booster nor the super star sequence is under way.
    return b->didLastCycleRest() && !b->getToolRunning() && !b->getSuperStarRunning();
}

// At least one frame is stepped before the first test, so a touch just sent has a frame to take
// effect before the board can pass as resting. The limit of 120 s comes to about 7200 frames.
bool BoardDriver::settle() {
    const int limit = static_cast<int>(kRestLimitSeconds / kFrameSeconds);
    for (int i = 0; i < limit; ++i) {
        stepFrames(1);
        if (isAtRest()) return true;
    }
    return false;
}

Vec2 BoardDriver::cellInWorld(int row, int col) const {
    return board() ? board()->getMapBoxPosByRowCol(row, col) : Vec2{};
}

void BoardDriver::touchDown(int row, int col) {
    engine::Director::instance().eventDispatcher().touchBegan(kTouchId, cellInWorld(row, col));
}

void BoardDriver::touchMove(int row, int col) {
    engine::Director::instance().eventDispatcher().touchMoved(kTouchId, cellInWorld(row, col));
}

void BoardDriver::touchUp(int row, int col) {
    engine::Director::instance().eventDispatcher().touchEnded(kTouchId, cellInWorld(row, col));
}

void BoardDriver::refuse(const Move& move, const std::string& why) { m_log.push_back(move.text + ": " + why); }

// Returns true when the move was refused and logged, and the caller must then stop. Besides a
// finished level it covers a missing scene and a cell off the board; the scene is tested first
// because the later test reads it.
bool BoardDriver::refuseWhenOver(const Move& move) {
    GamePlayLayer* p = play();
    if (!p || !board()) {
        refuse(move, "no level is open");
        return true;
    }
    if (p->getIsGameOver()) {
        refuse(move, "the level is over");
        return true;
    }
    if (!ItemSp::isOnBoard(move.row, move.col)) {
        refuse(move, "no such cell");
        return true;
    }
    return false;
}

void BoardDriver::apply(const Move& move) {
    switch (move.kind) {
        case Move::Kind::Swap:
            applySwap(move);
            break;
        case Move::Kind::Tap:
            applyTap(move);
            break;
        case Move::Kind::Tool:
            applyTool(move);
            break;
        case Move::Kind::Wait:
            // "wait:0.5" steps 30 frames; the settle() below then adds at least one more.
            stepFrames(static_cast<int>(std::lround(move.seconds / kFrameSeconds)));
            break;
    }
    // Runs after refused moves too, so one move can leave two lines in the log.
    if (!settle()) refuse(move, "the board did not come to rest");
}

void BoardDriver::applyAll(const std::vector<Move>& moves) {
    for (const Move& move : moves) apply(move);
}

void BoardDriver::applySwap(const Move& move) {
    if (refuseWhenOver(move)) return;
    GameLogicLayer* b = board();
    const int toRow = move.row + move.dr;
    const int toCol = move.col + move.dc;
    ItemSp* piece = b->pieceAt(move.row, move.col);
    ItemSp* other = b->pieceAt(toRow, toCol);
    if (!ItemSp::isOnBoard(toRow, toCol) || !other) {
        refuse(move, "no cell to swap with");
        return;
    }
    if (!piece || !piece->canSwitch()) {
        refuse(move, "the piece cannot be moved");
        return;
    }
    if (!other->canSwitch()) {
        refuse(move, "the other piece cannot be moved");
        return;
    }
    // Clears the last swap's outcome, so that the one read after the touches belongs to this swap.
    b->resetSwapOutcome();
    // A piece left selected (by a tap, or the last swap's piece) would take a touch on its
    // neighbour as the second half of a swap: a touch beside the board clears it first.
    if (b->getSelectedItem() && b->getSelectedItem() != piece) {
        engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
        events.touchBegan(kTouchId, kBesideTheBoard);
        events.touchEnded(kTouchId, kBesideTheBoard);
    }
    // For "swap:3,4,up" the finger goes down on (3,4), slides to (4,4) and lifts there.
    touchDown(move.row, move.col);
    touchMove(toRow, toCol);
    touchUp(toRow, toCol);
    // Read straight after the touches, with no frame stepped in between: the board has to settle
    // the outcome while it handles them.
    switch (b->getLastSwapOutcome()) {
        case GameLogicLayer::SwapOutcome::Accepted:
            break;
        case GameLogicLayer::SwapOutcome::NoLine:
            refuse(move, "no line of three: the pieces went back");
            break;
        case GameLogicLayer::SwapOutcome::RefusedByTutorial:
            refuse(move, "the tutorial does not allow this swap");
            break;
        default:
            refuse(move, "the board did not take the swap");
            break;
    }
}

void BoardDriver::applyTap(const Move& move) {
    if (refuseWhenOver(move)) return;
    touchDown(move.row, move.col);
    touchUp(move.row, move.col);
}

void BoardDriver::applyTool(const Move& move) {
    if (refuseWhenOver(move)) return;
    GameLogicLayer* b = board();
    // The booster must be chosen before the touch, since the tap that follows is what aims it. The
    // number is cast unchecked; parseMoves has limited it to TOOL_HIT to TOOL_COLUMN, and a Move
    // built by hand must keep to the same range.
    b->useTool(static_cast<ToolType>(move.tool));
    touchDown(move.row, move.col);
    touchUp(move.row, move.col);
    // A booster that is no longer selected, is not running and has no effect on show did nothing.
    // This has to be asked before apply() steps frames, as a booster that worked could be finished
    // by then.
    if (!b->getToolSelected() && !b->getToolRunning() && !b->hasToolEffect()) {
        refuse(move, "the booster does not work on this cell; it was put back unspent");
    }
}

std::string BoardDriver::stateJson() const { return stateJson(m_seed, m_log); }

std::string BoardDriver::stateJson(std::uint32_t seed, const std::vector<std::string>& log) {
    return toolkit::writeJson(state(seed, log));
}

toolkit::Json BoardDriver::state(std::uint32_t seed, const std::vector<std::string>& log) {
    using toolkit::Json;
    GameLogicLayer* b = GameLogicLayer::getInstance();
    GamePlayLayer* p = GamePlayLayer::getInstance();
    // Builds an array of rows, each an array of columns, so a reader finds a cell at [row][col]
    // with row 0 first.
    auto grid = [](auto valueAt) {
        Json rows = Json::array();
        for (int row = 0; row < ItemSp::kRows; ++row) {
            Json cells = Json::array();
            for (int col = 0; col < ItemSp::kCols; ++col) cells.push(valueAt(row, col));
            rows.push(std::move(cells));
        }
        return rows;
    };
    Json out = Json::object({{"level", p ? p->getCurLevel() : 0}, {"seed", seed}});
    out.set("cells", grid([&](int row, int col) {
        ItemSp* piece = b ? b->pieceAt(row, col) : nullptr;
        return piece ? piece->getMapType() : 0;
    }));
    out.set("backgrounds", grid([&](int row, int col) {
        if (!b) return 0;
        // The first background found on the cell gives its type; a cell without one reports 0.
        for (const auto& background : b->getBackgrounds())
            if (background->getRow() == row && background->getCol() == col) return background->getMapType();
        return 0;
    }));
    Json overlays = Json::array();
    if (b) {
        for (const auto& overlay : b->getOverlays()) {
            overlays.push(Json::object(
                {{"row", overlay->getRow()}, {"col", overlay->getCol()}, {"mode", overlay->getToolMode()}}));
        }
    }
    out.set("overlays", std::move(overlays));
    out.set("values", grid([&](int row, int col) {
        ItemSp* piece = b ? b->pieceAt(row, col) : nullptr;
        // An empty cell's piece reports 0 like a missing one.
        return piece && piece->getMapType() != MAP_NONE ? piece->getEqualValue() : 0;
    }));
    const LevelAccount* account = p ? &p->account() : nullptr;
    out.set("moves_left", account ? account->leftSteps() : 0);
    out.set("time_left", Json::rounded(account ? account->leftTime() : 0.0, 2));
    out.set("score", account ? account->score() : 0);
    Json goals = Json::array();
    // Slots count from 1, and without an account the loop does not run. Unused slots are left out,
    // so a position in "goals" is not a slot number.
    for (int slot = 1; account && slot <= LevelAccount::kSlots; ++slot) {
        const GoalCount& goal = account->goal(slot);
        if (goal.taskType == TASK_NONE) continue;
        goals.push(Json::object({{"task", goal.taskType},
                                 {"sub", goal.subType},
                                 {"count", goal.curCount},
                                 {"need", goal.taskCount},
                                 {"done", goal.isDone}}));
    }
    out.set("goals", std::move(goals));
    out.set("state", p ? stateName(p->getPlayState()) : "playing");
    out.set("log", Json::arrayOf(log));
    return out;
}
