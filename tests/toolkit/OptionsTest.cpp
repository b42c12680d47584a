/*
 * Tests the command-line parser with one small demo program. table() builds an option table whose
 * setters write into a Settings, so a test hands that table and some words to the parser and then
 * looks at both the result and the Settings. Further tests check the layout of the help text, and
 * the output and exit status that readCommandLine gives for a refusal, for help and for a good
 * line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/Options.h"

namespace {

using toolkit::ParseResult;
using Status = ParseResult::Status;

// What a small program can be told: the kinds of option the programs' tables hold.
struct Settings {
    int level = 0;
    // Optional, so that a seed that was not given differs from a seed of 0.
    std::optional<std::uint32_t> seed;
    std::string map;
    bool json = false;
    std::vector<std::string> sets;
    // Empty means no operand has been read yet; the operand's setter in table() relies on this.
    std::string out;
};

// The setters and the lambda write to s through references, so s must outlive the table and each
// parse made with it.
toolkit::OptionTable table(Settings& s) {
    return {
        .program = "demo",
        .synopsis = "--level N [--json] OUT",
        .about = "A table to test the parser with.\n",
        .options = {
            {"--level", "N", "the level (1 to 120)", toolkit::setNumber(s.level, 1, 120, "a level number 1 to 120")},
            {"--seed", "S", "a seed", toolkit::setNumber(s.seed)},
            {"--map", "FILE.tmx", "a map\nof one's own", toolkit::setText(s.map)},
            {"--json", "", "print JSON", toolkit::setFlag(s.json)},
            {"--set", "KEY=VALUE", "repeatable", toolkit::addText(s.sets)},
        },
        .setOperand = [&s](std::string_view word) -> std::string {
            // A returned text refuses the word and an empty one accepts it. For the words a and b,
            // the first call stores a, the second finds out filled, and its text becomes the parse
            // error.
            if (!s.out.empty()) return "one OUT only";
            s.out = word;
            return {};
        },
    };
}

struct ParseRow {
    const char* what;
    std::vector<std::string> words;
    Status status;
    std::string error;  // when refused
};

// Words are read from left to right and the first refusal or help ends the reading, so the order
// of --help and --frobnicate decides the status. An option with a value takes the next word
// whatever it looks like: in "--map --json" the map is named "--json" and the flag stays off. The
// text after "takes" is the one given to setNumber, or the range of the type when none is given,
// as for --seed.
TEST(OptionsTest, ReadsTheWordsByTheTable) {
    const ParseRow rows[] = {
        {"nothing", {}, Status::Parsed, ""},
        {"known options", {"--level", "7", "--json", "--map", "m.tmx"}, Status::Parsed, ""},
        {"a value that looks like an option", {"--map", "--json"}, Status::Parsed, ""},
        {"an unknown option", {"--level", "7", "--frobnicate"}, Status::Refused, "unexpected argument \"--frobnicate\""},
        {"a missing value", {"--json", "--level"}, Status::Refused, "missing N after --level"},
        {"a value out of range", {"--level", "121"}, Status::Refused, "--level takes a level number 1 to 120"},
        {"a value with a tail", {"--level", "7x"}, Status::Refused, "--level takes a level number 1 to 120"},
        {"a negative unsigned", {"--seed", "-1"}, Status::Refused, "--seed takes a whole number 0 to 4294967295"},
        {"the operand's own refusal", {"a", "b"}, Status::Refused, "one OUT only"},
        {"help", {"--help"}, Status::Help, ""},
        {"short help", {"-h"}, Status::Help, ""},
        {"help stops the reading", {"--json", "-h", "--frobnicate"}, Status::Help, ""},
        {"an error before help wins", {"--frobnicate", "--help"}, Status::Refused,
         "unexpected argument \"--frobnicate\""},
    };
    for (const ParseRow& row : rows) {
        // A new Settings for each row, since an OUT left by one row would make the next row's
        // first operand a refusal.
        Settings settings;
        const ParseResult result = toolkit::parseOptions(table(settings), row.words);
        EXPECT_EQ(result.status, row.status) << row.what;
        EXPECT_EQ(result.error, row.error) << row.what;
    }
}

TEST(OptionsTest, SetsWhatEachOptionNames) {
    Settings s;
    // The operand stands between options here, which shows that it need not come last. The seed is
    // the largest 32-bit value, so the upper bound itself is accepted.
    const ParseResult result = toolkit::parseOptions(
        table(s), {"--level", "7", "--seed", "4294967295", "OUT/", "--json", "--map", "m.tmx", "--set", "a=1"});
    ASSERT_TRUE(result.parsed()) << result.error;
    EXPECT_EQ(s.level, 7);
    EXPECT_EQ(s.seed, 4294967295u);
    EXPECT_EQ(s.out, "OUT/");
    EXPECT_TRUE(s.json);
    EXPECT_EQ(s.map, "m.tmx");
    EXPECT_EQ(s.sets, std::vector<std::string>{"a=1"});
}

TEST(OptionsTest, ARepeatedOptionTakesEachValueInOrder) {
    Settings s;
    ASSERT_TRUE(toolkit::parseOptions(table(s), {"--set", "a=1", "--level", "3", "--set", "b=2", "--level", "9"}).parsed());
    EXPECT_EQ(s.sets, (std::vector<std::string>{"a=1", "b=2"}));  // a repeatable option adds
    EXPECT_EQ(s.level, 9);                                         // a value option keeps the last
}

TEST(OptionsTest, AWordWithoutAnOperandIsRefused) {
    Settings s;
    toolkit::OptionTable noOperand = table(s);
    // With no operand setter a plain word is refused in the same words as an unknown option.
    noOperand.setOperand = nullptr;
    const ParseResult result = toolkit::parseOptions(noOperand, {"OUT/"});
    EXPECT_EQ(result.status, Status::Refused);
    EXPECT_EQ(result.error, "unexpected argument \"OUT/\"");
}

TEST(OptionsTest, HelpListsEveryOptionUnderTheUsage) {
    Settings s;
    const toolkit::OptionTable demo = table(s);
    const std::string help = toolkit::helpText(demo);
    EXPECT_TRUE(help.starts_with("usage: demo --level N [--json] OUT\nA table to test the parser with.\noptions:\n"))
        << help;
    std::vector<std::string> lines;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Gives the index of the line for an option, or lines.size() when there is none, so callers
    // must check the result before indexing. The space after the head stops a name from matching a
    // longer one that begins the same way.
    auto lineOf = [&](const std::string& head) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].starts_with("  " + head + " ")) return i;
        return lines.size();
    };
    ASSERT_LT(lineOf("--help"), lines.size()) << help;
    // --help is not in the demo table, yet it is listed, and ahead of the table's own options. The
    // loop starts from its line and wants each option further down than the one before.
    std::size_t previous = lineOf("--help");
    for (const toolkit::Option& option : demo.options) {
        const std::string head = option.argument.empty() ? option.name : option.name + " " + option.argument;
        const std::size_t at = lineOf(head);
        ASSERT_LT(at, lines.size()) << head << " missing from\n" << help;
        EXPECT_GT(at, previous) << head << " out of the table's order";
        // Only the first line of a help text is looked for: "a map\nof one's own" is cut to "a
        // map". With no line break find gives npos, and substr then takes the whole text.
        EXPECT_NE(lines[at].find(option.help.substr(0, option.help.find('\n'))), std::string::npos) << lines[at];
        previous = at;
    }
    // A help text's further lines stand under its first, in the same column.
    const std::size_t map = lineOf("--map FILE.tmx");
    const std::size_t column = lines[map].find("a map");
    EXPECT_EQ(lines[map + 1], std::string(column, ' ') + "of one's own");
}

TEST(OptionsTest, ACommandLineSaysWhyInOneLineAndGivesTheStatus) {
    Settings s;
    std::ostringstream out;
    std::ostringstream err;
    // The streams write into local buffers from here on. They are put back before the first check,
    // so that failure messages reach the real output and neither stream keeps a pointer to a
    // buffer that is gone.
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    // The last argument is the status to give for a refused line. Help gives 0, and an empty
    // optional means the line was good and the program may go on.
    const std::optional<int> refused = toolkit::readCommandLine(table(s), {"--level"}, 2);
    const std::optional<int> help = toolkit::readCommandLine(table(s), {"--help"}, 2);
    const std::optional<int> parsed = toolkit::readCommandLine(table(s), {"--level", "5"}, 2);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(err.str(), "demo: missing N after --level\n");
    EXPECT_EQ(help, 0);
    // An exact match, so it also proves that neither the refused nor the good line printed
    // anything to cout.
    EXPECT_EQ(out.str(), toolkit::helpText(table(s)));
    EXPECT_EQ(parsed, std::nullopt);
    EXPECT_EQ(s.level, 5);
}

}  // namespace
