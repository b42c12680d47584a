/*
 * Serialises balance reports to JSON with RapidJSON's streaming writer. Both json() functions
 * share one helper that writes a single level as an object; the list form wraps those objects in
 * an array. Keys and values go out in call order, so each Key() must be followed by exactly one
 * value, and each object or array that is started must be ended.
 */
#include "LevelReport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

void write(rapidjson::Writer<rapidjson::StringBuffer>& out, const LevelReport& report) {
    const BotFigures& f = report.figures;
    out.StartObject();
    out.Key("level");
    out.Int(report.level);
    out.Key("valid");
    // Validity is derived, not stored: an empty fault list means valid, so the faults must be
    // filled in before json() is called.
    out.Bool(report.faults.empty());
    out.Key("faults");
    out.StartArray();
    for (const LevelFault& fault : report.faults) out.String(fault.line().c_str());
    out.EndArray();
    out.Key("win_rate");
    // The figures must be finite, because the writer's default flags refuse to write NaN or
    // infinity.
    out.Double(f.winRate);
    out.Key("moves_left");
    out.Double(f.movesLeft);
    out.Key("stars");
    out.Double(f.stars);
    out.Key("best5_moves_left");
    out.Double(f.best5MovesLeft);
    out.Key("designed_win_rate");
    // The -1 for a missing design value becomes null, so a reader can tell it from a designed rate
    // of 0.
    if (report.designedWinRate < 0) {
        out.Null();
    } else {
        // Stored in per cent but written as a fraction: 45 becomes 0.45.
        out.Double(report.designedWinRate / 100.0);
    }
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
    out.Key("contents");
    out.StartArray();
    for (int mapType : report.contents) out.Int(mapType);
    out.EndArray();
    out.EndObject();
}

}  // namespace

std::string LevelReport::json() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    write(out, *this);
    // The returned string is a copy, needed because GetString() points into the local buffer.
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
