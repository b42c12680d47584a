/*
 * Prints or changes a player store from the command line; one call does one or the other. With
 * --set, the texts are first checked and turned into Assignments, then written through a
 * UserDefault opened on the store file. Without it, the file goes through readForInspection and is
 * printed as text or JSON. A key's name settles the type its value must have, and for a name not
 * listed here the value's own form decides. Mistakes in the options return kUsageError, later
 * failures kFailed.
 */
#include "StoreCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ExitStatus.h"
#include "data/DataHandle.h"
#include "driver/StoreJson.h"
#include "data/Encryption.h"
#include "data/GameStore.h"
#include "engine/UserDefault.h"
#include "toolkit/Options.h"

namespace fs = std::filesystem;

namespace {

struct StoreOptions {
    fs::path folder;
    bool json = false;
    std::vector<std::string> assignments;
};

toolkit::OptionTable optionTable(StoreOptions& o) {
    return {
        .program = "fruit-lab store",
        .synopsis = "--data DIR [--json]\n"
                    "       fruit-lab store --data DIR --set KEY=VALUE [--set KEY=VALUE ...]",
        .about = "Prints the player store in DIR: every plain key, and every encoded slot raw and decoded\n"
                 "with its marker checked. --set changes a plain key (true/false for flags, a whole number\n"
                 "for counters); encoded slots cannot be set. Printing changes nothing in DIR: a damaged\n"
                 "store is reported with the reason (exit status 1) and left as it is.\n",
        .options = {
            {"--data", "DIR", "the player data folder (required)", toolkit::setText(o.folder)},
            {"--json", "", "print the store as one JSON object", toolkit::setFlag(o.json)},
            {"--set", "KEY=VALUE", "change a plain key; give it again for more", toolkit::addText(o.assignments)},
        },
    };
}

constexpr int kFailed = 1;

// The options, or the exit status when the command goes no further.
std::variant<StoreOptions, int> readStoreOptions(int argc, char** argv) {
    StoreOptions options;
    if (const std::optional<int> status = toolkit::readCommandLine(optionTable(options), argc, argv, kUsageError))
        return *status;
    if (options.folder.empty()) {
        std::cerr << "fruit-lab store: --data DIR is required\n";
        return kUsageError;
    }
    // --set never reaches the printing code, so --json would have no effect beside it.
    if (options.json && !options.assignments.empty()) {
        std::cerr << "fruit-lab store: --json and --set do not go together\n";
        return kUsageError;
    }
    return options;
}

// Takes the text only when the number fills it and fits an int: "12" and "-5" pass, while "12x",
// "+5", an empty text and 99999999999 give no value.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Unknown marks a key whose name says nothing about its type; after the check it means that the
// value is stored as text.
enum class KeyKind { Flag, Number, Unknown };

// Needs the number as well as the prefix: "unlock12" matches "unlock", but "unlock" alone or
// "unlockAll" does not.
bool hasNumberAfter(std::string_view key, std::string_view prefix) {
    return key.starts_with(prefix) && wholeNumber(key.substr(prefix.size())).has_value();
}

// The type the game reads a plain key with.
KeyKind kindOf(std::string_view key) {
    for (const std::string_view flag : {"isHaveSaveFileXml", "LastLevelWin", "SoundOn", "BgmOn"}) {
        if (key == flag) return KeyKind::Flag;
    }
    if (hasNumberAfter(key, "unlock") || hasNumberAfter(key, "NewComerHelp")) return KeyKind::Flag;
    if (key == "MaxLevelId" || key == "FailedCount") return KeyKind::Number;
    if (hasNumberAfter(key, "result") || hasNumberAfter(key, "best")) return KeyKind::Number;
    return KeyKind::Unknown;
}

// One checked change. When the kind is Number, the value is known to read as an int, and apply
// relies on that.
struct Assignment {
    std::string key;
    KeyKind kind = KeyKind::Unknown;
    std::string value;
};

// Checks one KEY=VALUE against the type the game reads the key with.
std::optional<Assignment> checkAssignment(std::string_view text, std::string& error) {
    // Splits at the first equals sign, so "a=b=c" sets a to "b=c". The key must not be empty, but
    // the value may be.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        error = "\"" + std::string(text) + "\" is not KEY=VALUE";
        return std::nullopt;
    }
    Assignment assignment{std::string(text.substr(0, equals)), KeyKind::Unknown,
                          std::string(text.substr(equals + 1))};
    const std::string& key = assignment.key;
    const std::string& value = assignment.value;
    // Stands before the type tests, so an encoded slot is refused whatever value it is given.
    if (storeSlotOf(key)) {
        error = key + " is an encoded slot; --set changes plain keys only";
        return std::nullopt;
    }
    const bool isFlagText = value == "true" || value == "false";
    const bool isNumber = wholeNumber(value).has_value();
    assignment.kind = kindOf(key);
    // For an unlisted key the value picks the type: true makes a flag, 12 a number, and 1.5 stays
    // Unknown and is kept as text. The two tests below can therefore only refuse keys that kindOf
    // knows.
    if (assignment.kind == KeyKind::Unknown) {
        assignment.kind = isFlagText ? KeyKind::Flag : (isNumber ? KeyKind::Number : KeyKind::Unknown);
    }
    if (assignment.kind == KeyKind::Flag && !isFlagText) {
        error = key + " is a flag: give true or false";
        return std::nullopt;
    }
    if (assignment.kind == KeyKind::Number && !isNumber) {
        error = key + " is a whole number: \"" + value + "\" is not";
        return std::nullopt;
    }
    return assignment;
}

