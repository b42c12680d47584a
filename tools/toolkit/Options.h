#pragma once

#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The programs' command lines: each program describes its options in one OptionTable, and
// parseOptions() reads the words by it; the --help text is made from the same table, so an
// option cannot be taken without being listed or listed without being taken.
namespace toolkit {

// Takes an option's value (a flag gets ""). Returns why the value cannot be used
// ("takes a whole number 1 to 120"), empty when it was taken.
using OptionSetter = std::function<std::string(std::string_view value)>;

struct Option {
    std::string name;      // "--level"
    std::string argument;  // the value's name in the help ("N"); empty for a flag, which takes none
    std::string help;      // one line each; '\n' starts another, printed under the first
    OptionSetter set;      // called each time the option is given, in the order given
};

struct OptionTable {
    std::string program;   // "fruit-lab board": starts the usage and every error line
    std::string synopsis;  // what follows "usage: PROGRAM "; '\n' starts another line
    std::string about;     // printed between the usage and the options, each line ending in '\n'
    std::vector<Option> options;
    // Takes a word that is no option (the synopsis names it: "OUT/", "FILE"); without it every
    // such word is refused. It refuses a word it cannot take (a second one).
    OptionSetter setOperand = {};
};

struct ParseResult {
    enum class Status { Parsed, Help, Refused };
    Status status = Status::Parsed;
    std::string error;  // when refused: one line, without the program's name

    [[nodiscard]] bool parsed() const { return status == Status::Parsed; }
};

// Reads `words` (the arguments after the program's or subcommand's name) in order. --help or
// -h stops the reading with Status::Help. An unknown option, a missing value or a value the
// setter refuses stops it with Status::Refused and the reason; options read so far are set.
[[nodiscard]] ParseResult parseOptions(const OptionTable& table, const std::vector<std::string>& words);
[[nodiscard]] ParseResult parseOptions(const OptionTable& table, int argc, char** argv);

// For a program's main: reads `words` by `table`. After --help prints the help on standard
// output and gives 0; after a refusal prints "PROGRAM: why" on standard error and gives
// `refusedStatus`; nullopt when the program goes on with its options set.
[[nodiscard]] std::optional<int> readCommandLine(const OptionTable& table, const std::vector<std::string>& words,
                                                 int refusedStatus);
[[nodiscard]] std::optional<int> readCommandLine(const OptionTable& table, int argc, char** argv, int refusedStatus);

// "usage: …", the about text, then one line (or more) per option, --help first.
[[nodiscard]] std::string helpText(const OptionTable& table);

// ---- setters for the common kinds of value

[[nodiscard]] OptionSetter setFlag(bool& out);
// Any type made from text: std::string, std::filesystem::path.
template <class Text>
[[nodiscard]] OptionSetter setText(Text& out) {
    return [&out](std::string_view value) {
        out = Text(std::string(value));
        return std::string();
    };
}
// Each use adds one value (a repeatable option).
[[nodiscard]] OptionSetter addText(std::vector<std::string>& out);

// True when the whole of `text` is one number of `out`'s type (no spaces, no tail, no sign for
// an unsigned type); `out` is written only then.
template <class Number>
[[nodiscard]] bool readNumber(std::string_view text, Number& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A whole number from `low` to `high`; `what` names it in the refusal ("takes WHAT").
template <class Number, class Target>
[[nodiscard]] OptionSetter setNumber(Target& out, Number low, Number high, std::string what) {
    return [&out, low, high, what = std::move(what)](std::string_view text) -> std::string {
        Number number{};
        if (!readNumber(text, number) || number < low || number > high) return "takes " + what;
        out = number;
        return {};
    };
}

// Any whole number of `out`'s type, or from `low` up.
template <class Number>
[[nodiscard]] OptionSetter setNumber(Number& out, Number low = std::numeric_limits<Number>::min()) {
    const std::string what = low == std::numeric_limits<Number>::min()
                                 ? "a whole number " + std::to_string(low) + " to " +
                                       std::to_string(std::numeric_limits<Number>::max())
                                 : "a whole number, at least " + std::to_string(low);
    return setNumber<Number>(out, low, std::numeric_limits<Number>::max(), what);
}

template <class Number>
[[nodiscard]] OptionSetter setNumber(std::optional<Number>& out) {
    const std::string what = "a whole number " + std::to_string(std::numeric_limits<Number>::min()) + " to " +
                             std::to_string(std::numeric_limits<Number>::max());
    return setNumber<Number>(out, std::numeric_limits<Number>::min(), std::numeric_limits<Number>::max(), what);
}

}  // namespace toolkit
