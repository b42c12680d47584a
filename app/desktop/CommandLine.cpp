#include "CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "data/DataHandle.h"

namespace {

template <typename T>
bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* commandLineHelp() {
    return "usage: fruit [options]\n"
           "  --help                 this text\n"
           "  --level N              start level N's play scene at once (1-120); default: the\n"
           "                         loading screen, then the title\n"
           "  --demo                 show the engine's demo scene instead of the game\n"
           "  --seed S               seed the game's random source (repeatable runs)\n"
           "  --data DIR             writable folder for the player's data\n"
           "                         (default: $XDG_DATA_HOME/fruit or ~/.local/share/fruit)\n"
           "  --headless             no window; draws offscreen only for --screenshot or script shots\n"
           "  --frames N             stop after N frames\n"
           "  --screenshot FILE      write the frame after N frames (default 120) as PNG\n"
           "  --size WxH             window size in pixels (default 450x720)\n"
           "  --show-fps             show the frame rate, frames presented, frame and CPU time a frame,\n"
           "                         and log them each second\n"
           "  --record FILE          write the play (input and time steps) to FILE\n"
           "  --replay FILE          play FILE back exactly, then stop\n"
           "  --refuse-purchases     the desktop store refuses every purchase\n"
           "  --pending-purchases    the desktop store answers purchases only at the next start\n"
           "  --social FILE          sign in with the demo social profile in FILE (JSON)\n"
           "  --script FILE          play the steps of FILE (docs/driver.md), then stop\n"
           "  --dump-state FILE      write the game's state (JSON) to FILE when the program ends\n";
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](auto& out) {
            const std::string* text = value();
            if (text && !parseNumber(*text, out)) result.error = arg + ": not a number: " + *text;
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--refuse-purchases") {
            o.refusePurchases = true;
        } else if (arg == "--pending-purchases") {
            o.pendingPurchases = true;
        } else if (arg == "--frames") {
            number(o.frames);
        } else if (arg == "--level") {
            number(o.level);
            if (result.error.empty() && !DataHandle::isLevelNumber(o.level)) result.error = "--level must be 1 to 120";
        } else if (arg == "--seed") {
            std::uint32_t seed = 0;
            number(seed);
            o.seed = seed;
        } else if (arg == "--screenshot") {
            if (const std::string* v = value()) o.screenshot = *v;
        } else if (arg == "--data") {
            if (const std::string* v = value()) o.dataDir = *v;
        } else if (arg == "--record") {
            if (const std::string* v = value()) o.record = *v;
        } else if (arg == "--replay") {
            if (const std::string* v = value()) o.replay = *v;
        } else if (arg == "--script") {
            if (const std::string* v = value()) o.script = *v;
        } else if (arg == "--dump-state") {
            if (const std::string* v = value()) o.dumpState = *v;
        } else if (arg == "--social") {
            if (const std::string* v = value()) o.socialProfile = *v;
        } else if (arg == "--show-fps") {
            o.showFps = true;
        } else if (arg == "--size") {
            const std::string* v = value();
            auto x = v ? v->find('x') : std::string::npos;
            if (v && (x == std::string::npos || !parseNumber(v->substr(0, x), o.width) ||
                      !parseNumber(v->substr(x + 1), o.height) || o.width <= 0 || o.height <= 0))
                result.error = "--size wants WxH, e.g. 450x720";
        } else {
            result.error = "unknown option: " + arg;
        }
        if (!result.error.empty()) return result;
    }
    if (!o.record.empty() && !o.replay.empty()) result.error = "--record and --replay exclude each other";
    if (!o.script.empty() && !o.replay.empty()) result.error = "--script and --replay exclude each other";
    if (!o.screenshot.empty() && o.frames == 0 && o.replay.empty()) o.frames = 120;
    return result;
}
