/*
 * Reads the entry's keys group by group and appends a fault for each value that cannot be used,
 * going on to the next group rather than stopping at the first. run() first refuses an entry that
 * is no dictionary, since the checks look values up by key. integer() is their common reader: its
 * nullopt means the fault is already recorded, so a caller just skips what depends on that value.
 * Checks that compare several keys read them all first, so that each wrong type is reported.
 */
#include "CatalogueCheck.h"

#include <charconv>
#include <set>
#include <string>
#include <utility>

#include "data/GameDefine.h"
#include "shell/LevelAccount.h"

namespace {

std::string goalKey(const char* stem, int slot) { return stem + std::to_string(slot); }

}  // namespace

void CatalogueCheck::fault(const std::string& key, const std::string& what) {
    m_faults.push_back({m_level, "key \"" + key + "\"", what});
}

// Takes a number, a text that is a number from end to end, or a boolean for isRate alone.
// from_chars skips no blanks and takes no plus sign, so "12" reads 12 while "12a", " 12", "+12"
// and an empty text are faults, as is a number too large for int.
std::optional<int> CatalogueCheck::integer(const char* key, bool required) {
    if (!m_entry.contains(key)) {
        if (required) fault(key, "missing (it must be given)");
        return required ? std::nullopt : std::optional<int>(0);
    }
    const engine::Value& value = m_entry[key];
    switch (value.type()) {
        case engine::Value::Type::Int:
            return value.asInt();
        case engine::Value::Type::Bool:
            if (std::string_view(key) == "isRate") return value.asBool() ? 1 : 0;
            break;
        case engine::Value::Type::String: {
            const std::string text = value.asString();
            int number = 0;
            const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
            if (result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty()) return number;
            fault(key, "\"" + text + "\" is not an integer");
            return std::nullopt;
        }
        default:
            break;
    }
    fault(key, "must hold an integer");
    return std::nullopt;
}

// Both bounds are allowed values. A fault here does not stop the caller.
void CatalogueCheck::inRange(const char* key, int value, int low, int high) {
    if (value < low || value > high)
        fault(key, std::to_string(value) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
}

void CatalogueCheck::run() {
    if (m_entry.type() != engine::Value::Type::Map) {
        m_faults.push_back({m_level, "", "the catalogue entry is not a dictionary"});
        return;
    }
    checkLimit();
    checkColours();
    checkGoals();
    checkBoss();
    checkRisingRate();
    // A missing key reads 0, which is within these ranges, so leaving it out is no fault. isRate
    // is read for its type only.
    if (auto stars = integer("starScore")) inRange("starScore", *stars, 0, 1000000);
    (void)integer("isRate");
    if (auto designed = integer("designedWinRate")) inRange("designedWinRate", *designed, 0, 100);
}

void CatalogueCheck::checkLimit() {
    const auto type = integer("type", true);
    // Without a usable type there is no telling which upper bound stepLimit has, so the check ends
    // here.
    if (!type) return;
    if (*type < LevelAccount::kNoLimit || *type > LevelAccount::kMoveLimit) {
        fault("type", std::to_string(*type) + " is none of 1 (no limit), 2 (seconds), 3 (moves)");
        return;
    }
    if (*type == LevelAccount::kNoLimit) {
        fault("type", "1 (no limit): the level can never be lost; give it moves (3) or seconds (2)");
        return;
    }
    const auto limit = integer("stepLimit", true);
    if (!limit) return;
    // The same number can pass as seconds and fail as moves: 120 is within 600 seconds but over 99
    // moves.
    inRange("stepLimit", *limit, 1, *type == LevelAccount::kTimeLimit ? kMaxSeconds : kMaxMoves);
}

void CatalogueCheck::checkColours() {
    if (auto count = integer("itemNum", true)) inRange("itemNum", *count, 3, 6);
    if (!m_entry.contains("Fruits")) return;
    const engine::Value& fruits = m_entry["Fruits"];
    if (fruits.type() == engine::Value::Type::Int) {  // a single colour stored as a number
        inRange("Fruits", fruits.asInt(), 1, 7);
        return;
    }
    if (fruits.type() != engine::Value::Type::String) {
        fault("Fruits", "must hold a text of colour numbers separated by commas");
        return;
    }
    const std::string text = fruits.asString();
    std::set<int> seen;
    std::size_t start = 0;
    // Cuts the text at its commas. "1,,2" yields an empty part and a fault; an empty text yields
    // no part at all.
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        int colour = 0;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), colour);
        if (part.empty() || result.ec != std::errc() || result.ptr != part.data() + part.size() || colour < 1 ||
            colour > 7) {
            // A bad part is reported and the loop goes on, so one pass names them all. It is not
            // put in the set, so it cannot also count as a duplicate.
            fault("Fruits", "\"" + part + "\" in \"" + text + "\" is no colour 1 to 7");
        } else if (!seen.insert(colour).second) {
            fault("Fruits", "colour " + part + " is listed twice");
        }
        start = end + 1;
    }
}

