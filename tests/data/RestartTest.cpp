#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "DataTestSupport.h"
#include "support/SecondProcess.h"

namespace {

namespace fs = std::filesystem;

// Runs body in a separate process that starts with no game state loaded, as a new start of
// the program does, and returns its exit status (body's result, or -1 if it crashed).
int inNewProcess(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Stays 1 if body throws, so the bodies return 0 or numbers from 2 up to keep their own
        // results apart.
        int status = 1;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Restart : public datatest::DataFixture {};

TEST_F(Restart, SecondProcessReadsWhatTheFirstWrote) {
    SKIP_WITHOUT_SECOND_PROCESS();
    restart();  // nothing loaded in this process before the children run
    const int first = inNewProcess([] {
        DataHandle* handle = DataHandle::getInstance();
        if (handle->getStoreInfo(ENERGY_NUM) != 5 || handle->getStoreInfo(GEMS_NUM) != 800) return 2;
        handle->spendPlayEnergy();
        handle->unlock(2);
        handle->setLevelResult(1, 3);
        handle->setLevelInd(5);
        handle->unlockToolToUse();
        MusicHandle::switchSoundOn();
        DataHandle::clean();
        return 0;
    });
    ASSERT_EQ(first, 0);

    // Killed right after its changes returned: no clean end this time.
    const int second = inNewProcess([] {
        DataHandle* handle = DataHandle::getInstance();
        if (handle->getStoreInfo(ENERGY_NUM) != 4) return 2;
        if (handle->getStoreInfo(GEMS_NUM) != 800) return 3;  // no second first run
        handle->spendGems(300);
        ::kill(::getpid(), SIGKILL);
        return 4;
    });
    ASSERT_EQ(second, -1);

    DataHandle& handle = data();
    EXPECT_EQ(handle.getStoreInfo(ENERGY_NUM), 4);
    EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), 500);
    EXPECT_TRUE(handle.isLevelUnlock(2));
    EXPECT_EQ(handle.getMaxLevelId(), 2);
    EXPECT_EQ(handle.getLevelData(1).result, 3);
    EXPECT_TRUE(handle.isToolUnlock(TOOL_HIT));
    EXPECT_EQ(handle.getToolCount(TOOL_HIT), 3);
    EXPECT_FALSE(MusicHandle::getInstance()->getSoundOn());
    EXPECT_TRUE(MusicHandle::getInstance()->getBgmOn());
}

TEST_F(Restart, KillingTheProcessMidWayKeepsEveryChangeThatReturned) {
    SKIP_WITHOUT_SECOND_PROCESS();
    restart();
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        DataHandle* handle = DataHandle::getInstance();
        for (;;) {
            handle->addGemsNum(1);
            handle->spendTool(TOOL_HIT, 1);  // refused: writes nothing
            const std::int64_t gems = handle->getStoreInfo(GEMS_NUM);
            if (::write(pipeEnds[1], &gems, sizeof gems) != sizeof gems) ::_exit(1);
        }
    }
    ::close(pipeEnds[1]);
    std::int64_t lastReported = 0;
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(::read(pipeEnds[0], &lastReported, sizeof lastReported), (ssize_t)sizeof lastReported);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(pipeEnds[0]);

    LogCapture log;
    const std::int64_t gems = data().getStoreInfo(GEMS_NUM);
    EXPECT_GE(gems, lastReported);
    EXPECT_GE(lastReported, 840);
    EXPECT_EQ(data().getStoreInfo(ENERGY_NUM), 5);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
    }
}

}  // namespace

namespace {

// Players' store files: one written before this build reads as it is, and the game writes the
// same format back, byte for byte.
TEST_F(Restart, StoreFilesKeepTheirFormat) {
    restart();
    const fs::path file = m_folder / engine::UserDefault::kFileName;
    std::ofstream(file, std::ios::binary) << "fruit-store 1\nFailedCount=4\nend\n";
    EXPECT_EQ(store().getInt("FailedCount"), 4);
    store().setInt("FailedCount", 5);
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "fruit-store 1\nFailedCount=5\nend\n");
}

}  // namespace
