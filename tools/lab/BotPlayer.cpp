/*
 * Plays whole games on the real board by choosing one swap at a time, then judges how each game
 * ended. play() drives the loop: choose() picks a move by the policy, the driver applies it and
 * lets the board settle, and verdict() reads the goals once play stops. For the scoring policies a
 * light copy of the board is used to find swaps and the match each would make, and the board
 * itself is read for pieces and backgrounds. Only the direct match is valued, not the cascades
 * after it. The random source m_noise is shared by all choices, so the same sequence of calls is
 * needed to repeat a game.
 */
#include "BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "StartCheck.h"
#include "board/GameLogicLayer.h"
#include "board/GridBg.h"
#include "board/LevelSource.h"
#include "data/DataHandle.h"
#include "driver/BoardDriver.h"
#include "shell/AimInfo.h"
#include "scene/GamePlayScene.h"

namespace {

// The noise lies from 0 up to this value, so it can reverse two swaps only when their scores
// differ by less than 1.5, such as matches one cell apart.
constexpr double kNoise = 1.5;
constexpr double kGoalColourWeight = 1.5;
constexpr double kGoalContentWeight = 2.0;
constexpr double kLongLineBonus = 4.0;
constexpr double kCrossBonus = 3.0;

// The cells of the lines of three or more through `at` on `grid`.
void collectLines(const CellGrid& grid, CellPos at, std::set<CellPos>& cells, int& longest, int& lines) {
    const auto [row, col] = at;
    // Colour 0 stands for a cell that cannot form a line, so it adds nothing.
    const int colour = grid.at(row, col).colour;
    if (colour == 0) return;
    for (const bool alongRow : {true, false}) {
        const int length = grid.runLength(row, col, alongRow);
        if (length < 3) continue;
        // The cells, the longest length and the line count add up over calls, which lets matchOf
        // gather both ends of a swap in one result.
        ++lines;
        longest = std::max(longest, length);
        const int dr = alongRow ? 0 : 1;
        const int dc = alongRow ? 1 : 0;
        // The walks below start one step away on either side, so the cell itself goes in here. As
        // the cells form a set, one shared by a row and a column counts once.
        cells.insert(at);
        for (const int sign : {-1, 1})
            for (int r = row + sign * dr, c = col + sign * dc;
                 CellGrid::isOnBoard(r, c) && grid.at(r, c).colour == colour; r += sign * dr, c += sign * dc)
                cells.insert({r, c});
    }
}

bool isGoalTask(const GamePlayLayer& play, int task) {
    const LevelAccount& account = play.account();
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        const GoalCount& goal = account.goal(slot);
        // A goal already met no longer counts, so the bot stops valuing its pieces. Slots are
        // numbered from 1.
        if (goal.taskType == task && !goal.isDone) return true;
    }
    return false;
}

// The piece that ends up in `cell` once the swap is made.
const ItemSp* pieceAfterSwap(const GameLogicLayer& board, const CellGrid::Move& move, CellPos cell) {
    // The board has not been changed yet, so a swapped cell is looked up at its partner's place.
    // For a swap of (2,3) and (2,4), cell (2,3) returns the piece now at (2,4); other cells return
    // their own.
    const CellPos from = cell == move.first ? move.second : cell == move.second ? move.first : cell;
    return board.pieceAt(from.first, from.second);
}

}  // namespace

std::optional<BotPlayer::Policy> BotPlayer::policyNamed(std::string_view name) {
    // Names are compared through nameOf, which keeps the spelling in one place. A new policy has
    // to be added to this list as well, or its name will not be found.
    for (const Policy policy : {Policy::Greedy, Policy::Goal, Policy::Random, Policy::Hint})
        if (name == nameOf(policy)) return policy;
    return std::nullopt;
}

const char* BotPlayer::nameOf(Policy policy) {
    switch (policy) {
        case Policy::Greedy: return "greedy";
        case Policy::Goal: return "goal";
        case Policy::Random: return "random";
        case Policy::Hint: return "hint";
    }
    return "";
}

std::vector<CellGrid::Move> BotPlayer::validSwaps(const CellGrid& grid) {
    std::vector<CellGrid::Move> swaps;
    for (int row = 0; row < CellGrid::kRows; ++row) {
        for (int col = 0; col < CellGrid::kCols; ++col) {
            if (!grid.at(row, col).swappable) continue;
            // Looking only up and to the right visits each neighbouring pair once, so no swap is
            // listed twice.
            for (const auto& [dr, dc] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const int r = row + dr;
                const int c = col + dc;
                if (!CellGrid::isOnBoard(r, c) || !grid.at(r, c).swappable) continue;
                CellGrid swapped = grid;
                // Only the colours trade places on the copy, as runLength is the only question put
                // to it. Both ends are tested because either piece may complete the line.
                std::swap(swapped.at(row, col).colour, swapped.at(r, c).colour);
                const bool line = swapped.runLength(row, col, true) >= 3 || swapped.runLength(row, col, false) >= 3 ||
                                  swapped.runLength(r, c, true) >= 3 || swapped.runLength(r, c, false) >= 3;
                if (line) swaps.push_back({{row, col}, {r, c}});
            }
        }
    }
    return swaps;
}

