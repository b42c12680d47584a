// Any bytes as the user store's file: loading never crashes, and what loaded survives a save
// and a reload unchanged (a damaged file is kept aside and the store reads as empty).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

namespace fs = std::filesystem;

// The game's first line: the corpus holds the game's real store files.
constexpr std::string_view kFirstLine = "fruit-store 1";

// One folder per fuzzing process, emptied for every input (damaged files moved aside pile up).
const fs::path& folder() {
    static const fs::path path = fs::temp_directory_path() / ("fuzz_store-" + std::to_string(::getpid()));
    return path;
}

std::map<std::string, std::string> contents(const engine::UserDefault& store) {
    std::map<std::string, std::string> values;
    for (const std::string& key : store.keys()) values[key] = store.getString(key);
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder());
    const fs::path file = folder() / engine::UserDefault::kFileName;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::map<std::string, std::string> loaded;
    {
        engine::UserDefault store(file, kFirstLine);
        loaded = contents(store);
        // Every setter saves the whole store: a key set and removed again leaves the values
        // as they loaded, written by the store itself.
        const std::string probe = "fuzz probe";
        const bool hadProbe = store.has(probe);
        const std::string kept = store.getString(probe);
        store.setString(probe, "x");
        if (hadProbe) {
            store.setString(probe, kept);
        } else {
            store.remove(probe);
        }
        if (contents(store) != loaded) __builtin_trap();
    }
    const engine::UserDefault reloaded(file, kFirstLine);
    if (contents(reloaded) != loaded) __builtin_trap();
    return 0;
}
