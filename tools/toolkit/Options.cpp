/*
 * Reads command lines against an OptionTable and makes the help text from the same table.
 * parseOptions() walks the words once, passing each value to its option's setter, and stops at the
 * first help request or refusal. readCommandLine() wraps it for a main function, turning the
 * result into printed text and an exit status, or nullopt to go on.
 */
#include "toolkit/Options.h"

#include <algorithm>
#include <iostream>

namespace toolkit {

namespace {

bool isHelp(std::string_view word) { return word == "--help" || word == "-h"; }

// Words that start with "--" are options; any other is an operand.
bool isOption(std::string_view word) { return word.starts_with("--") || isHelp(word); }

// Names must match whole, so "--level=5" is not found as "--level". The pointer refers into the
// table and is valid only as long as that is unchanged.
const Option* find(const OptionTable& table, std::string_view name) {
    for (const Option& option : table.options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

ParseResult refused(std::string error) { return {ParseResult::Status::Refused, std::move(error)}; }

std::string quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

// `text`'s lines, the first after `first`, the others after `indent` spaces.
void appendLines(std::string& out, std::string_view first, std::size_t indent, std::string_view text) {
    out += first;
    // An empty text still ends the line after `first`.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        out += text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        out += '\n';
        if (end == std::string_view::npos) break;
        out.append(indent, ' ');
        start = end + 1;
    }
}

}  // namespace

ParseResult parseOptions(const OptionTable& table, const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Checked only where a new option or operand may start: "--help" right after an option
        // that takes a value is read as that value.
        if (isHelp(word)) return {ParseResult::Status::Help, {}};
        if (!isOption(word)) {
            if (!table.setOperand) return refused("unexpected argument " + quoted(word));
            if (std::string why = table.setOperand(word); !why.empty()) return refused(std::move(why));
            continue;
        }
        const Option* option = find(table, word);
        if (!option) return refused("unexpected argument " + quoted(word));
        std::string_view value;
        if (!option->argument.empty()) {
            if (i + 1 >= words.size()) return refused("missing " + option->argument + " after " + option->name);
            // Takes the next word whatever it looks like, even one starting with "--". For
            // "--level 7" this moves i from 0 to 1, and the loop goes on at 2.
            value = words[++i];
        }
        // The setter's reason continues the option's name, as in "--level takes a whole number 1
        // to 120". An operand's reason is used alone, so it must be complete in itself.
        if (std::string why = option->set(value); !why.empty()) return refused(option->name + " " + why);
    }
    return {};
}

ParseResult parseOptions(const OptionTable& table, int argc, char** argv) {
    // A negative argc counts as no words, since it would otherwise put the end of the range before
    // its start.
    return parseOptions(table, std::vector<std::string>(argv, argv + std::max(argc, 0)));
}

std::optional<int> readCommandLine(const OptionTable& table, const std::vector<std::string>& words,
                                   int refusedStatus) {
    const ParseResult result = parseOptions(table, words);
    switch (result.status) {
        case ParseResult::Status::Parsed:
            return std::nullopt;
        case ParseResult::Status::Help:
            std::cout << helpText(table);
            return 0;
        case ParseResult::Status::Refused:
            break;
    }
    std::cerr << table.program << ": " << result.error << "\n";
    return refusedStatus;
}

std::optional<int> readCommandLine(const OptionTable& table, int argc, char** argv, int refusedStatus) {
    return readCommandLine(table, std::vector<std::string>(argv, argv + std::max(argc, 0)), refusedStatus);
}

std::string helpText(const OptionTable& table) {
    std::string out;
    appendLines(out, "usage: " + table.program + (table.synopsis.empty() ? "" : " "), 0, table.synopsis);
    out += table.about;
    std::vector<Option> listed = table.options;
    // Added to a copy for listing only. Its empty setter is never called, because parseOptions()
    // handles help before looking up options.
    listed.insert(listed.begin(), Option{"--help", "", "this text", {}});
    std::size_t width = 0;
    for (const Option& option : listed) {
        width = std::max(width, option.name.size() + (option.argument.empty() ? 0 : option.argument.size() + 1));
    }
    // Two spaces before the name and at least two after the widest one: if "--jobs J" is widest,
    // width is 8 and help starts at column 12. The resize below therefore only pads, never cuts.
    const std::size_t column = 2 + width + 2;
    out += "options:\n";
    for (const Option& option : listed) {
        std::string head = "  " + option.name + (option.argument.empty() ? "" : " " + option.argument);
        head.resize(column, ' ');
        appendLines(out, head, column, option.help);
    }
    return out;
}

// The setter holds a reference, so `out` must still exist when the words are parsed. A repeated
// flag changes nothing more.
OptionSetter setFlag(bool& out) {
    return [&out](std::string_view) {
        out = true;
        return std::string();
    };
}

OptionSetter addText(std::vector<std::string>& out) {
    return [&out](std::string_view value) {
        out.emplace_back(value);
        return std::string();
    };
}

}  // namespace toolkit
