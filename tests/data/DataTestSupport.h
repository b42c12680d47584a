#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/Clock.h"
#include "data/DataHandle.h"
#include "data/Encryption.h"
#include "data/GameStore.h"
#include "data/ManualClock.h"
#include "data/MusicHandle.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/LogCapture.h"
#include "engine/UserDefault.h"

namespace datatest {

namespace fs = std::filesystem;

// A fresh writable folder under the build tree, removed again at the end of the test.
inline fs::path makeTempFolder() {
    static int counter = 0;
    const fs::path folder = fs::path(FRUIT_BINARY_DIR) / "tmp" / "test_data" /
                            (std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The game's real resources and a real store in a fresh folder, a hand-moved clock, and no
// DataHandle yet. restart() ends the instance the way the app does and opens the store again.
class DataFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kStartTime = 1'700'000'000;

    void SetUp() override {
        DataHandle::clean();
        MusicHandle::clean();
        engine::UserDefault::reset();
        m_folder = makeTempFolder();
        engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
        engine::FileUtils::instance().setSearchPaths({});
        engine::FileUtils::instance().setWritablePath(m_folder);
        Clock::install(&m_clock);
    }

    void TearDown() override {
        DataHandle::clean();
        MusicHandle::clean();
        engine::UserDefault::reset();
        Clock::install(nullptr);
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    DataHandle& data() { return *DataHandle::getInstance(); }
    engine::UserDefault& store() { return gameStore(); }

    void restart() {
        DataHandle::clean();
        MusicHandle::clean();
        engine::UserDefault::reset();
    }

    // What a slot holds on disk, read through a second store on the same file.
    std::string storedSlot(int code) {
        return engine::UserDefault(m_folder / engine::UserDefault::kFileName, kStoreFirstLine)
            .getString(DataHandle::slotKey(code));
    }
    std::string decodedSlot(int code) { return Encryption::Decode(storedSlot(code)); }
    std::string marker(int code) { return std::string(DataHandle::keyName(code)); }

    fs::path m_folder;
    ManualClock m_clock{kStartTime};
};

}  // namespace datatest
