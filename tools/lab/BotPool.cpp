/*
 * Deals the job list out by stride to forked children, each of which writes one text line per
 * finished game to a pipe of its own, and merges those lines in the parent. run() forks, polls the
 * pipes until each has reached its end, then reaps the children; work() is the child's side and
 * leaves only through _exit(). playJob() plays one game for the children and for runInline()
 * alike. Both ways collect into a map by level and run before gather() flattens it, so the order
 * in which games finish does not show. Player data, writable path and log sink are shared by the
 * whole process, hence the resets around games.
 */
#include "BotPool.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "ExitStatus.h"
#include "LabResources.h"
#include "TemporaryFolder.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "driver/BoardDriver.h"
#include "engine/FileUtils.h"
#include "engine/InlineAsync.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

// The parent's record of one child. fd is the pipe's read end, and -1 once closed, which keeps it
// off the poll list; pending holds the start of a line whose newline has not been read yet.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// User and system seconds of this process (RUSAGE_SELF) or of its ended children.
double processCpuSeconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void forgetPlayerData() {
    DataHandle::clean();
    MusicHandle::clean();
    engine::UserDefault::reset();
}

void silent(engine::log::Level, std::string_view) {}  // the game's lines would drown the table

// Both maps iterate in ascending key order, which puts each level's outcomes in run order. They
// are appended: what the caller's map already holds stays.
void gather(const std::map<int, std::map<int, BotPlayer::Outcome>>& byRun,
            std::map<int, std::vector<BotPlayer::Outcome>>& outcomes) {
    for (const auto& [level, runs] : byRun)
        for (const auto& [run, outcome] : runs) outcomes[level].push_back(outcome);
}

// Reads the fields in the order work() prints them, so the two must change together. "12 3 1 5 2
// 1.0000 20 0 0 0 0 0" is level 12, run 3, won with 5 left, 2 stars, 20 moves made. After a bad
// field the later reads do nothing, so one test at the end covers the line.
bool parseLine(const std::string& line, BotPool::Result& result) {
    std::istringstream in(line);
    int won = 0;
    int stuck = 0;
    BotPlayer::Outcome& o = result.outcome;
    in >> result.job.level >> result.job.run >> won >> o.movesLeft >> o.stars >> o.progress >> o.movesMade >> stuck;
    for (int& units : o.shortBy) in >> units;
    o.won = won != 0;
    o.stuck = stuck != 0;
    return !in.fail();
}

}  // namespace

int BotPool::everyCore() {
    // sysconf() returns -1 when it cannot tell; the maximum turns that into one worker.
    return static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
}

std::uint32_t BotPool::runSeed(std::uint32_t seed, const Job& job) {
    // Unsigned arithmetic wraps, so a large seed is no error. With seed 0, level 2 and run 3 give
    // 15838 + 3 = 15841; levels cannot share a value by run numbers below 7919.
    return seed * 2654435761u + static_cast<std::uint32_t>(job.level) * 7919u + static_cast<std::uint32_t>(job.run);
}

bool BotPool::prepareForRuns() {
    // Nothing of the caller's player data may follow into the first run.
    forgetPlayerData();
    return useLabResources();  // the caller has opened the same ones
}

BotPlayer::Outcome BotPool::playJob(const Job& job) const {
    // A fresh store per run: every run is a first try of the level.
    TemporaryFolder store;
    engine::FileUtils::instance().setWritablePath(store.path());
    BotPlayer::Outcome outcome;
    {
        // The inner scope destroys player and driver before the player data is cleared, and the
        // store, declared first, outlives both steps.
        BoardDriver driver;
        BotPlayer player(m_policy, runSeed(m_seed, job));
        outcome = player.play(driver, job.level, runSeed(m_seed, job));
    }
    forgetPlayerData();
    return outcome;
}

// Ends with _exit() because a forked child must not run the parent's exit handlers. _exit() writes
// out no stdio buffers, so the stream is closed first.
void BotPool::work(const std::vector<Job>& jobs, std::size_t first, std::size_t step, int out) const {
    engine::log::setSink(silent);
    if (!prepareForRuns()) ::_exit(kFailure);
    FILE* stream = ::fdopen(out, "w");
    // With 3 workers and 8 jobs, worker 1 plays jobs 1, 4 and 7.
    for (std::size_t i = first; i < jobs.size(); i += step) {
        const Job& job = jobs[i];
        const BotPlayer::Outcome outcome = playJob(job);
        std::fprintf(stream, "%d %d %d %d %d %.4f %d %d %d %d %d %d\n", job.level, job.run, outcome.won ? 1 : 0,
                     outcome.movesLeft, outcome.stars, outcome.progress, outcome.movesMade, outcome.stuck ? 1 : 0,
                     outcome.shortBy[0], outcome.shortBy[1], outcome.shortBy[2], outcome.shortBy[3]);
        // A stream on a pipe is fully buffered; without the flush the parent's progress would
        // arrive in lumps.
        std::fflush(stream);
    }
    std::fclose(stream);
    ::_exit(0);
}

