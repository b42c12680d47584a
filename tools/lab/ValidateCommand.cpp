#include "ValidateCommand.h"

#include <iostream>
#include <string_view>

#include "ExitStatus.h"
#include "LabResources.h"
#include "LevelValidator.h"
#include "ReadNumber.h"
#include "TemporaryFolder.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

constexpr const char* kUsage =
    "usage: fruit-lab validate [--level N]\n"
    "Checks every level (or level N): its catalogue entry, its map, its goals against the map,\n"
    "its lessons and its opening board. Prints one line per fault naming the level and the\n"
    "cell or key; exit status 1 when there is any. Reads $FRUIT_RESOURCES when set.\n";

// The game's own warnings while boards are built would drown the faults; errors stay.
engine::log::Sink quietLog() {
    return engine::log::setSink([](engine::log::Level level, std::string_view line) {
        if (level == engine::log::Level::Error) std::cerr << line << "\n";
    });
}

}  // namespace

int runValidate(int argc, char** argv) {
    int only = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--level" && i + 1 < argc) {
            if (!readNumber(argv[++i], only) || !DataHandle::isLevelNumber(only)) {
                std::cerr << "fruit-lab validate: --level takes a level number 1 to 120\n";
                return kUsageError;
            }
        } else if (word == "--help" || word == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "fruit-lab validate: unexpected argument \"" << word << "\"\n" << kUsage;
            return kUsageError;
        }
    }
    TemporaryFolder scratch;
    if (scratch.path().empty()) {
        std::cerr << "fruit-lab validate: cannot make a temporary folder for the player data\n";
        return kFailure;
    }
    if (!useLabResources()) return kFailure;
    engine::FileUtils::instance().setWritablePath(scratch.path());
    const engine::log::Sink previous = quietLog();

    int faults = 0;
    {
        const LevelValidator validator;
        for (const LevelFault& fault : validator.catalogueFaults()) {
            std::cout << fault.line() << "\n";
            ++faults;
        }
        const int first = only != 0 ? only : 1;
        const int last = only != 0 ? only : DataHandle::kLevelCount;
        for (int level = first; level <= last && validator.catalogueFaults().empty(); ++level) {
            for (const LevelFault& fault : validator.validate(level)) {
                std::cout << fault.line() << "\n";
                ++faults;
            }
        }
        std::cerr << "fruit-lab validate: " << (last - first + 1) << " level" << (last == first ? "" : "s")
                  << " checked, " << faults << " fault" << (faults == 1 ? "" : "s") << "\n";
    }
    engine::log::setSink(previous);
    DataHandle::clean();
    MusicHandle::clean();
    engine::UserDefault::reset();
    return faults == 0 ? 0 : kFailure;
}