BotPlayer::Match BotPlayer::matchOf(const CellGrid& grid, const CellGrid::Move& move) {
    Match match;
    match.swapped = grid;
    std::swap(match.swapped.at(move.first.first, move.first.second).colour,
              match.swapped.at(move.second.first, move.second.second).colour);
    collectLines(match.swapped, move.first, match.cells, match.longest, match.lines);
    collectLines(match.swapped, move.second, match.cells, match.longest, match.lines);
    return match;
}

// A plain line of three is worth 3. Five in a row is 5 cells plus 4 for each step beyond three, so
// 13, while two crossing lines of three give 5 cells plus 3, so 8.
double BotPlayer::shapeValue(const Match& match) {
    double value = static_cast<double>(match.cells.size());
    if (match.longest >= 4) value += kLongLineBonus * (match.longest - 3);
    if (match.lines >= 2) value += kCrossBonus;
    return value;
}

double BotPlayer::goalValue(const GameLogicLayer& board, const GamePlayLayer& play, const CellGrid::Move& move,
                            const Match& match) {
    double value = 0;
    std::set<CellPos> beside;
    for (const auto& [row, col] : match.cells) {
        const int colour = match.swapped.at(row, col).colour;
        // The colour number is used directly as the task type of the goal that asks for that
        // colour.
        if (colour >= 1 && colour <= 6 && isGoalTask(play, colour)) value += kGoalColourWeight;
        // A coated piece in the match loses its coat.
        const ItemSp* matched = pieceAfterSwap(board, move, {row, col});
        if (matched && matched->getTaskType() == TASK_COATED && isGoalTask(play, TASK_COATED))
            value += kGoalContentWeight;
        // Matched cells and places off the board get in here too and are dropped in the last loop.
        // The set makes a blocker that touches several matched cells count once.
        for (const auto& step : CellGrid::kNeighbours) beside.insert({row + step[0], col + step[1]});
        // A collectible above the match comes down.
        for (int r = row + 1; r < CellGrid::kRows; ++r) {
            const ItemSp* above = board.pieceAt(r, col);
            if (above && above->getItemType() == ItemSp::kItemClassCollection) value += kGoalContentWeight;
            if (!above || above->getItemType() != ItemSp::kItemClassSwap) break;
        }
    }
    if (isGoalTask(play, TASK_LAYER_BG)) {
        for (const auto& background : board.getBackgrounds())
            if (background->getMapType() >= MAP_LAYER_BG_1 && match.cells.count({background->getRow(), background->getCol()}))
                value += kGoalContentWeight;
    }
    // Blockers and colour blockers beside the match are hit.
    for (const auto& [row, col] : beside) {
        if (match.cells.count({row, col}) || !CellGrid::isOnBoard(row, col)) continue;
        const ItemSp* piece = board.pieceAt(row, col);
        // Plain colours are left out, since a neighbour of an ordinary colour is not hit by the
        // match.
        if (piece && piece->getTaskType() > TASK_COLOR_6 && isGoalTask(play, piece->getTaskType()))
            value += kGoalContentWeight;
    }
    return value;
}

double BotPlayer::score(const GameLogicLayer& board, const GamePlayLayer& play, const CellGrid& grid,
                        const CellGrid::Move& move) const {
    const Match match = matchOf(grid, move);
    // A number is drawn for each swap scored, so changing how many swaps are scored, or their
    // order, changes the games a seed produces.
    std::uniform_real_distribution<double> noise(0.0, kNoise);
    // Under the Goal policy the shape counts for nothing, and swaps that do not help a goal are
    // told apart by the noise alone.
    const double shape = m_policy == Policy::Greedy ? shapeValue(match) : 0.0;
    return shape + goalValue(board, play, move, match) + noise(m_noise);
}

std::optional<CellGrid::Move> BotPlayer::choose(const GameLogicLayer& board, const GamePlayLayer& play) {
    if (m_policy == Policy::Hint) return board.findMove();
    const CellGrid grid = StartCheck::gridOf(board);
    if (m_policy == Policy::Random) {
        const std::vector<CellGrid::Move> swaps = validSwaps(grid);
        // Must come before the draw: with no swaps, size() - 1 would wrap round to a huge index.
        if (swaps.empty()) return std::nullopt;
        return swaps[std::uniform_int_distribution<std::size_t>(0, swaps.size() - 1)(m_noise)];
    }
    std::optional<CellGrid::Move> best;
    // Scores are sums of values that are not negative, so any swap beats this start, and best
    // stays empty only when there is no swap.
    double bestScore = -1;
    for (const CellGrid::Move& move : validSwaps(grid)) {
        const double value = score(board, play, grid, move);
        if (value > bestScore) {
            bestScore = value;
            best = move;
        }
    }
    return best;
}

