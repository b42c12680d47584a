/*
 * Reads the options, runs the level validator over one level or all of them and prints the faults
 * on standard output. Levels that come through without a fault are collected, and with --play only
 * those go on to the bot. Player data is directed to a temporary folder, which has to be made
 * before the shared state is pointed at it. One running fault count decides both the summary line
 * and the exit status.
 */
#include "ValidateCommand.h"

#include <iostream>
#include <limits>
#include <optional>
#include <string_view>

#include "BotPool.h"
#include "ExitStatus.h"
#include "LabResources.h"
#include "LevelValidator.h"
#include "PlayCheck.h"
#include "TemporaryFolder.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "driver/LevelOption.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "toolkit/Options.h"

namespace {

struct ValidateOptions {
    int level = 0;  // 0: every level
    bool play = false;
    int jobs = 0;   // 0: every core
};

// The setters keep references into `o`, so it must outlive the table and be read only after
// parsing.
toolkit::OptionTable optionTable(ValidateOptions& o) {
    using toolkit::setNumber;
    return {
        .program = "fruit-lab validate",
        .synopsis = "[--level N] [--play [--jobs J]]",
        .about = "Checks every level (or level N): its catalogue entry, its map, its goals against the map\n"
                 "and the limit, its lessons and its opening board. Prints one line per fault naming the\n"
                 "level and the cell or key; exit status 1 when there is any. Reads $FRUIT_RESOURCES when set.\n",
        .options = {
            levelOption(o.level, "check level N only (1 to 120)"),
            {"--play", "",
             "also play each sound level with the bot until it wins, up to 50 runs: a level\n"
             "no run wins is a fault",
             toolkit::setFlag(o.play)},
            {"--jobs", "J", "worker processes for --play (default: every core)",
             setNumber(o.jobs, 1, std::numeric_limits<int>::max(), "a number of workers")},
        },
    };
}

// The game's own warnings while boards are built would drown the faults; errors stay.
engine::log::Sink quietLog() {
    return engine::log::setSink([](engine::log::Level level, std::string_view line) {
        if (level == engine::log::Level::Error) std::cerr << line << "\n";
    });
}

}  // namespace

int runValidate(int argc, char** argv) {
    ValidateOptions options;
    if (const std::optional<int> status = toolkit::readCommandLine(optionTable(options), argc, argv, kUsageError))
        return *status;
    const int only = options.level;
    const bool play = options.play;
    // The option accepts 1 or more, so 0 can only mean that --jobs was not given.
    const int jobs = options.jobs != 0 ? options.jobs : BotPool::everyCore();
    // Lives until the function returns, so the folder is still there during the play check.
    TemporaryFolder scratch;
    if (scratch.path().empty()) {
        std::cerr << "fruit-lab validate: cannot make a temporary folder for the player data\n";
        return kFailure;
    }
    if (!useLabResources()) return kFailure;
    engine::FileUtils::instance().setWritablePath(scratch.path());
    // The failure returns above come before the sink is swapped, so only the normal exit has to
    // restore it.
    const engine::log::Sink previous = quietLog();

    int faults = 0;
    // Printing and counting happen together: each list of faults must pass through here exactly
    // once, or the summary and exit status go wrong.
    auto print = [&](const LevelFaults& found) {
        for (const LevelFault& fault : found) std::cout << fault.line() << "\n";
        faults += static_cast<int>(found.size());
    };
    const int first = only != 0 ? only : 1;
    const int last = only != 0 ? only : DataHandle::kLevelCount;
    std::vector<int> sound;  // the levels the bot may play
    {
        const LevelValidator validator;
        print(validator.catalogueFaults());
        // A catalogue fault ends the loop before its first level, which also leaves `sound` empty
        // for the play check.
        for (int level = first; level <= last && validator.catalogueFaults().empty(); ++level) {
            const LevelFaults found = validator.validate(level);
            print(found);
            if (found.empty()) sound.push_back(level);
        }
    }
    DataHandle::clean();
    MusicHandle::clean();
    engine::UserDefault::reset();
    bool played = true;
    if (play) {
        LevelFaults unwon;
        played = PlayCheck(jobs).run(sound, unwon);
        print(unwon);
        if (!played) std::cerr << "fruit-lab validate: a bot worker failed; the play check is incomplete\n";
    }
    std::cerr << "fruit-lab validate: " << (last - first + 1) << " level" << (last == first ? "" : "s")
              << " checked" << (play ? " and played" : "") << ", " << faults << " fault" << (faults == 1 ? "" : "s")
              << "\n";
    engine::log::setSink(previous);
    // A failed worker fails the run even with zero faults, because some levels may not have been
    // played.
    return faults == 0 && played ? 0 : kFailure;
}
