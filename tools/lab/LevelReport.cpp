/*
 * Writes finished level reports as JSON for the balance report. One function builds the object for
 * a report, with helpers for the losses per goal and for the short figures of the two comparison
 * players. Both json methods go through it, one for a single object and one for an array, so their
 * entries have the same members.
 */
#include "LevelReport.h"

#include "toolkit/Json.h"

namespace {

using toolkit::Json;

Json rate(const BotFigures& f) {
    return Json::object({{"runs", f.runs}, {"win_rate", f.winRate}, {"win_low", f.winLow}, {"win_high", f.winHigh}});
}

// Why the main bot's lost runs were lost: per goal, how often and by how much it was short.
Json losses(const LevelReport& report) {
    const BotFigures& f = report.figures;
    Json out = Json::array();
    // Goals and figures are matched by position, and the shorter list ends the loop. shortUnits is
    // read at the same slot, so it must be at least as long as shortRuns.
    for (std::size_t slot = 0; slot < report.rules.targets.size() && slot < f.shortRuns.size(); ++slot) {
        // Slots are numbered from 1 in the output. The mean covers only the runs that fell short
        // of this goal: 7 units over 2 runs give 3.5, the cast keeping the fraction, and no such
        // runs give 0.0 without dividing by zero.
        out.push(Json::object(
            {{"slot", static_cast<int>(slot) + 1},
             {"short_runs", f.shortRuns[slot]},
             {"mean_short",
              f.shortRuns[slot] > 0 ? static_cast<double>(f.shortUnits[slot]) / f.shortRuns[slot] : 0.0}}));
    }
    return out;
}

Json value(const LevelReport& report) {
    const BotFigures& f = report.figures;
    Json faults = Json::array();
    for (const LevelFault& fault : report.faults) faults.push(fault.line());
    Json goals = Json::array();
    for (const LevelInfo::TargetInfo& goal : report.rules.targets) {
        goals.push(Json::object({{"task", goal.taskType}, {"count", goal.taskCount}, {"sub", goal.subType}}));
    }
    // The designed rate is held in per cent and written as a fraction, so 65 becomes 0.65; a
    // negative one becomes an empty Json(), which keeps "none given" apart from a designed rate of
    // 0.
    return Json::object({
        {"level", report.level},
        {"valid", report.faults.empty()},
        {"faults", std::move(faults)},
        {"win_rate", f.winRate},
        {"moves_left", f.movesLeft},
        {"stars", f.stars},
        {"best5_moves_left", f.best5MovesLeft},
        {"designed_win_rate", report.designedWinRate < 0 ? Json() : Json(report.designedWinRate / 100.0)},
        {"win_low", f.winLow},
        {"win_high", f.winHigh},
        {"star_runs", Json::arrayOf(f.starRuns)},
        {"median_stars", f.medianStars()},
        {"moves_left_won", Json::arrayOf(f.movesLeftWon)},
        {"losses", losses(report)},
        {"second", rate(report.second)},
        {"baseline", rate(report.baseline)},
        {"lost_progress", f.lostProgress},
        {"runs", f.runs},
        {"stuck", f.stuck},
        {"limit", Json::object({{"type", report.rules.type}, {"amount", report.rules.stepLimit}})},
        {"colours", report.rules.itemNum},
        {"boss", Json::object({{"type", report.rules.bossType}, {"life", report.rules.bossLife}})},
        {"rising_rate", report.rules.rateSwapType},
        {"goals", std::move(goals)},
        {"contents", Json::arrayOf(report.contents)},
    });
}

}  // namespace

std::string LevelReport::json() const { return toolkit::writeJson(value(*this)); }

// An empty list gives an empty array.
std::string LevelReport::json(const std::vector<LevelReport>& reports) {
    Json out = Json::array();
    for (const LevelReport& report : reports) out.push(value(report));
    return toolkit::writeJson(out);
}
