#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Finds the game's files: a relative name is tried under each search path in order, then at
// the resource root. Absolute names are taken as they are. All calls are on the engine
// thread except fullPathFor/readBytes, which the texture loader thread also calls; the
// settings must not change while asynchronous loads are outstanding.
class FileUtils {
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };


public:
    static FileUtils& instance();

    void setResourceRoot(std::filesystem::path root);
    [[nodiscard]] const std::filesystem::path& resourceRoot() const { return m_root; }

    // Folders relative to the resource root (or absolute), tried in this order.
    void setSearchPaths(std::vector<std::string> paths);
    [[nodiscard]] const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    // The full path of an existing file, or empty when no candidate exists. A found path is
    // remembered until the search settings change, so a name costs one look at the disk.
    [[nodiscard]] std::string fullPathFor(std::string_view name) const;
    [[nodiscard]] bool exists(std::string_view name) const { return !fullPathFor(name).empty(); }

    // Contents of a found file; nullopt when it is missing or unreadable.
    [[nodiscard]] std::optional<std::string> readText(std::string_view name) const;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name) const;

    // The folder where the game may write (the key-value store lives there). Created on set.
    void setWritablePath(std::filesystem::path path);
    [[nodiscard]] const std::filesystem::path& writablePath() const { return m_writable; }

private:
    [[nodiscard]] std::string searchFor(const std::filesystem::path& wanted) const;
    void forgetFound();

    std::filesystem::path m_root;
    std::vector<std::string> m_searchPaths;
    std::filesystem::path m_writable;
    mutable std::mutex m_foundMutex;  // the loader thread looks names up too
    mutable std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> m_found;
};

}  // namespace engine
