#pragma once

#include <map>
#include <optional>

#include "LevelFault.h"
#include "MapButtonCheck.h"
#include "engine/PropertyList.h"
#include "engine/Value.h"

// Everything the lab checks before a player meets a level: its catalogue entry, its button on
// the level map, its map, its goals against the map, its lessons and its opening board. The caller has set the resource
// root and a writable folder (the opening boards are built by the real play scene).
class LevelValidator {
public:
    // Reads the catalogue file; a catalogue that cannot be read is one fault of level 0.
    LevelValidator();

    [[nodiscard]] LevelFaults validate(int level) const;
    [[nodiscard]] const LevelFaults& catalogueFaults() const { return m_catalogueFaults; }
    // The level's catalogue entry as the file holds it; null when there is none.
    [[nodiscard]] const engine::Value* entry(int level) const;

private:
    void noteDuplicates(const std::vector<engine::PlistDuplicateKey>& duplicates);

    std::optional<engine::Value> m_catalogue;
    LevelFaults m_catalogueFaults;
    std::map<int, LevelFaults> m_duplicateFaults;  // by level: keys the file gives twice
    MapButtonCheck m_mapButtons;
};
