#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A script of steps that plays the game as a player would, one step a line (see
// docs/driver.md). Blank lines and lines starting with '#' are skipped.
struct ScriptStep {
    enum class Kind {
        Tap, TapAt, Drag, Swap, Hint, Back, Background, Foreground, Wait, Until, Dump, Shot, Level, Autoplay,
        Input, SecondFinger, SurfaceLost, Terminate, Invalid
    };
    enum class UntilKind { Scene, Dialog, Rest };

    Kind kind = Kind::Wait;
    int line = 0;          // 1-based line of the script
    std::string text;      // the line as written
    std::string name;      // tap: the node; until: the scene or dialog; dump, shot: the file
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int row = 0, col = 0, dr = 0, dc = 0;
    int level = 0;         // level: the level to play
    bool fingers = false;  // input: finger events (else mouse events)
    float seconds = 0;     // wait, drag, until and autoplay (the timeout)
    UntilKind until = UntilKind::Rest;
    std::string error;     // Invalid: why the line is not a step
};


class GameScript final {
public:
    static constexpr float kDefaultDragSeconds = 0.25f;
    static constexpr float kDefaultUntilSeconds = 10.0f;
    static constexpr float kDefaultAutoplaySeconds = 600.0f;
    // The longest wait, drag or timeout a step may ask for.
    static constexpr float kMaxStepSeconds = 3600.0f;

    // Every step of the script; a line that is not a step becomes an Invalid step, which
    // stops the run when it is reached.
    [[nodiscard]] static std::vector<ScriptStep> parse(std::string_view text);
    // One line; nullopt with `error` set when it is not a step.
    [[nodiscard]] static std::optional<ScriptStep> parseLine(std::string_view line, int number, std::string& error);
    // True when a step can only be done with SDL's events: fingers, a second finger, a lost
    // surface, the app's end.
    [[nodiscard]] static bool needsSdlEvents(const ScriptStep& step);
};
