/*
 * Turns the program's arguments into a CommandLine through a single option table, which also
 * yields the help text, so an option added there reaches both. Parsing writes straight into the
 * result's options; parseCommandLine then checks the combinations that involve several options and
 * fills in a default. Nothing is printed here: errors and the help flag go back to the caller.
 */
#include "CommandLine.h"

#include "driver/LevelOption.h"
#include "toolkit/Options.h"

namespace {

// Splits at the first 'x', so 450x720 gives width 450 and height 720. Text without an 'x' and
// sizes such as 0x720 are refused. An empty answer means the size was accepted; the width may
// already be stored when the height is refused.
std::string setSize(CommandLine& o, std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos || !toolkit::readNumber(text.substr(0, x), o.width) ||
        !toolkit::readNumber(text.substr(x + 1), o.height) || o.width <= 0 || o.height <= 0)
        return "wants WxH, e.g. 450x720";
    return {};
}

// The size entry's handler keeps a reference to `o`, so `o` must outlive the table.
toolkit::OptionTable optionTable(CommandLine& o) {
    using toolkit::setFlag;
    using toolkit::setNumber;
    using toolkit::setText;
    return {
        .program = "fruit",
        .synopsis = "[options]",
        .about = "",
        .options = {
            levelOption(o.level,
                        "start level N's play scene at once (1-120); default: the\n"
                        "loading screen, then the title"),
            {"--demo", "", "show the engine's demo scene instead of the game", setFlag(o.demo)},
            {"--seed", "S", "seed the game's random source (repeatable runs)", setNumber(o.seed)},
            {"--data", "DIR",
             "writable folder for the player's data\n"
             "(default: $XDG_DATA_HOME/fruit or ~/.local/share/fruit)",
             setText(o.dataDir)},
            {"--headless", "", "no window; draws offscreen only for --screenshot or script shots", setFlag(o.headless)},
            {"--frames", "N", "stop after N frames", setNumber(o.frames)},
            {"--screenshot", "FILE", "write the frame after N frames (default 120) as PNG", setText(o.screenshot)},
            {"--size", "WxH", "window size in pixels (default 450x720)",
             [&o](std::string_view text) { return setSize(o, text); }},
            {"--show-fps", "",
             "show the frame rate, frames presented, frame and CPU time a frame,\n"
             "and log them each second",
             setFlag(o.showFps)},
            {"--record", "FILE", "write the play (input and time steps) to FILE", setText(o.record)},
            {"--replay", "FILE", "play FILE back exactly, then stop", setText(o.replay)},
            {"--refuse-purchases", "", "the desktop store refuses every purchase", setFlag(o.refusePurchases)},
            {"--pending-purchases", "", "the desktop store answers purchases only at the next start",
             setFlag(o.pendingPurchases)},
            {"--social", "FILE", "sign in with the demo social profile in FILE (JSON)", setText(o.socialProfile)},
            {"--script", "FILE", "play the steps of FILE (docs/driver.md), then stop", setText(o.script)},
            {"--dump-state", "FILE", "write the game's state (JSON) to FILE when the program ends",
             setText(o.dumpState)},
        },
    };
}

}  // namespace

std::string commandLineHelp() {
    // Only there to give the table's handlers something to refer to; its values are not read.
    CommandLine unused;
    return toolkit::helpText(optionTable(unused));
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    const toolkit::ParseResult parsed = toolkit::parseOptions(optionTable(o), args);
    if (parsed.status == toolkit::ParseResult::Status::Help) o.help = true;
    result.error = parsed.error;
    // Leaving here keeps the parser's own message from being replaced by the checks below.
    if (!result.error.empty()) return result;
    if (!o.record.empty() && !o.replay.empty()) result.error = "--record and --replay exclude each other";
    if (!o.script.empty() && !o.replay.empty()) result.error = "--script and --replay exclude each other";
    // A screenshot needs a frame to stop at: --screenshot alone gives 120, while --frames 30 stays
    // 30. With --replay the count stays 0, so no stop is forced on the playback.
    if (!o.screenshot.empty() && o.frames == 0 && o.replay.empty()) o.frames = 120;
    return result;
}
