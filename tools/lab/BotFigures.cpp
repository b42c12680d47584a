/*
 * Reduces the outcomes of one level's runs to means, a win rate with its interval and counts, and
 * writes them as a table row or as JSON. Sums are first gathered in the same fields that later
 * hold the means, so those fields are not meaningful until of() has done its divisions.
 */
#include "BotFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "toolkit/Json.h"

BotFigures BotFigures::of(int level, const std::vector<BotPlayer::Outcome>& outcomes) {
    BotFigures figures;
    figures.level = level;
    figures.runs = static_cast<int>(outcomes.size());
    std::vector<int> left;
    int lost = 0;
    for (const BotPlayer::Outcome& outcome : outcomes) {
        figures.stuck += outcome.stuck ? 1 : 0;
        // Holds an entry for every run, with 0 for a lost one, unlike movesLeftWon, which takes
        // won runs only.
        left.push_back(outcome.won ? outcome.movesLeft : 0);
        if (outcome.won) {
            ++figures.wins;
            figures.movesLeft += outcome.movesLeft;
            figures.stars += outcome.stars;
            // The clamp keeps an unexpected star count inside the four slots of the array.
            ++figures.starRuns[static_cast<std::size_t>(std::clamp(outcome.stars, 0, 3))];
            figures.movesLeftWon.push_back(outcome.movesLeft);
        } else {
            ++lost;
            figures.lostProgress += outcome.progress;
            for (std::size_t slot = 0; slot < outcome.shortBy.size(); ++slot) {
                figures.shortRuns[slot] += outcome.shortBy[slot] > 0 ? 1 : 0;
                figures.shortUnits[slot] += outcome.shortBy[slot];
            }
        }
    }
    // Without runs the divisions below would be by zero, so the zeroed figures are returned as
    // they are.
    if (figures.runs == 0) return figures;
    figures.winRate = static_cast<double>(figures.wins) / figures.runs;
    // Wilson's interval: sound at the small counts and the rates near 0 or 1 a report meets.
    const double z = 1.96;
    const double n = figures.runs;
    // With 5 wins in 10 runs the centre is 0.5 and the half width about 0.263, giving 0.237 to
    // 0.763. With 10 wins in 10 the interval is about 0.72 to 1, where a plain normal interval
    // would shrink to nothing.
    const double centre = (figures.winRate + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(figures.winRate * (1 - figures.winRate) / n + z * z / (4 * n * n));
    figures.winLow = std::max(0.0, centre - half);
    figures.winHigh = std::min(1.0, centre + half);
    if (figures.wins > 0) {
        figures.movesLeft /= figures.wins;
        figures.stars /= figures.wins;
    }
    if (lost > 0) figures.lostProgress /= lost;
    // Sorting through reverse iterators puts the largest values first.
    std::sort(left.rbegin(), left.rend());
    // Rounded up: 10 runs average the single best one, 30 runs the best two.
    const std::size_t best = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(left.size() * 0.05)));
    double sum = 0;
    for (std::size_t i = 0; i < best; ++i) sum += left[i];
    figures.best5MovesLeft = sum / static_cast<double>(best);
    return figures;
}

int BotFigures::medianStars() const {
    int seen = 0;
    for (int stars = 0; stars <= 3; ++stars) {
        seen += starRuns[static_cast<std::size_t>(stars)];
        // For an even number of wins this picks the upper of the two middle runs. Two wins with 1
        // star and two with 3 give 3, because half of the runs seen is not yet enough.
        if (wins > 0 && 2 * seen >= wins + 1) return stars;
    }
    return 0;
}

std::string BotFigures::json() const {
    using toolkit::Json;
    return toolkit::writeJson(Json::object({
        {"level", level},
        {"runs", runs},
        {"wins", wins},
        {"stuck", stuck},
        {"win_rate", Json::fixed(winRate, 3)},
        {"win_low", winLow},
        {"win_high", winHigh},
        {"moves_left", Json::fixed(movesLeft, 2)},
        {"stars", Json::fixed(stars, 2)},
        {"star_runs", Json::arrayOf(starRuns)},
        {"lost_progress", Json::fixed(lostProgress, 3)},
        {"best5_moves_left", Json::fixed(best5MovesLeft, 2)},
        {"short_runs", Json::arrayOf(shortRuns)},
    }));
}

// The titles follow the order of the fields in row(), so a column added in one must be added in
// the other.
std::string BotFigures::header() { return "level  runs  win%  left  stars  lost-progress  best5-left  stuck"; }

std::string BotFigures::row() const {
    char text[160];
    // The rates are stored as shares of 1 and become percentages only here; the JSON keeps the
    // shares.
    std::snprintf(text, sizeof text, "%5d %5d %5.0f %5.1f %6.2f %14.0f%% %11.1f %6d", level, runs, winRate * 100,
                  movesLeft, stars, lostProgress * 100, best5MovesLeft, stuck);
    return text;
}
