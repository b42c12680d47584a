/*
 * Plays rounds of bot games over the levels not yet won, drops each level after its first round
 * with a win and turns those left at the end into faults.
 */
#include "PlayCheck.h"

#include <algorithm>
#include <map>
#include <string>

#include "BotPool.h"

bool PlayCheck::run(const std::vector<int>& levels, LevelFaults& faults) const {
    std::vector<int> unwon = levels;
    int played = 0;
    bool sound = true;
    // Rounds of 1, 2, 4, 8 and 16 runs make 31; the sixth is cut from 32 to 19, so a level gets 50
    // at the most.
    for (int round = 1; !unwon.empty() && played < kRuns; round *= 2) {
        const int runs = std::min(round, kRuns - played);
        std::vector<BotPool::Job> jobs;
        for (int run = played; run < played + runs; ++run)
            for (const int level : unwon) jobs.push_back({level, run});
        BotPool pool(BotPlayer::Policy::Greedy, kSeed, m_workers);
        std::map<int, std::vector<BotPlayer::Outcome>> outcomes;
        // The pool is called before the old flag is tested, so a failed round does not keep later
        // ones from being played.
        sound = pool.run(jobs, nullptr, outcomes) && sound;
        std::erase_if(unwon, [&](int level) {
            const auto& runsOf = outcomes[level];
            return std::any_of(runsOf.begin(), runsOf.end(), [](const BotPlayer::Outcome& o) { return o.won; });
        });
        played += runs;
    }
    for (const int level : unwon)
        faults.push_back({level, "bot", "no run of " + std::to_string(played) + " won (greedy bot, seed " +
                                            std::to_string(kSeed) + "): the goals do not fit the limit"});
    return sound;
}