BotPlayer::Outcome BotPlayer::verdict(const GamePlayLayer& play, int movesLeftAtGoals, int movesMade) {
    Outcome outcome;
    outcome.movesMade = movesMade;
    const GamePlayLayer::PlayState state = play.getPlayState();
    // Super star time begins after the goals are met, so a run halted there is already a win.
    outcome.won = state == GamePlayLayer::PlayState::Won || state == GamePlayLayer::PlayState::SuperStarTime;
    const LevelAccount& account = play.account();
    double reached = 0;
    int goals = 0;
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        const GoalCount& goal = account.goal(slot);
        if (goal.taskType == TASK_NONE) continue;
        ++goals;
        outcome.shortBy[static_cast<std::size_t>(slot - 1)] = std::max(0, goal.taskCount - goal.curCount);
        // Each goal is capped at 1, so a surplus in one cannot hide a lack in another: 10 of 20
        // and 30 of 15 give (0.5 + 1) / 2 = 0.75. A goal asking for 0 counts as reached.
        reached += goal.taskCount > 0 ? std::min(1.0, static_cast<double>(goal.curCount) / goal.taskCount) : 1.0;
    }
    outcome.progress = goals > 0 ? reached / goals : 1.0;
    if (account.isBossLevel()) {
        // On a boss level the damage done replaces the goals' share: 15 life left of 60 gives
        // 0.75. The lower limit of 1 avoids a division by zero.
        const int full = std::max(1, account.bossFullLife());
        outcome.progress = 1.0 - static_cast<double>(account.bossLife()) / full;
    }
    if (!outcome.won) return outcome;
    // A win overrides the tally above, so it reports nothing short. Lost runs have returned
    // already and keep their default moves left and stars.
    outcome.shortBy = {};
    outcome.progress = 1.0;
    outcome.movesLeft = movesLeftAtGoals;
    // The won dialog's stars.
    outcome.stars = account.stars();
    return outcome;
}

// The level records its cost as the goals are met, before super star time turns the moves
// left into points: the moves (or whole seconds) left then are the measure.
int BotPlayer::movesLeftWhenMet(int level) {
    const int cost = DataHandle::getInstance()->getLevelData(level).best;
    // A limit of 25 with a recorded cost of 18 gives 7 left. A cost above the limit gives 0 rather
    // than a negative number.
    return std::max(0, LevelSource::levelInfo(level).stepLimit - cost);
}

BotPlayer::Outcome BotPlayer::play(BoardDriver& driver, int level, std::uint32_t seed) {
    // Returned when the level does not start or no move turns up; its other figures stay at their
    // defaults.
    Outcome stuck;
    stuck.stuck = true;
    if (!driver.startLevel(level, seed)) return stuck;
    GamePlayLayer& play = *driver.play();
    const bool timed = play.getLevelType() == GamePlayLayer::kLevelTimeLimit;
    int movesMade = 0;
    while (play.getPlayState() == GamePlayLayer::PlayState::Playing && movesMade < kMaxSwaps) {
        // On a timed level the clock must also run while a player would be thinking, so that time
        // is stepped in whole frames before each swap. It may use up the level, hence the second
        // look at the state.
        if (timed) driver.stepFrames(static_cast<int>(kThinkSeconds / BoardDriver::kFrameSeconds));
        if (play.getPlayState() != GamePlayLayer::PlayState::Playing) break;
        auto move = choose(*driver.board(), play);
        // A board without a move reshuffles itself after its banner: wait for it.
        for (int wait = 0; !move && wait < kReshuffleWaits; ++wait) {
            driver.stepFrames(static_cast<int>(1.0f / BoardDriver::kFrameSeconds));
            driver.settle();
            // The wait can end the game as well. Leaving here keeps such a game from being
            // reported as stuck, because the same check after the loop comes before the test for a
            // missing move.
            if (play.getPlayState() != GamePlayLayer::PlayState::Playing) break;
            move = choose(*driver.board(), play);
        }
        if (play.getPlayState() != GamePlayLayer::PlayState::Playing) break;
        if (!move) return stuck;
        // Remembering the log's length tells a message about this swap from older ones. The test
        // below looks for the words "come to rest", so it depends on the driver's wording.
        const std::size_t refusedBefore = driver.log().size();
        driver.apply(BoardDriver::swapMove(*move));
        // Counted even if the driver refused the swap, so repeated refusals still reach kMaxSwaps
        // and end the loop.
        ++movesMade;
        // A board that never came to rest ends the run rather than looping; its verdict so
        // far stands (goals met before a bonus that does not end still count as met).
        if (driver.log().size() > refusedBefore && driver.log().back().find("come to rest") != std::string::npos) {
            Outcome outcome = verdict(play, movesLeftWhenMet(level), movesMade);
            outcome.stuck = true;
            return outcome;
        }
    }
    return verdict(play, movesLeftWhenMet(level), movesMade);
}
