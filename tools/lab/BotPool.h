#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "BotPlayer.h"

// Runs the bot's games in worker processes, one per job slot: the game keeps one board and
// one director per process, so processes are how it uses every core. Each worker plays its
// share of the (level, run) pairs with a fresh player store per run and reports each
// outcome on a pipe; the pool gathers them. Where async work runs inline (asyncRunsInline())
// the pool plays every job itself, in order, on the calling thread: the same outcomes.
class BotPool {
public:
    struct Job {
        int level = 0;
        int run = 0;
    };
    struct Result {
        Job job;
        BotPlayer::Outcome outcome;
    };
    using Progress = std::function<void(int done, int total)>;

    BotPool(BotPlayer::Policy policy, std::uint32_t seed, int workers)
        : m_policy(policy), m_seed(seed), m_workers(workers) {}

    // Plays every job; outcomes by level, in run order. False when a worker failed.
    bool run(const std::vector<Job>& jobs, const Progress& progress,
             std::map<int, std::vector<BotPlayer::Outcome>>& outcomes);
    // CPU seconds the workers used (user and system; inline, the caller's), known after run().
    [[nodiscard]] double workerCpuSeconds() const { return m_cpuSeconds; }

    // Worker processes when none are asked for: one per online core.
    [[nodiscard]] static int everyCore();
    // The seed of one run: differs per level and run, the same for the same --seed.
    [[nodiscard]] static std::uint32_t runSeed(std::uint32_t seed, const Job& job);

private:
    // Clears the caller's player data and readies the lab's resources, before the first run.
    // False when the resources cannot be opened.
    [[nodiscard]] static bool prepareForRuns();
    [[nodiscard]] BotPlayer::Outcome playJob(const Job& job) const;
    bool runInline(const std::vector<Job>& jobs, const Progress& progress,
                   std::map<int, std::vector<BotPlayer::Outcome>>& outcomes);
    // The worker's side: plays jobs[first], jobs[first + step], ... and writes one line each.
    [[noreturn]] void work(const std::vector<Job>& jobs, std::size_t first, std::size_t step, int out) const;

    BotPlayer::Policy m_policy;
    std::uint32_t m_seed;
    int m_workers;
    double m_cpuSeconds = 0;
};
