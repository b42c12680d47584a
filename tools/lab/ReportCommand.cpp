/*
 * Produces the balance report in one pass: it reads the options, validates the levels, lets three
 * bot players play them, writes levels.json and then hands the output folder to a Python script
 * for the page. One LevelReport per level carries the results, filled first with faults, rules and
 * contents and later with the figures of the three players. Validation uses a scratch folder as
 * the writable path, and the log stays silent until the games are over. Progress goes to stderr,
 * and a failed worker shows in the exit status only after the page script has run.
 */
#include "ReportCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "BotPool.h"
#include "ExitStatus.h"
#include "LabResources.h"
#include "LevelMap.h"
#include "LevelReport.h"
#include "LevelValidator.h"
#include "TemporaryFolder.h"
#include "board/LevelSource.h"
#include "data/DataHandle.h"
#include "data/GameDefine.h"
#include "data/MusicHandle.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TiledMap.h"
#include "engine/UserDefault.h"
#include "toolkit/Options.h"

namespace fs = std::filesystem;

namespace {

struct ReportOptions {
    int runs = 20;
    int baselineRuns = 0;  // 0: as many as `runs`
    std::uint32_t seed = 1;
    int jobs = 0;
    bool noBoards = false;
    fs::path compare;
    fs::path out;
};

// The operand handler keeps a reference to `o`, so the options must outlive the table.
toolkit::OptionTable optionTable(ReportOptions& o) {
    using toolkit::setNumber;
    return {
        .program = "fruit-lab report",
        .synopsis = "[--runs K] [--baseline-runs B] [--seed S] [--jobs J] [--no-boards]\n"
                    "                        [--compare OLD/levels.json] OUT/",
        .about = "Validates all 120 levels and plays each K times (default 20) with each of three players:\n"
                 "the main bot (greedy), a simpler one (goal) and random swaps (B times, default K).\n"
                 "Writes OUT/levels.json, OUT/index.html with its plots (Debian's python3-matplotlib), a\n"
                 "page per level in OUT/levels/ and, unless --no-boards, every starting board rendered\n"
                 "offscreen by the game (OUT/boards/, OUT/contact_sheet.png). --compare shows what moved\n"
                 "since an earlier report.\n"
                 "Prints its own time. Reads $FRUIT_RESOURCES when set.\n",
        .options = {
            {"--runs", "K", "games a level for each bot (default 20)", setNumber(o.runs, 1)},
            {"--baseline-runs", "B", "games a level for random swaps (default K)", setNumber(o.baselineRuns, 1)},
            {"--seed", "S", "the first game's seed (default 1)", setNumber(o.seed)},
            {"--jobs", "J", "worker processes (default: every core)", setNumber(o.jobs, 1)},
            {"--no-boards", "", "render no starting boards", toolkit::setFlag(o.noBoards)},
            {"--compare", "OLD/levels.json", "an earlier report to show what moved since", toolkit::setText(o.compare)},
        },
        .setOperand = [&o](std::string_view word) -> std::string {
            // An empty path stands for "no folder given yet", so a second operand is refused here,
            // while an empty argument leaves the path empty and is caught after the command line
            // is read.
            if (!o.out.empty()) return "unexpected argument \"" + std::string(word) + "\"";
            o.out = std::string(word);
            return {};
        },
    };
}

// The options, or the exit status when the command goes no further.
std::variant<ReportOptions, int> readReportOptions(int argc, char** argv) {
    ReportOptions options;
    if (const std::optional<int> status = toolkit::readCommandLine(optionTable(options), argc, argv, kUsageError))
        return *status;
    if (options.out.empty()) {
        std::cerr << "fruit-lab report: name the output folder\n";
        return kUsageError;
    }
    // 0 means --jobs was not given. It is settled here, once, so that the bot pool and the page
    // script get the same number.
    if (options.jobs == 0) options.jobs = BotPool::everyCore();
    return options;
}

// The MapTypes a level's map places, once each: its elements for the table.
std::vector<int> contentsOf(int level) {
    // The set drops repeats and leaves the types in ascending order. A map that cannot be read
    // gives an empty list.
    std::set<int> seen;
    engine::MapReadResult read = engine::readTiledMapFile(LevelSource::mapFileName(level));
    if (!read.map) return {};
    const LevelMap cells(*read.map);
    for (int row = 0; row < LevelMap::kRows; ++row) {
        for (int col = 0; col < LevelMap::kCols; ++col) {
            if (cells.barrier(row, col) != 0) seen.insert(cells.barrier(row, col));
            if (cells.background(row, col) >= MAP_LAYER_BG_1) seen.insert(cells.background(row, col));
        }
    }
    return {seen.begin(), seen.end()};
}

std::vector<LevelReport> validateAll() {
    std::vector<LevelReport> reports;
    const LevelValidator validator;
    for (int level = 1; level <= DataHandle::kLevelCount; ++level) {
        LevelReport report;
        report.level = level;
        // Faults of the catalogue as a whole are copied into each level's report, ahead of the
        // level's own.
        report.faults = validator.catalogueFaults();
        const LevelFaults found = validator.validate(level);
        report.faults.insert(report.faults.end(), found.begin(), found.end());
        // An entry may be absent or not a map at all; the rules and the designed win rate then
        // keep the defaults of LevelReport.
        if (const engine::Value* entry = validator.entry(level); entry && entry->type() == engine::Value::Type::Map) {
            report.rules = DataHandle::parseLevelInfo(*entry);
            if (entry->contains("designedWinRate")) report.designedWinRate = (*entry)["designedWinRate"].asInt();
        }
        report.contents = contentsOf(level);
        reports.push_back(std::move(report));
    }
    return reports;
}

// Runs the page script; its exit status, or -1 when it could not be started.
int runPageScript(const ReportOptions& options) {
    // These strings own the text that argv points into, so all words must be added before the
    // pointers are taken: a later insert could move them.
    std::vector<std::string> words = {"/usr/bin/python3", std::string(FRUIT_TOOLS_DIR) + "/lab/report_page.py",
                                      options.out.string(), "--jobs", std::to_string(options.jobs),
                                      "--seed", std::to_string(options.seed), "--source", FRUIT_TOOLS_DIR};
    if (!options.compare.empty()) words.insert(words.end(), {"--compare", options.compare.string()});
    if (!options.noBoards) words.insert(words.end(), {"--program", FRUIT_PROGRAM, "--resources", labResourceRoot()});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // Writes out the parent's buffered C output first, so that it comes before whatever the script
    // prints.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    // The child comes past execv only when the script could not be started. It then leaves with
    // _exit, which skips the exit handlers inherited from the parent, and the parent sees 127.
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A script ended by a signal has no exit status and gives -1, the same as a failed fork.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int runReport(int argc, char** argv) {
    const std::variant<ReportOptions, int> read = readReportOptions(argc, argv);
    if (const int* status = std::get_if<int>(&read)) return *status;
    // Points into `read`, which lives until the function returns.
    const ReportOptions* options = &std::get<ReportOptions>(read);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    std::error_code ec;
    fs::create_directories(options->out, ec);
    if (ec) {
        std::cerr << "fruit-lab report: cannot make " << options->out << ": " << ec.message() << "\n";
        return kFailure;
    }
    // Held for the whole function, because the validation builds opening boards and needs a
    // writable folder for that.
    TemporaryFolder scratch;
    if (!useLabResources()) return kFailure;
    engine::FileUtils::instance().setWritablePath(scratch.path());
    // Drops log lines during validation and play, so that stderr shows the progress lines; the
    // earlier sink is put back once the games are done.
    const engine::log::Sink previous = engine::log::setSink([](engine::log::Level, std::string_view) {});

    std::vector<LevelReport> reports = validateAll();
    DataHandle::clean();
    MusicHandle::clean();
    engine::UserDefault::reset();
    std::fprintf(stderr, "report: validated 120 levels in %.1f s\n", elapsed());

    double cpu = 0;
    double shown = 0;
    bool played = true;
    std::size_t runs = 0;
    // Plays every level runsEach times with one policy and returns the outcomes by level. Runs are
    // the outer loop, so each level's run 0 is queued before any run 1. With 20 runs and 120
    // levels that is 2400 jobs a player, or 7200 for all three when the baseline count is left at
    // its default.
    auto playAll = [&](BotPlayer::Policy policy, int runsEach) {
        std::vector<BotPool::Job> jobs;
        for (int run = 0; run < runsEach; ++run)
            for (int level = 1; level <= DataHandle::kLevelCount; ++level) jobs.push_back({level, run});
        runs += jobs.size();
        BotPool pool(policy, options->seed, options->jobs);
        std::map<int, std::vector<BotPlayer::Outcome>> outcomes;
        // The pool runs before `played` is looked at, so a failure is remembered and the next
        // player still gets its games.
        played = pool.run(jobs, [&](int done, int total) {
            // Progress is printed once at least 5 seconds have passed since the last line; the
            // final call, with done equal to total, gets through regardless.
            if (done != total && elapsed() - shown < 5.0) return;
            shown = elapsed();
            std::fprintf(stderr, "report: %s: %d/%d bot runs, %.1f s\n", BotPlayer::nameOf(policy), done, total, shown);
        }, outcomes) && played;
        cpu = pool.workerCpuSeconds();  // every worker the report waited for so far
        return outcomes;
    };
    auto main = playAll(BotPlayer::Policy::Greedy, options->runs);
    auto second = playAll(BotPlayer::Policy::Goal, options->runs);
    auto baseline = playAll(BotPlayer::Policy::Random, options->baselineRuns > 0 ? options->baselineRuns : options->runs);
    engine::log::setSink(previous);
    for (LevelReport& report : reports) {
        report.figures = BotFigures::of(report.level, main[report.level]);
        report.second = BotFigures::of(report.level, second[report.level]);
        report.baseline = BotFigures::of(report.level, baseline[report.level]);
    }
    // The unnamed stream is closed at the end of this statement, so the file is written out before
    // the page script starts.
    std::ofstream(options->out / "levels.json") << LevelReport::json(reports) << "\n";
    std::fprintf(stderr, "report: three players played %zu runs in %.1f s (%.1f s CPU)\n", runs, elapsed(), cpu);

    const int page = runPageScript(*options);
    std::fprintf(stderr, "report: done in %.1f s\n", elapsed());
    // A failed worker does not stop the report: levels.json has been written and the script has
    // run by now. When both failed, the message names the worker.
    if (!played || page != 0) {
        std::cerr << "fruit-lab report: " << (!played ? "a bot worker failed" : "the page script failed") << "\n";
        return kFailure;
    }
    return 0;
}
