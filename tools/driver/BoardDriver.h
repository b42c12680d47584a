#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/ItemSp.h"
#include "data/LevelInfo.h"
#include "engine/TiledMap.h"
#include "toolkit/Json.h"

class GameLogicLayer;
class GamePlayLayer;

// Plays a level headless, one move after the other, for designers, QA, tests and benchmarks.
// The real play scene and board run on the director, stepped by exactly 1/60 s; moves are
// given as the touches a player would make. After each move the driver steps frames until
// the board has come to rest, so the same seed and moves always give the same state.
//
// The caller sets FileUtils' resource root and writable folder (the player store lives
// there) before start(); the driver sets the search paths and the game's random seed.
// One driver at a time; it owns the running scene until it is destroyed.
class BoardDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // A move that keeps the board busy longer than this is reported as not coming to rest.
    static constexpr float kRestLimitSeconds = 120.0f;

    struct Move {
        enum class Kind { Swap, Tap, Tool, Wait };
        Kind kind = Kind::Tap;
        int row = 0;
        int col = 0;
        int dr = 0;  // swap direction
        int dc = 0;
        int tool = 0;
        float seconds = 0;
        std::string text;  // as written, for the log
    };

    // Parses "swap:R,C,DIR;tap:R,C;tool:T,R,C;wait:SECONDS" (DIR one of up, down, left,
    // right; SECONDS 0 to 3600). nullopt with `error` set for a malformed list.
    [[nodiscard]] static std::optional<std::vector<Move>> parseMoves(std::string_view list, std::string& error);

    // The swap of a move the board's search found (the piece's cell, then its neighbour), with
    // the text "swap:R,C,DIR" as parseMoves reads it.
    [[nodiscard]] static Move swapMove(const CellGrid::Move& move);

    BoardDriver() = default;
    BoardDriver(const BoardDriver&) = delete;
    BoardDriver& operator=(const BoardDriver&) = delete;
    ~BoardDriver();

    // The board's spawn counter lives for the whole process; a run that must drop the same
    // pieces as another starts it afresh (start() does).
    static void resetSpawnCounter();

    // Opens level `level` of the catalogue and, unless `settle` is false, lets the board
    // start and settle its opening (without it no frame has run yet). False, with error()
    // set, when the level's map cannot be played: no scene is built then.
    bool startLevel(int level, std::uint32_t seed, bool settle = true);
    // Opens a level that is not in the catalogue; its map is checked as startLevel's.
    bool startCustom(const LevelInfo& rules, std::shared_ptr<const engine::TiledMap> map, std::uint32_t seed,
                     bool settle = true);

    // Carries out one move and lets the board come to rest. Refused moves are logged.
    void apply(const Move& move);
    void applyAll(const std::vector<Move>& moves);
    // Steps frames until the board is at rest (or the limit passes); false if it never was.
    bool settle();
    void stepFrames(int frames);

    // The state as one JSON object (see docs/levels.md).
    [[nodiscard]] std::string stateJson() const;
    // The same for whatever play scene is live (zeros and an empty board when none is), for
    // drivers that reached it another way.
    [[nodiscard]] static std::string stateJson(std::uint32_t seed, const std::vector<std::string>& log);
    // That state as a value, for outputs that hold it.
    [[nodiscard]] static toolkit::Json state(std::uint32_t seed, const std::vector<std::string>& log);
    // Whether the live play scene's board is at rest (true when there is none).
    [[nodiscard]] static bool isBoardAtRest();
    [[nodiscard]] const std::vector<std::string>& log() const { return m_log; }
    [[nodiscard]] bool isAtRest() const;
    // Why the last start failed (naming the map file and the line, layer or cell); empty after
    // a start that succeeded.
    [[nodiscard]] const std::string& error() const { return m_error; }

    [[nodiscard]] GameLogicLayer* board() const;
    [[nodiscard]] GamePlayLayer* play() const;
    [[nodiscard]] std::uint64_t framesRun() const { return m_frames; }

    // Touches at a cell's centre, in design space (for tests of touch handling).
    void touchDown(int row, int col);
    void touchMove(int row, int col);
    void touchUp(int row, int col);

private:
    bool start(std::uint32_t seed, bool settleOpening);
    void refuse(const Move& move, const std::string& why);
    void applySwap(const Move& move);
    void applyTap(const Move& move);
    void applyTool(const Move& move);
    [[nodiscard]] engine::Vec2 cellInWorld(int row, int col) const;
    [[nodiscard]] bool refuseWhenOver(const Move& move);

    std::uint32_t m_seed = 0;
    std::vector<std::string> m_log;
    std::string m_error;
    std::uint64_t m_frames = 0;
    bool m_started = false;
};
