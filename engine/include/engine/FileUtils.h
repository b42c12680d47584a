#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AssetSource.h"

namespace engine {

// Finds the game's files: a relative name is tried under each search path in order, then at
// the resource root. The files are those of one asset source (a folder, a .zip archive, the
// phone's package: see AssetSource); every read of an asset and every "does it exist" question
// goes through here. A found name's full path is the source's root, "/", and its entry, so a
// full path given back is that entry again. Absolute names are taken as they are: under the
// source's root they are its entries, elsewhere plain files on the disk (the writable folder's
// own files, a test's). All calls are on the engine thread except fullPathFor/readBytes, which
// the texture loader thread also calls; the settings must not change while asynchronous loads
// are outstanding.
class FileUtils {
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };


public:
    static FileUtils& instance();

    // Opens `root` as the asset source: a .zip archive when it names a file (or names nothing
    // and ends in ".zip"), else a folder (AssetSource::open). False, with one log line naming
    // the archive and why, when an archive cannot be opened (missing, unreadable, damaged);
    // every asset is then missing.
    bool setResourceRoot(const std::string& root);
    // Any source, such as the phone's package assets (engine/backend/SdlFiles.h).
    void setAssetSource(std::unique_ptr<AssetSource> source);
    // The asset source's root (AssetSource::root).
    [[nodiscard]] const std::string& resourceRoot() const { return m_source->root(); }

    // Folders relative to the resource root (or absolute), tried in this order.
    void setSearchPaths(std::vector<std::string> paths);
    [[nodiscard]] const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    // The full path of an existing file, or empty when no candidate exists. A found path is
    // remembered until the search settings change, so a name costs one look at the source.
    [[nodiscard]] std::string fullPathFor(std::string_view name) const;
    [[nodiscard]] bool exists(std::string_view name) const { return !fullPathFor(name).empty(); }

    // Contents of a found file; nullopt when it is missing or unreadable.
    [[nodiscard]] std::optional<std::string> readText(std::string_view name) const;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name) const;

    // The folder where the game may write (the key-value store lives there). Created on set.
    void setWritablePath(std::filesystem::path path);
    [[nodiscard]] const std::filesystem::path& writablePath() const { return m_writable; }

private:
    FileUtils();
    struct Place {
        const AssetSource* source = nullptr;  // null: no file can be there
        std::string_view entry;
    };
    // Which source holds a full path, and its entry there.
    [[nodiscard]] Place placeOf(std::string_view path) const;
    [[nodiscard]] bool isFile(std::string_view path) const;
    [[nodiscard]] std::string searchFor(std::string_view wanted) const;
    void forgetFound();

    std::unique_ptr<AssetSource> m_source;
    std::unique_ptr<AssetSource> m_disk;  // "/": absolute names outside the source
    std::vector<std::string> m_searchPaths;
    std::filesystem::path m_writable;
    mutable std::mutex m_foundMutex;  // the loader thread looks names up too
    mutable std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> m_found;
};

}  // namespace engine
