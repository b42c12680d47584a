/*
 * Parses a play script, one step to a line, into ScriptStep values; nothing is played here.
 * parse() cuts the text into lines, drops blank ones and comments, and hands the others to
 * parseLine, which picks a branch by the first word and checks the word count before it reads the
 * arguments. A line that fails does not end the parse: it becomes an Invalid step with its
 * message, in its place among the others.
 */
#include "driver/GameScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "data/DataHandle.h"

namespace {

// Any run of white space separates two words, so extra blanks or tabs between arguments do no
// harm.
std::vector<std::string> words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The whole word must be a finite number: "10px" fails, and so do "inf" and "nan", which
// from_chars itself would take.
bool toNumber(const std::string& text, float& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(out);
}

// A time of a step: 0 to kMaxStepSeconds. A longer one would keep a run going for ever.
bool toSeconds(const std::string& text, float& out) {
    // The range is tested only after a successful read. A time out of range has already been
    // written to `out`, so the caller must drop the step on false.
    return toNumber(text, out) && out >= 0 && out <= GameScript::kMaxStepSeconds;
}

bool toInt(const std::string& text, int& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // "3.5" fails here, because reading stops at the point and not at the end of the word.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Sets only one of dr and dc and relies on the other still being 0, as it is in a fresh step. Up
// is the next higher row, as in BoardDriver's moves.
bool direction(const std::string& word, ScriptStep& step) {
    if (word == "up") step.dr = 1;
    else if (word == "down") step.dr = -1;
    else if (word == "left") step.dc = -1;
    else if (word == "right") step.dc = 1;
    else return false;
    return true;
}

// Reads `count` numbers from w[first...] into `out`; false when one is not a number.
bool numbers(const std::vector<std::string>& w, std::size_t first, std::initializer_list<float*> out) {
    // For "tap 10 20" with `first` 1, w[1] goes to x1 and w[2] to y1. Values read before a failure
    // stay written.
    std::size_t i = first;
    for (float* value : out) {
        if (i >= w.size() || !toNumber(w[i++], *value)) return false;
    }
    return true;
}

}  // namespace

std::optional<ScriptStep> GameScript::parseLine(std::string_view line, int number, std::string& error) {
    const std::vector<std::string> w = words(line);
    ScriptStep step;
    step.line = number;
    step.text = std::string(line);
    // Gives every failure the same form, the line number, the reason and the quoted text, and
    // returns nullopt so that a branch can end with it.
    auto bad = [&](const std::string& why) -> std::optional<ScriptStep> {
        error = "line " + std::to_string(number) + ": " + why + " (\"" + step.text + "\")";
        return std::nullopt;
    };
    // A line of other white space (a vertical tab, a form feed) holds no word at all.
    if (w.empty()) return bad("no step");
    const std::string& verb = w.front();
    if (verb == "tap") {
        // One argument is always a name, even if it looks like a number: "tap 5" looks for
        // something named 5.
        if (w.size() == 2) {
            step.kind = ScriptStep::Kind::Tap;
            step.name = w[1];
            return step;
        }
        step.kind = ScriptStep::Kind::TapAt;
        if (w.size() != 3 || !numbers(w, 1, {&step.x1, &step.y1})) return bad("tap takes a name or X Y");
        return step;
    }
    if (verb == "drag") {
        step.kind = ScriptStep::Kind::Drag;
        // The default goes in first and is replaced only when a sixth word gives a time.
        step.seconds = kDefaultDragSeconds;
        if ((w.size() != 5 && w.size() != 6) || !numbers(w, 1, {&step.x1, &step.y1, &step.x2, &step.y2}))
            return bad("drag takes X1 Y1 X2 Y2 [SECONDS]");
        if (w.size() == 6 && !toSeconds(w[5], step.seconds)) return bad("bad drag time (0 to 3600 seconds)");
        return step;
    }
    if (verb == "swap") {
        step.kind = ScriptStep::Kind::Swap;
        if (w.size() != 4 || !toInt(w[1], step.row) || !toInt(w[2], step.col) || !direction(w[3], step))
            return bad("swap takes R C up|down|left|right");
        return step;
    }
    if (verb == "wait") {
        step.kind = ScriptStep::Kind::Wait;
        if (w.size() != 2 || !toSeconds(w[1], step.seconds)) return bad("wait takes SECONDS (0 to 3600)");
        return step;
    }
    if (verb == "until") {
        step.kind = ScriptStep::Kind::Until;
        step.seconds = kDefaultUntilSeconds;
        // Index of the word that may hold the timeout: 2 after "until rest", 3 after "until scene
        // NAME". With "until rest 5" there are three words, so w[2] is read as 5 s; with two words
        // the default stays.
        std::size_t timeoutAt = 0;
        if (w.size() >= 2 && w[1] == "rest") {
            step.until = ScriptStep::UntilKind::Rest;
            timeoutAt = 2;
        } else if (w.size() >= 3 && (w[1] == "scene" || w[1] == "dialog")) {
            step.until = w[1] == "scene" ? ScriptStep::UntilKind::Scene : ScriptStep::UntilKind::Dialog;
            step.name = w[2];
            timeoutAt = 3;
        } else {
            return bad("until takes scene NAME, dialog NAME or rest, then an optional timeout");
        }
        if (w.size() > timeoutAt + 1) return bad("too many words");
        if (w.size() == timeoutAt + 1 && !toSeconds(w[timeoutAt], step.seconds))
            return bad("bad timeout (0 to 3600 seconds)");
        return step;
    }
    if (verb == "autoplay") {
        step.kind = ScriptStep::Kind::Autoplay;
        step.seconds = kDefaultAutoplaySeconds;
        if (w.size() > 2 || (w.size() == 2 && !toSeconds(w[1], step.seconds)))
            return bad("autoplay takes an optional timeout (0 to 3600 seconds)");
        return step;
    }
    if (verb == "level") {
        step.kind = ScriptStep::Kind::Level;
        if (w.size() != 2 || !toInt(w[1], step.level) || !DataHandle::isLevelNumber(step.level))
            return bad("level takes N (1 to 120)");
        return step;
    }
    if (verb == "input") {
        step.kind = ScriptStep::Kind::Input;
        if (w.size() != 2 || (w[1] != "fingers" && w[1] != "mouse")) return bad("input takes fingers or mouse");
        step.fingers = w[1] == "fingers";
        return step;
    }
    if (verb == "finger2") {
        step.kind = ScriptStep::Kind::SecondFinger;
        if (w.size() != 3 || !numbers(w, 1, {&step.x1, &step.y1})) return bad("finger2 takes X Y");
        return step;
    }
    if (verb == "dump" || verb == "shot") {
        step.kind = verb == "dump" ? ScriptStep::Kind::Dump : ScriptStep::Kind::Shot;
        if (w.size() != 2) return bad(verb + " takes FILE");
        step.name = w[1];
        return step;
    }
    struct Bare {
        const char* verb;
        ScriptStep::Kind kind;
    };
    // Verbs without arguments share one table, so a new one needs only an entry here and its Kind.
    for (const Bare& bare : {Bare{"hint", ScriptStep::Kind::Hint}, Bare{"back", ScriptStep::Kind::Back},
                             Bare{"background", ScriptStep::Kind::Background},
                             Bare{"surface-lost", ScriptStep::Kind::SurfaceLost},
                             Bare{"terminate", ScriptStep::Kind::Terminate},
                             Bare{"foreground", ScriptStep::Kind::Foreground}}) {
        if (verb != bare.verb) continue;
        if (w.size() != 1) return bad(verb + " takes nothing");
        step.kind = bare.kind;
        return step;
    }
    return bad("unknown step \"" + verb + "\"");
}

// Choosing the mouse does not count; only "input fingers" does, so the kind alone does not decide
// it.
bool GameScript::needsSdlEvents(const ScriptStep& step) {
    return (step.kind == ScriptStep::Kind::Input && step.fingers) || step.kind == ScriptStep::Kind::SecondFinger ||
           step.kind == ScriptStep::Kind::SurfaceLost || step.kind == ScriptStep::Kind::Terminate;
}

std::vector<ScriptStep> GameScript::parse(std::string_view text) {
    std::vector<ScriptStep> steps;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no newline, and a newline at the very end adds no further line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so that messages name the line as
        // an editor shows it.
        ++number;
        // Scripts with Windows line ends leave a '\r' here, which would otherwise make a blank
        // line look like a step.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        // '#' starts a comment only as the first character after the indent; in "wait 1 # pause"
        // it is one more word and the step is refused.
        if (first == std::string_view::npos || line[first] == '#') continue;
        line = line.substr(first);
        std::string error;
        std::optional<ScriptStep> step = parseLine(line, number, error);
        if (!step) {
            // parseLine returned no step, so a new one is built to carry the error.
            step = ScriptStep{};
            step->kind = ScriptStep::Kind::Invalid;
            step->line = number;
            step->text = std::string(line);
            step->error = error;
        }
        steps.push_back(std::move(*step));
    }
    return steps;
}
