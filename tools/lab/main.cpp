// fruit-lab: the designers' and QA's tool. Each subcommand lives in its own file pair and
// joins here with one row of kSubcommands.
#include <cstdio>
#include <string_view>

#include "BoardCommand.h"
#include "BotCommand.h"
#include "ExitStatus.h"
#include "InspectCommand.h"
#include "ReportCommand.h"
#include "StoreCommand.h"
#include "ValidateCommand.h"

namespace {

// One row of the table: the name is matched exactly against the first word, and the summary is
// shown only in the usage text.
struct Subcommand {
    std::string_view name;
    int (*run)(int argc, char** argv);  // gets the words after the subcommand's name
    std::string_view summary;
};

// The order here is the order of the printed list.
constexpr Subcommand kSubcommands[] = {
    {"inspect", runInspect, "print a map, property list, font, interface, layout or armature file as JSON"},
    {"board", runBoard, "play a level headless with given moves and print the board"},
    {"bot", runBot, "play levels headless many times and print win rates, moves left, stars"},
    {"report", runReport, "validate and play all levels; write levels.json, a page with plots, a contact sheet"},
    {"store", runStore, "print the player store of a data folder, or set a plain key"},
    {"validate", runValidate, "check levels before a player meets them: catalogue, map, goals, opening"},
};

void printUsage(std::FILE* out) {
    std::fputs("usage: fruit-lab SUBCOMMAND [ARGS...]\n\nsubcommands:\n", out);
    for (const Subcommand& command : kSubcommands) {
        // A string_view need not end in a null, so the lengths are passed as int for %.*s. The
        // width of 10 pads "bot" with seven spaces to line up the summaries.
        std::fprintf(out, "  %-10.*s %.*s\n", static_cast<int>(command.name.size()),
                     command.name.data(), static_cast<int>(command.summary.size()),
                     command.summary.data());
    }
    std::fputs("\n'fruit-lab SUBCOMMAND --help' describes one subcommand.\n", out);
}

}  // namespace

// Help that was asked for goes to standard output with status 0; a missing or unknown subcommand
// prints the same text to standard error with the usage error status.
int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(stderr);
        return kUsageError;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(stdout);
        return 0;
    }
    for (const Subcommand& command : kSubcommands) {
        // Skips the program and subcommand names: "fruit-lab bot --help" has argc 3, so runBot
        // gets one word. The argc test above keeps the count from going negative.
        if (command.name == name) return command.run(argc - 2, argv + 2);
    }
    std::fprintf(stderr, "fruit-lab: unknown subcommand '%s'\n\n", argv[1]);
    printUsage(stderr);
    return kUsageError;
}
