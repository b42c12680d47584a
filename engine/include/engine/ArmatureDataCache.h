#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ArmatureData.h"

namespace engine {

// The skeletal animations the game has registered, by armature name, for the whole process.
// Engine thread only. Armature nodes keep the data they were made from, so removing a file
// does not disturb armatures already on screen.
class ArmatureDataCache {
public:
    static ArmatureDataCache& instance();

    // Reads `file` (through FileUtils) and keeps its armature under its name. A file added
    // before is not read again. False, with one error line naming the file, when it cannot
    // be read. An armature of the same name from another file is replaced (with a warning).
    bool addArmatureFile(std::string_view file);
    // Forgets the armature that `file` brought; unknown files are ignored.
    void removeArmatureFile(std::string_view file);
    [[nodiscard]] std::shared_ptr<const ArmatureData> armature(std::string_view name) const;
    [[nodiscard]] bool hasFile(std::string_view file) const;
    void clear();

private:
    struct Entry {
        std::string file;
        std::shared_ptr<const ArmatureData> data;
    };
    std::map<std::string, Entry, std::less<>> m_byName;
};

}  // namespace engine