void CatalogueCheck::checkGoals() {
    std::set<std::pair<int, int>> seen;
    int goals = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        // Named strings, because integer() and inRange() take a pointer that must stay valid
        // through the whole turn.
        const std::string typeKey = goalKey("taskType", slot);
        const std::string countKey = goalKey("taskCount", slot);
        const std::string subKey = goalKey("taskSubType", slot);
        const auto type = integer(typeKey.c_str());
        const auto count = integer(countKey.c_str());
        const auto sub = integer(subKey.c_str());
        // Type 0 marks an unused slot. Its count and subtype have been read by now, so a wrong
        // type in them is still reported.
        if (!type || *type == 0) continue;
        ++goals;
        const bool colourBlocker = *type == TASK_BAR_COL_FIX || *type == TASK_BAR_COL_NOFIX;
        // These two kinds get a message of their own, ahead of the plain range test.
        if (*type == TASK_UNUSED_7 || *type == TASK_ENCASED) {
            fault(typeKey, "goal kind " + std::to_string(*type) + " never counts (no piece leaves for it)");
        } else if (*type < 1 || *type > 15) {
            fault(typeKey, std::to_string(*type) + " is no goal kind (1 to 6, 8 to 12, 14, 15)");
        }
        if (count) inRange(countKey.c_str(), *count, 1, 999);
        if (colourBlocker && sub) inRange(subKey.c_str(), *sub, 1, 6);
        // The subtype tells goals apart for colour blockers only. Two such goals with subtypes 2
        // and 3 differ, while two slots of another kind are the same goal whatever their subtypes.
        const int counted = colourBlocker && sub ? *sub : 0;
        if (!seen.insert({*type, counted}).second)
            fault(typeKey, "the same goal as an earlier slot: only the first of the two ever counts");
    }
    if (goals == 0) m_faults.push_back({m_level, "", "the level has no goal"});
}

void CatalogueCheck::checkBoss() {
    const auto type = integer("bossType");
    const auto life = integer("bossLife");
    // Both keys missing read 0 and 0, which passes as a level without a boss.
    if (!type || !life) return;
    inRange("bossType", *type, 0, kBossKinds);
    if (*type != 0 && *life < 1) fault("bossLife", "a boss needs life points (at least 1)");
    if (*type == 0 && *life != 0) fault("bossLife", "life points without a boss (bossType 0)");
}

void CatalogueCheck::checkRisingRate() {
    const auto fruit = integer("rateSwapType");
    const auto start = integer("startRate");
    const auto step = integer("rateOfIncrease");
    const auto cap = integer("maxRate");
    if (!fruit || !start || !step || !cap) return;
    // With rateSwapType 0 the other three values are not compared, though their types have been
    // checked.
    if (*fruit == 0) return;
    inRange("rateSwapType", *fruit, 25, 31);
    if (*start < 1) fault("startRate", "weight " + std::to_string(*start) + ": the rising fruit would never drop");
    inRange("rateOfIncrease", *step, 0, 1000);
    // A maxRate of 0 is exempt; otherwise startRate 20 with maxRate 10 is a fault, and equal
    // values pass.
    if (*cap != 0 && *cap < *start) fault("maxRate", "a cap below startRate");
}
