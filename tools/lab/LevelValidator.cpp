/*
 * Finds the reasons a level cannot ship by running a series of checks over its catalogue entry and
 * its map. The constructor reads the catalogue once and keeps either its content or a fault,
 * together with the faults for keys given twice, filed by level. validate then takes one level and
 * collects the faults in a single list that the checks share. It goes from the catalogue to the
 * map to the opening board and returns early when the next step has nothing to work on.
 */
#include "LevelValidator.h"

#include <string>

#include "CatalogueCheck.h"
#include "FeasibilityCheck.h"
#include "GoalCheck.h"
#include "MapCheck.h"
#include "StartCheck.h"
#include "TutorialCheck.h"
#include "board/LevelSource.h"
#include "data/DataHandle.h"
#include "engine/PropertyList.h"
#include "engine/TiledMap.h"
#include "toolkit/Options.h"

LevelValidator::LevelValidator() {
    engine::PlistReadResult read = engine::readPropertyListFile(DataHandle::kCatalogueFile);
    // On failure m_catalogue stays empty and validate returns no faults for any level; the reason
    // is kept once, under level 0, in m_catalogueFaults.
    if (!read.value || read.value->type() != engine::Value::Type::Map) {
        m_catalogueFaults.push_back({0, std::string("catalogue \"") + DataHandle::kCatalogueFile + "\"",
                                     read.value ? "the root is not a dictionary" : read.error});
        return;
    }
    m_catalogue = std::move(read.value);
    noteDuplicates(read.duplicates);
}

// A key given twice silently plays the later value: an entry given twice plays the second
// level's rules under the first one's number. Only keys of the level entries matter.
void LevelValidator::noteDuplicates(const std::vector<engine::PlistDuplicateKey>& duplicates) {
    for (const engine::PlistDuplicateKey& duplicate : duplicates) {
        // An empty dict marks a key of the root, so the key itself is the level number. Otherwise
        // dict names the level: dict "12" with key "x" is filed as a fault of level 12.
        const bool entry = duplicate.dict.empty();
        const std::string& levelKey = entry ? duplicate.key : duplicate.dict;
        int level = 0;
        if (!toolkit::readNumber(levelKey, level) || !DataHandle::isLevelNumber(level)) continue;
        const std::string lines = " at lines " + std::to_string(duplicate.firstLine) + " and " +
                                  std::to_string(duplicate.line) + " of \"" + DataHandle::kCatalogueFile + "\"";
        if (entry) {
            m_duplicateFaults[level].push_back(
                {level, "catalogue", "entry \"" + levelKey + "\" is given twice," + lines + ": the game plays the later one"});
        } else {
            m_duplicateFaults[level].push_back(
                {level, "key \"" + duplicate.key + "\"", "given twice," + lines + ": the later value holds"});
        }
    }
}

// The pointer leads into m_catalogue, so it must not outlive the validator. nullptr stands both
// for a catalogue that did not load and for a level without an entry.
const engine::Value* LevelValidator::entry(int level) const {
    const std::string key = std::to_string(level);
    if (!m_catalogue || !m_catalogue->contains(key)) return nullptr;
    return &(*m_catalogue)[key];
}

LevelFaults LevelValidator::validate(int level) const {
    LevelFaults faults;
    const std::string key = std::to_string(level);
    if (!m_catalogue) return faults;
    if (!m_catalogue->contains(key)) {
        faults.push_back({level, "catalogue", "no entry \"" + key + "\""});
        return faults;
    }
    const engine::Value& entry = (*m_catalogue)[key];
    // Plain assignment works because faults is still empty; placed after the checks, it would
    // discard what they found.
    if (const auto duplicates = m_duplicateFaults.find(level); duplicates != m_duplicateFaults.end())
        faults = duplicates->second;
    CatalogueCheck(level, entry, faults).run();
    m_mapButtons.check(level, faults);
    // The steps below need a dictionary to take the rules from, so any other type ends here.
    if (entry.type() != engine::Value::Type::Map) return faults;
    const LevelInfo rules = DataHandle::parseLevelInfo(entry);

    const std::string mapFile = LevelSource::mapFileName(level);
    engine::MapReadResult read = engine::readTiledMapFile(mapFile);
    if (!read.map) {
        faults.push_back({level, "map \"" + mapFile + "\"", read.error});
        return faults;
    }
    // Counted after the catalogue checks, so the comparison below asks only whether the four
    // checks in between added anything. A key given twice, for instance, does not by itself hold
    // back StartCheck.
    const std::size_t before = faults.size();
    MapCheck map(level, *read.map, faults);
    map.run();
    GoalCheck(level, rules, map.cells(), faults).run();
    FeasibilityCheck(level, rules, map.cells(), faults).run();
    TutorialCheck(level, rules, map.cells(), faults).run();
    // The opening board needs a sound map and a catalogue the game accepts.
    if (faults.size() == before && DataHandle::getInstance()->getCatalogueError().empty())
        StartCheck(level, faults).run();
    return faults;
}
