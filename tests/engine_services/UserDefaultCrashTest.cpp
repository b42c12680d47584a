#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "TestSupport.h"
#include "support/SecondProcess.h"
#include "engine/UserDefault.h"

namespace {

namespace fs = std::filesystem;
using engine::UserDefault;

using services_test::kStoreFirstLine;
constexpr int kRounds = 20;
constexpr int kFillerKeys = 60;
constexpr int kMaxRunMicroseconds = 25000;

// The text written together with counter value n: varied length, separator characters.
std::string textFor(int n) {
    return "value " + std::to_string(n) + "\n=|;%" + std::string(n % 50, 'x');
}

// The forked writer: counts up from start for ever, and after both setters for a value have
// returned, reports the value through the pipe. Only SIGKILL ends it.
[[noreturn]] void writeForever(const fs::path& file, int start, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    UserDefault store(file, kStoreFirstLine);
    if (!store.has("filler" + std::to_string(kFillerKeys - 1))) {
        for (int i = 0; i < kFillerKeys; ++i) store.setInt("filler" + std::to_string(i), i);
    }
    for (int n = start;; ++n) {
        store.setInt("counter", n);
        store.setString("text", textFor(n));
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(1);
    }
}

// Kills the writer at a random moment after its first reported write (so a busy machine
// cannot turn every round into a kill before any write); returns the last value it reported,
// or fallback.
int runAndKill(const fs::path& file, int start, int fallback, std::mt19937& random) {
    int fds[2];
    if (::pipe(fds) != 0) return fallback;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        writeForever(file, start, fds[1]);
    }
    ::close(fds[1]);
    int last = fallback;
    int value = 0;
    if (::read(fds[0], &value, sizeof value) == sizeof value) last = value;
    std::uniform_int_distribution<int> delay(0, kMaxRunMicroseconds);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself";

    while (::read(fds[0], &value, sizeof value) == sizeof value) last = value;
    ::close(fds[0]);
    return last;
}

int valueInText(const std::string& text) {
    return text.rfind("value ", 0) == 0 ? std::atoi(text.c_str() + 6) : -1;
}

TEST(UserDefaultCrashTest, KilledWriterAlwaysLeavesALoadableFileWithTheReturnedValues) {
    SKIP_WITHOUT_SECOND_PROCESS();
    services_test::TempFolder folder;
    const fs::path file = folder / "store";
    std::mt19937 random(20240531);
    int stored = 0;    // the counter found on disk after the previous round
    int reported = 0;  // the last value a writer reported as returned
    int roundsWithWrites = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int before = std::max(stored, reported);
        reported = runAndKill(file, stored + 1, reported, random);
        if (reported > before) ++roundsWithWrites;

        LogCapture log;
        UserDefault store(file, kStoreFirstLine);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        ASSERT_TRUE(services_test::filesStartingWith(folder.path(), "store.damaged").empty());

        // Every value whose setters returned is on disk; at most the next one got further.
        const int counter = store.getInt("counter", 0);
        EXPECT_GE(counter, reported);
        EXPECT_GE(counter, stored);
        EXPECT_LE(counter, std::max(stored, reported) + 1);
        if (counter == 1 && !store.has("text")) {
            EXPECT_EQ(reported, 0);  // killed between the very first two setters
        } else if (counter > 0) {
            const std::string text = store.getString("text");
            const int textValue = valueInText(text);
            EXPECT_EQ(text, textFor(textValue));
            // The text is written after the counter: it may lag behind, never run ahead, and
            // holds at least the last value reported.
            EXPECT_LE(textValue, counter) << text;
            EXPECT_GE(textValue, reported) << text;
            EXPECT_EQ(store.getInt("filler59", -1), 59);
        }
        stored = counter;
    }
    // Every round wrote before its kill.
    EXPECT_EQ(roundsWithWrites, kRounds);
}

}  // namespace
