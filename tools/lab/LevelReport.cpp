#include "LevelReport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeRate(Writer& out, const char* key, const BotFigures& f) {
    out.Key(key);
    out.StartObject();
    out.Key("runs");
    out.Int(f.runs);
    out.Key("win_rate");
    out.Double(f.winRate);
    out.Key("win_low");
    out.Double(f.winLow);
    out.Key("win_high");
    out.Double(f.winHigh);
    out.EndObject();
}

void writeInts(Writer& out, const char* key, const auto& values) {
    out.Key(key);
    out.StartArray();
    for (const int value : values) out.Int(value);
    out.EndArray();
}

// Why the main bot's lost runs were lost: per goal, how often and by how much it was short.
void writeLosses(Writer& out, const LevelReport& report) {
    const BotFigures& f = report.figures;
    out.Key("losses");
    out.StartArray();
    for (std::size_t slot = 0; slot < report.rules.targets.size() && slot < f.shortRuns.size(); ++slot) {
        out.StartObject();
        out.Key("slot");
        out.Int(static_cast<int>(slot) + 1);
        out.Key("short_runs");
        out.Int(f.shortRuns[slot]);
        out.Key("mean_short");
        out.Double(f.shortRuns[slot] > 0 ? static_cast<double>(f.shortUnits[slot]) / f.shortRuns[slot] : 0.0);
        out.EndObject();
    }
    out.EndArray();
}

void write(Writer& out, const LevelReport& report) {
    const BotFigures& f = report.figures;
    out.StartObject();
    out.Key("level");
    out.Int(report.level);
    out.Key("valid");
    out.Bool(report.faults.empty());
    out.Key("faults");
    out.StartArray();
    for (const LevelFault& fault : report.faults) out.String(fault.line().c_str());
    out.EndArray();
    out.Key("win_rate");
    out.Double(f.winRate);
    out.Key("moves_left");
    out.Double(f.movesLeft);
    out.Key("stars");
    out.Double(f.stars);
    out.Key("best5_moves_left");
    out.Double(f.best5MovesLeft);
    out.Key("designed_win_rate");
    if (report.designedWinRate < 0) {
        out.Null();
    } else {
        out.Double(report.designedWinRate / 100.0);
    }
    out.Key("win_low");
    out.Double(f.winLow);
    out.Key("win_high");
    out.Double(f.winHigh);
    writeInts(out, "star_runs", f.starRuns);
    out.Key("median_stars");
    out.Int(f.medianStars());
    writeInts(out, "moves_left_won", f.movesLeftWon);
    writeLosses(out, report);
    writeRate(out, "second", report.second);
    writeRate(out, "baseline", report.baseline);
    out.Key("lost_progress");
    out.Double(f.lostProgress);
    out.Key("runs");
    out.Int(f.runs);
    out.Key("stuck");
    out.Int(f.stuck);
    out.Key("limit");
    out.StartObject();
    out.Key("type");
    out.Int(report.rules.type);
    out.Key("amount");
    out.Int(report.rules.stepLimit);
    out.EndObject();
    out.Key("colours");
    out.Int(report.rules.itemNum);
    out.Key("boss");
    out.StartObject();
    out.Key("type");
    out.Int(report.rules.bossType);
    out.Key("life");
    out.Int(report.rules.bossLife);
    out.EndObject();
    out.Key("rising_rate");
    out.Int(report.rules.rateSwapType);
    out.Key("goals");
    out.StartArray();
    for (const LevelInfo::TargetInfo& goal : report.rules.targets) {
        out.StartObject();
        out.Key("task");
        out.Int(goal.taskType);
        out.Key("count");
        out.Int(goal.taskCount);
        out.Key("sub");
        out.Int(goal.subType);
        out.EndObject();
    }
    out.EndArray();
    writeInts(out, "contents", report.contents);
    out.EndObject();
}

}  // namespace

std::string LevelReport::json() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    write(out, *this);
    return buffer.GetString();
}

std::string LevelReport::json(const std::vector<LevelReport>& reports) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartArray();
    for (const LevelReport& report : reports) write(out, report);
    out.EndArray();
    return buffer.GetString();
}
