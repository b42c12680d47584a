/*
 * Turns the outcomes of one level's bot runs into summary figures and formats them as a JSON
 * object or as a table row. The factory first sums over the runs, then divides the sums into
 * means, so movesLeft, stars and lostProgress hold totals until the divisions near its end. The
 * two formatters only read the finished struct, and the header text has to stay in step with the
 * row's columns.
 */
#include "BotFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

BotFigures BotFigures::of(int level, const std::vector<BotPlayer::Outcome>& outcomes) {
    BotFigures figures;
    figures.level = level;
    figures.runs = static_cast<int>(outcomes.size());
    std::vector<int> left;
    int lost = 0;
    for (const BotPlayer::Outcome& outcome : outcomes) {
        figures.stuck += outcome.stuck ? 1 : 0;
        left.push_back(outcome.won ? outcome.movesLeft : 0);
        if (outcome.won) {
            ++figures.wins;
            figures.movesLeft += outcome.movesLeft;
            figures.stars += outcome.stars;
        } else {
            ++lost;
            figures.lostProgress += outcome.progress;
        }
    }
    // With no runs the zero defaults stand; going on would divide by zero and read left[0] of an
    // empty vector.
    if (figures.runs == 0) return figures;
    figures.winRate = static_cast<double>(figures.wins) / figures.runs;
    if (figures.wins > 0) {
        figures.movesLeft /= figures.wins;
        figures.stars /= figures.wins;
    }
    if (lost > 0) figures.lostProgress /= lost;
    // Sorting through reverse iterators puts the largest values first.
    std::sort(left.rbegin(), left.rend());
    // The share is rounded up: 30 runs give 1.5, so the best 2 are averaged.
    const std::size_t best = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(left.size() * 0.05)));
    double sum = 0;
    for (std::size_t i = 0; i < best; ++i) sum += left[i];
    figures.best5MovesLeft = sum / static_cast<double>(best);
    return figures;
}

std::string BotFigures::json() const {
    char text[320];
    std::snprintf(text, sizeof text,
                  "{\"level\":%d,\"runs\":%d,\"wins\":%d,\"stuck\":%d,\"win_rate\":%.3f,\"moves_left\":%.2f,"
                  "\"stars\":%.2f,\"lost_progress\":%.3f,\"best5_moves_left\":%.2f}",
                  level, runs, wins, stuck, winRate, movesLeft, stars, lostProgress, best5MovesLeft);
    return text;
}

std::string BotFigures::header() { return "level  runs  win%  left  stars  lost-progress  best5-left  stuck"; }

std::string BotFigures::row() const {
    char text[160];
    std::snprintf(text, sizeof text, "%5d %5d %5.0f %5.1f %6.2f %14.0f%% %11.1f %6d", level, runs, winRate * 100,
                  movesLeft, stars, lostProgress * 100, best5MovesLeft, stuck);
    return text;
}
