/*
 * Keeps parsed armatures in one process-wide map, keyed by the armature's own name and tagged with
 * the file it came from. Adding a file parses it once and later calls return early, while lookup
 * goes by armature name and removal by file name. A file that can't be read is reported to
 * BrokenFiles and leaves the map as it was.
 */
#include "engine/ArmatureDataCache.h"

#include "engine/BrokenFiles.h"
#include "engine/Log.h"

namespace engine {

ArmatureDataCache& ArmatureDataCache::instance() {
    static ArmatureDataCache cache;
    return cache;
}

bool ArmatureDataCache::addArmatureFile(std::string_view file) {
    if (hasFile(file)) return true;
    const std::string name(file);
    ArmatureReadResult result = readArmatureFile(file);
    if (!result.armature) {
        BrokenFiles::instance().fellBack("armature file " + name + ": " + result.error);
        return false;
    }
    for (const std::string& warning : result.warnings)
        log::warning("%s: %s", name.c_str(), warning.c_str());
    auto found = m_byName.find(result.armature->name);
    // Names are unique across files, so the later file wins; the earlier one then owns no entry
    // and hasFile() answers false for it.
    if (found != m_byName.end())
        log::warning("armature file %s: replaces the armature \"%s\" of %s", name.c_str(),
                     result.armature->name.c_str(), found->second.file.c_str());
    // The key is copied out first, because the next line moves away the armature that holds the
    // name.
    std::string armature = result.armature->name;
    m_byName.insert_or_assign(std::move(armature), Entry{name, std::move(result.armature)});
    return true;
}

void ArmatureDataCache::removeArmatureFile(std::string_view file) {
    std::erase_if(m_byName, [&](const auto& entry) { return entry.second.file == file; });
}

std::shared_ptr<const ArmatureData> ArmatureDataCache::armature(std::string_view name) const {
    auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second.data;
}

bool ArmatureDataCache::hasFile(std::string_view file) const {
    for (const auto& [name, entry] : m_byName)
        if (entry.file == file) return true;
    return false;
}

void ArmatureDataCache::clear() {
    m_byName.clear();
}

}  // namespace engine