void apply(engine::UserDefault& store, const Assignment& assignment) {
    switch (assignment.kind) {
        case KeyKind::Flag:
            store.setBool(assignment.key, assignment.value == "true");
            break;
        case KeyKind::Number:
            // Reading the number without a test is valid only because checkAssignment gives the
            // kind Number to nothing but whole numbers.
            store.setInt(assignment.key, *wholeNumber(assignment.value));
            break;
        case KeyKind::Unknown:
            store.setString(assignment.key, assignment.value);
            break;
    }
    // Shows the value as read back from the store, not the text that was typed.
    std::cout << "set " << assignment.key << " = " << store.getString(assignment.key) << "\n";
}

}  // namespace

int runStore(int argc, char** argv) {
    const std::variant<StoreOptions, int> read = readStoreOptions(argc, argv);
    if (const int* status = std::get_if<int>(&read)) return *status;
    const StoreOptions* options = &std::get<StoreOptions>(read);
    // With an error code the file system calls do not throw, so a path that cannot be looked up
    // ends in the message below.
    std::error_code ec;
    if (!fs::is_directory(options->folder, ec)) {
        std::cerr << "fruit-lab store: " << options->folder.string() << " is not a folder\n";
        return kFailed;
    }
    const fs::path file = options->folder / engine::UserDefault::kFileName;
    // Only printing needs a store that exists already; with --set a missing file is no error here.
    if (options->assignments.empty() && !fs::exists(file, ec)) {
        std::cerr << "fruit-lab store: no store in " << options->folder.string() << " (expected "
                  << file.string() << ")\n";
        return kFailed;
    }

    if (!options->assignments.empty()) {
        // All are checked before any is written, so a bad one changes nothing.
        std::vector<Assignment> assignments;
        for (const auto& text : options->assignments) {
            std::string error;
            const auto assignment = checkAssignment(text, error);
            if (!assignment) {
                std::cerr << "fruit-lab store: " << error << "\n";
                return kFailed;
            }
            assignments.push_back(*assignment);
        }
        engine::UserDefault store(file, kStoreFirstLine);
        // Changes go in the order given, so when a key is named twice the later value stands:
        // result1=2 and then result1=3 leaves 3.
        for (const auto& assignment : assignments) apply(store, assignment);
        return 0;
    }

    // Inspection leaves the folder as it is: a damaged store is reported, not kept aside.
    std::string damage;
    // An empty result means that the file could not be taken as a store, and `damage` then holds
    // the reason for the message.
    const std::optional<engine::UserDefault> store = engine::UserDefault::readForInspection(file, kStoreFirstLine, damage);
    if (!store) {
        std::cerr << "fruit-lab store: " << file.string() << " is damaged (" << damage << "); left as it is\n";
        return kFailed;
    }
    if (options->json) {
        std::cout << storeJson(*store) << "\n";
    } else {
        printStoreText(*store, std::cout);
    }
    return 0;
}
