/*
 * Finds and reads files by name through an asset source or the disk. A name is tried in each
 * search path and then at the source's root, and hits are remembered. placeOf() decides which
 * source a full path belongs to. Changing the source or the search paths drops the remembered
 * hits.
 */
#include "engine/FileUtils.h"

#include <system_error>
#include <utility>

#include "engine/AssetPath.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() : m_source(AssetSource::folder("")), m_disk(AssetSource::folder("/")) {}

bool FileUtils::setResourceRoot(const std::string& root) {
    AssetSource::Opened opened = AssetSource::open(root);
    const bool ok = opened.source != nullptr;
    if (!ok) {
        log::error("%s", opened.error.c_str());
        // Nothing is found rather than the previous source's files: the program is refusing
        // to start, and a test that goes on sees every asset missing.
        opened.source = AssetSource::folder(root);
    }
    setAssetSource(std::move(opened.source));
    return ok;
}

void FileUtils::setAssetSource(std::unique_ptr<AssetSource> source) {
    m_source = std::move(source);
    // Remembered paths belong to the previous source and could name files the new one lacks.
    forgetFound();
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    m_searchPaths = std::move(paths);
    forgetFound();
}

void FileUtils::forgetFound() {
    // Lookups can come from several threads; this mutex guards m_found, not the source or the
    // search paths.
    std::lock_guard lock(m_foundMutex);
    m_found.clear();
}

// A path under the root goes to the asset source, other absolute paths to the disk. With root
// "/a/res", "/a/res/x.png" gives entry "x.png". "/a/resource/x" shares the prefix, but no slash
// follows it, so it goes to the disk as "a/resource/x".
FileUtils::Place FileUtils::placeOf(std::string_view path) const {
    const std::string& root = m_source->root();
    if (root.empty()) {
        if (!isAbsolutePath(path)) return {m_source.get(), path};
    } else if (path.starts_with(root)) {
        const std::string_view rest = path.substr(root.size());
        if (root.back() == '/' && !rest.empty()) return {m_source.get(), rest};
        if (rest.size() > 1 && rest.front() == '/') return {m_source.get(), rest.substr(1)};
    }
    if (isAbsolutePath(path)) return {m_disk.get(), path.substr(1)};
    return {};
}

bool FileUtils::isFile(std::string_view path) const {
    const Place place = placeOf(path);
    return place.source && place.source->contains(place.entry);
}

std::string FileUtils::fullPathFor(std::string_view name) const {
    if (name.empty()) return {};
    // The check uses the normal form, but the caller gets back the name as it was written.
    if (isAbsolutePath(name)) return isFile(normalPath(name)) ? std::string(name) : std::string();
    {
        std::lock_guard lock(m_foundMutex);
        if (auto it = m_found.find(name); it != m_found.end()) return it->second;
    }
    // The search runs without the lock, so a slow one doesn't hold up other threads. Two may
    // search for the same name; emplace() keeps the first result.
    std::string found = searchFor(name);
    // Misses aren't remembered, so a file that appears later can still be found.
    if (!found.empty()) {
        std::lock_guard lock(m_foundMutex);
        m_found.emplace(std::string(name), found);
    }
    return found;
}

std::string FileUtils::searchFor(std::string_view wanted) const {
    const std::string& root = m_source->root();
    // The first search path holding the file wins, so their order sets which of several namesakes
    // is used.
    for (const std::string& searchPath : m_searchPaths) {
        const std::string folder =
            isAbsolutePath(searchPath) ? searchPath : joinPath(root, searchPath);
        std::string candidate = joinPath(folder, wanted);
        if (isFile(candidate)) return candidate;
    }
    std::string atRoot = joinPath(root, wanted);
    return isFile(atRoot) ? atRoot : std::string();
}

std::optional<std::string> FileUtils::readText(std::string_view name) const {
    std::optional<std::vector<std::uint8_t>> bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> FileUtils::readBytes(std::string_view name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    // An absolute name comes back unnormalised from fullPathFor(), while placeOf() compares
    // prefixes as text.
    const std::string normal = normalPath(path);
    const Place place = placeOf(normal);
    if (!place.source) return std::nullopt;
    return place.source->read(place.entry);
}

void FileUtils::setWritablePath(fs::path path) {
    std::error_code ec;
    // An empty path creates nothing and leaves ec clear. After a failure the path is logged and
    // still stored.
    if (!path.empty()) fs::create_directories(path, ec);
    if (ec)
        log::error("cannot create the writable folder %s: %s", path.c_str(), ec.message().c_str());
    m_writable = std::move(path);
}

}  // namespace engine
