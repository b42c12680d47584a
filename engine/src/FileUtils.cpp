/*
 * Finds resource files by name and reads them whole. A lookup tries the search paths in order and
 * then the resource root, and what it finds is cached in m_found under a mutex. Changing the root
 * or the search paths empties that cache. The readers return nullopt when the name leads to no
 * file.
 */
#include "engine/FileUtils.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& path) {
    // With an error code, a failed query counts as "not a file" instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Reads a whole file in binary mode; nullopt when it cannot be opened or read.
template <typename Container>
std::optional<Container> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure.
    if (size < 0) return std::nullopt;
    in.seekg(0, std::ios::beg);
    // An empty file yields an empty container, not nullopt.
    Container data(static_cast<size_t>(size), {});
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) return std::nullopt;
    return data;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setResourceRoot(fs::path root) {
    m_root = std::move(root);
    forgetFound();
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    m_searchPaths = std::move(paths);
    forgetFound();
}

void FileUtils::forgetFound() {
    std::lock_guard lock(m_foundMutex);
    m_found.clear();
}

std::string FileUtils::fullPathFor(std::string_view name) const {
    if (name.empty()) return {};
    const fs::path wanted(name);
    if (wanted.is_absolute()) return isFile(wanted) ? wanted.string() : std::string();
    {
        std::lock_guard lock(m_foundMutex);
        if (auto it = m_found.find(name); it != m_found.end()) return it->second;
    }
    // Searched without the lock, so disk access does not hold up other threads. Two may search for
    // the same name, and emplace then keeps the first result.
    std::string found = searchFor(wanted);
    // Misses are not cached, so a file that appears later is found.
    if (!found.empty()) {
        std::lock_guard lock(m_foundMutex);
        m_found.emplace(std::string(name), found);
    }
    return found;
}

std::string FileUtils::searchFor(const fs::path& wanted) const {
    for (const std::string& searchPath : m_searchPaths) {
        const fs::path folder(searchPath);
        // Relative folders start at the root: root /app, folder img and a.png give /app/img/a.png.
        const fs::path candidate = (folder.is_absolute() ? folder : m_root / folder) / wanted;
        if (isFile(candidate)) return candidate.lexically_normal().string();
    }
    const fs::path atRoot = m_root / wanted;
    return isFile(atRoot) ? atRoot.lexically_normal().string() : std::string();
}

std::optional<std::string> FileUtils::readText(std::string_view name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readWhole<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> FileUtils::readBytes(std::string_view name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readWhole<std::vector<std::uint8_t>>(path);
}

void FileUtils::setWritablePath(fs::path path) {
    std::error_code ec;
    if (!path.empty()) fs::create_directories(path, ec);
    if (ec)
        log::error("cannot create the writable folder %s: %s", path.c_str(), ec.message().c_str());
    // Stored even when the folder could not be created; that failure is only logged.
    m_writable = std::move(path);
}

}  // namespace engine
