/*
 * Spreads many bot games over worker processes and prints one line of figures per level. The
 * options become a flat list of level and run pairs, BotPool plays them and gathers the outcomes
 * by level, and BotFigures turns each level's outcomes into a table row or a JSON object. Figures
 * go to standard output, while progress, timing and warnings go to standard error, so the output
 * can be piped on.
 */
#include "BotCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>
#include <variant>

#include "BotFigures.h"
#include "BotPool.h"
#include "ExitStatus.h"
#include "LabResources.h"
#include "data/DataHandle.h"
#include "driver/LevelOption.h"
#include "toolkit/Options.h"

namespace {

// Zero is the mark for "not given" in both level and jobs. The jobs value is replaced by the
// number of cores in readBotOptions, so later code sees at least what that call returns.
struct BotOptions {
    int level = 0;
    bool all = false;
    int runs = 10;
    std::uint32_t seed = 1;
    int jobs = 0;
    BotPlayer::Policy policy = BotPlayer::Policy::Greedy;
    bool json = false;
};

toolkit::OptionTable optionTable(BotOptions& o) {
    using toolkit::setNumber;
    // The setter keeps a reference to the options, which must outlive the table. An unknown name
    // returns the error text and leaves the policy as it was.
    auto policy = [&o](std::string_view name) -> std::string {
        const auto named = BotPlayer::policyNamed(std::string(name));
        if (!named) return "takes greedy, goal, random or hint";
        o.policy = *named;
        return {};
    };
    return {
        .program = "fruit-lab bot",
        .synopsis = "(--level N | --all) [--runs K] [--seed S] [--jobs J]\n"
                    "                     [--policy greedy|goal|random|hint] [--json]",
        .about = "Plays each level K times (default 10) headless through the real play scene and board,\n"
                 "with swaps only, and prints per level: win rate, moves (or seconds) left and stars when\n"
                 "won, the share of the goals reached when lost, and the best 5 % of runs' moves left.\n"
                 "The same seed gives the same figures. Reads $FRUIT_RESOURCES when set.\n",
        .options = {
            levelOption(o.level, "play level N (1 to 120)"),
            {"--all", "", "play every level", toolkit::setFlag(o.all)},
            {"--runs", "K", "games a level (default 10)", setNumber(o.runs, 1)},
            {"--seed", "S", "the first game's seed (default 1)", setNumber(o.seed)},
            {"--jobs", "J", "worker processes (default: every core)", setNumber(o.jobs, 1)},
            {"--policy", "NAME",
             "greedy: the best-scoring swap with a little noise (default, the main bot)\n"
             "goal: the swap that does most for the goals now, no value for specials\n"
             "random: any swap the board would take (the baseline)\n"
             "hint: the board's own hinted move",
             policy},
            {"--json", "", "one JSON object per level instead of the table", toolkit::setFlag(o.json)},
        },
    };
}

// The options, or the exit status when the command goes no further.
std::variant<BotOptions, int> readBotOptions(int argc, char** argv) {
    BotOptions options;
    if (const std::optional<int> status = toolkit::readCommandLine(optionTable(options), argc, argv, kUsageError))
        return *status;
    // Both sides are true for --level 5 with --all, and both are false when neither is given, so
    // equality covers the two wrong cases at once.
    if ((options.level != 0) == options.all) {
        std::cerr << "fruit-lab bot: give either --level N or --all\n";
        return kUsageError;
    }
    // The option itself accepts no number below 1, so 0 here can only mean that it was left out.
    if (options.jobs == 0) options.jobs = BotPool::everyCore();
    return options;
}

}  // namespace

int runBot(int argc, char** argv) {
    const std::variant<BotOptions, int> read = readBotOptions(argc, argv);
    if (const int* status = std::get_if<int>(&read)) return *status;
    const BotOptions* options = &std::get<BotOptions>(read);
    // Refused here, once, rather than silently in every worker (each opens its own).
    if (!useLabResources()) return kFailure;
    std::vector<BotPool::Job> jobs;
    // A single level is treated as a range of one, so the loops below serve both forms.
    const int first = options->all ? 1 : options->level;
    const int last = options->all ? DataHandle::kLevelCount : options->level;
    // Runs outermost, so that every worker gets a share of every level.
    for (int run = 0; run < options->runs; ++run)
        for (int level = first; level <= last; ++level) jobs.push_back({level, run});

    // The steady clock does not jump when the system time is changed, which keeps the intervals
    // below true.
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // Starting at -1 makes the first interval look one second longer. On a terminal the first call
    // therefore prints at once, while in a log file, with its 5 second interval, the first line
    // waits until about 4 seconds have passed.
    double shown = -1;
    const bool tty = ::isatty(STDERR_FILENO) != 0;
    auto progress = [&](int done, int total) {
        // The last call gets past the limit whatever the interval, so the final count is shown.
        if (done != total && elapsed() - shown < (tty ? 0.2 : 5.0)) return;
        shown = elapsed();
        // On a terminal the carriage return rewrites the same line, and the newline after the run
        // closes it. Elsewhere each report is a line of its own.
        std::fprintf(stderr, "%sbot: %d/%d runs, %.1f s%s", tty ? "\r" : "", done, total, shown, tty ? "" : "\n");
        std::fflush(stderr);
    };
    BotPool pool(options->policy, options->seed, options->jobs);
    // Ordered by level, so the rows come out in rising order however the workers finish.
    std::map<int, std::vector<BotPlayer::Outcome>> outcomes;
    // A false result does not stop the report: the outcomes that did arrive are printed first,
    // then the failure is named and returned as the status.
    const bool sound = pool.run(jobs, progress, outcomes);
    if (tty) std::fputs("\n", stderr);

    if (!options->json) std::cout << BotFigures::header() << "\n";
    int stuck = 0;
    long moves = 0;
    for (const auto& [level, runs] : outcomes) {
        const BotFigures figures = BotFigures::of(level, runs);
        stuck += figures.stuck;
        for (const BotPlayer::Outcome& outcome : runs) moves += outcome.movesMade;
        std::cout << (options->json ? figures.json() : figures.row()) << "\n";
    }
    const double cpu = pool.workerCpuSeconds();
    // At least one run and one level are certain here, so dividing by the number of jobs is sound,
    // but the swaps can be 0 and are tested. With 60 s of CPU, 1000 runs and 30000 swaps this
    // prints 60.0 ms per run and 60.0 ms per 30 swaps.
    std::fprintf(stderr,
                 "bot: %zu runs, %ld swaps in %.1f s on %d workers; %.1f s CPU, %.1f ms CPU per run, "
                 "%.1f ms CPU per 30 swaps\n",
                 jobs.size(), moves, elapsed(), options->jobs, cpu, cpu * 1000 / static_cast<double>(jobs.size()),
                 moves > 0 ? cpu * 1000 * 30 / static_cast<double>(moves) : 0.0);
    if (!sound) {
        std::cerr << "fruit-lab bot: a worker failed; the figures are incomplete\n";
        return kFailure;
    }
    // Stuck runs are a warning only, and the status stays 0.
    if (stuck > 0) std::cerr << "fruit-lab bot: " << stuck << " runs got stuck (no move found or no rest)\n";
    return 0;
}