bool BotPool::runInline(const std::vector<Job>& jobs, const Progress& progress,
                        std::map<int, std::vector<BotPlayer::Outcome>>& outcomes) {
    const std::filesystem::path previousWritable = engine::FileUtils::instance().writablePath();
    if (!prepareForRuns()) return false;
    const engine::log::Sink previousSink = engine::log::setSink(silent);
    // The process has used CPU time before this point, so only the difference counts as the
    // games'.
    const double cpuBefore = processCpuSeconds(RUSAGE_SELF);
    std::map<int, std::map<int, BotPlayer::Outcome>> byRun;
    int done = 0;
    for (const Job& job : jobs) {
        byRun[job.level][job.run] = playJob(job);
        if (progress) progress(++done, static_cast<int>(jobs.size()));
    }
    m_cpuSeconds = processCpuSeconds(RUSAGE_SELF) - cpuBefore;
    engine::FileUtils::instance().setWritablePath(previousWritable);
    engine::log::setSink(previousSink);
    gather(byRun, outcomes);
    return true;
}

bool BotPool::run(const std::vector<Job>& jobs, const Progress& progress,
                  std::map<int, std::vector<BotPlayer::Outcome>>& outcomes) {
    if (engine::asyncRunsInline()) return runInline(jobs, progress, outcomes);
    // Never more workers than jobs, and at least one: an empty job list still forks a child, which
    // ends at once.
    const int count = std::max(1, std::min<int>(m_workers, static_cast<int>(jobs.size())));
    std::vector<Worker> workers(static_cast<std::size_t>(count));
    // Children would otherwise inherit copies of output still waiting in the stdio buffers.
    std::fflush(nullptr);
    for (int w = 0; w < count; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            ::close(fds[0]);
            // Read ends inherited from earlier forks, if kept open, would stop those workers from
            // noticing that the parent has gone.
            for (int earlier = 0; earlier < w; ++earlier) ::close(workers[static_cast<std::size_t>(earlier)].fd);
            work(jobs, static_cast<std::size_t>(w), static_cast<std::size_t>(count), fds[1]);
        }
        ::close(fds[1]);
        workers[static_cast<std::size_t>(w)] = {pid, fds[0], {}};
    }
    std::map<int, std::map<int, BotPlayer::Outcome>> byRun;
    int done = 0;
    int open = count;
    bool sound = true;
    // A pipe reports its end only when no write end is open, which is why the parent closes its
    // own copy before the next fork.
    while (open > 0) {
        std::vector<pollfd> fds;
        for (const Worker& worker : workers)
            if (worker.fd >= 0) fds.push_back({worker.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) return false;
        for (const pollfd& ready : fds) {
            if (!(ready.revents & (POLLIN | POLLHUP))) continue;
            Worker* worker = nullptr;
            for (Worker& candidate : workers)
                if (candidate.fd == ready.fd) worker = &candidate;
            char buffer[4096];
            const ssize_t got = ::read(ready.fd, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(worker->fd);
                worker->fd = -1;
                --open;
                continue;
            }
            worker->pending.append(buffer, static_cast<std::size_t>(got));
            // One read may bring several lines or part of one; complete lines are taken and the
            // rest waits for the next read.
            for (std::size_t end; (end = worker->pending.find('\n')) != std::string::npos;) {
                Result result;
                if (parseLine(worker->pending.substr(0, end), result)) {
                    byRun[result.job.level][result.job.run] = result.outcome;
                    ++done;
                } else {
                    sound = false;
                }
                worker->pending.erase(0, end + 1);
            }
            if (progress) progress(done, static_cast<int>(jobs.size()));
        }
    }
    // Reaping comes after the pipes are drained: a child blocked on a full pipe would never exit.
    // RUSAGE_CHILDREN counts only children already waited for, so the CPU time is read after this
    // loop.
    for (const Worker& worker : workers) {
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) sound = false;
    }
    m_cpuSeconds = processCpuSeconds(RUSAGE_CHILDREN);
    gather(byRun, outcomes);
    // The count catches games that were never reported. The outcomes that did arrive are handed
    // over even when this is false.
    return sound && done == static_cast<int>(jobs.size());
}
