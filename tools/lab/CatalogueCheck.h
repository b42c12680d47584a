#pragma once

#include <optional>

#include "LevelFault.h"
#include "engine/Value.h"

// Checks one catalogue entry as the file holds it: every key of the right type (an integer,
// or a text holding one) and within the range the game can play; goals of kinds that count.
// Leaves the map and the board to the other checks.
class CatalogueCheck {
public:
    static constexpr int kBossKinds = 2;  // the bosses that have pictures and animations
    static constexpr int kMaxMoves = 99;
    static constexpr int kMaxSeconds = 600;

    CatalogueCheck(int level, const engine::Value& entry, LevelFaults& faults)
        : m_level(level), m_entry(entry), m_faults(faults) {}

    void run();

private:
    // The key's integer, or nullopt (with a fault) when it is of another type. A missing key
    // reads 0 unless `required`.
    [[nodiscard]] std::optional<int> integer(const char* key, bool required = false);
    void inRange(const char* key, int value, int low, int high);
    void checkLimit();
    void checkColours();
    void checkGoals();
    void checkBoss();
    void checkRisingRate();
    void fault(const std::string& key, const std::string& what);

    int m_level;
    const engine::Value& m_entry;
    LevelFaults& m_faults;
};
