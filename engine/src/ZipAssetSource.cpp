#include <zip.h>

#include <mutex>
#include <unordered_map>

#include "engine/AssetPath.h"
#include "engine/AssetSource.h"

namespace engine {
namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

struct ArchiveClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveClose>;

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// A .zip archive through libzip. The names are indexed once when it opens, so "does it exist"
// needs no lock; libzip's archive is not safe for use from two threads at once, so every read
// holds one lock (the loader thread and the engine thread read in turn).
class ZipAssetSource final : public AssetSource {
public:
    struct File {
        zip_uint64_t index = 0;
        zip_uint64_t size = 0;
    };
    using Index = std::unordered_map<std::string, File, NameHash, std::equal_to<>>;

    ZipAssetSource(std::string root, ArchivePtr archive, Index files)
        : AssetSource(std::move(root)), m_archive(std::move(archive)), m_files(std::move(files)) {}

    [[nodiscard]] bool contains(std::string_view entry) const override {
        return m_files.find(entry) != m_files.end();
    }

    [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(
        std::string_view entry) const override {
        const auto found = m_files.find(entry);
        if (found == m_files.end()) return std::nullopt;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(found->second.size));
        std::lock_guard lock(m_mutex);
        zip_file_t* file = zip_fopen_index(m_archive.get(), found->second.index, 0);
        if (!file) return std::nullopt;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const zip_int64_t got = zip_fread(file, bytes.data() + done, bytes.size() - done);
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        // One more read meets the end, where libzip checks the entry's CRC: a damaged entry
        // fails there.
        std::uint8_t beyond = 0;
        const bool whole = done == bytes.size() && zip_fread(file, &beyond, 1) == 0;
        const bool closed = zip_fclose(file) == 0;
        if (!whole || !closed) return std::nullopt;
        return bytes;
    }

private:
    ArchivePtr m_archive;
    const Index m_files;  // regular files by entry name; folders are not listed
    mutable std::mutex m_mutex;
};

}  // namespace

AssetSource::Opened AssetSource::archive(std::string_view path) {
    const std::string root = absoluteRoot(path);
    const auto refuse = [&](const std::string& why) {
        return Opened{nullptr, "cannot open the archive " + std::string(path) + ": " + why};
    };
    int code = 0;
    ArchivePtr archive(zip_open(root.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) return refuse(zipErrorText(code));
    ZipAssetSource::Index files;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
        if (!(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) continue;
        const std::string_view name(stat.name);
        if (name.empty() || name.back() == '/') continue;  // a folder
        std::string entry = normalPath(name);
        // A name that would reach outside the archive's root is no entry of it.
        if (entry.empty() || isAbsolutePath(entry) || entry == ".." || entry.starts_with("../"))
            continue;
        files.emplace(std::move(entry),
                      ZipAssetSource::File{static_cast<zip_uint64_t>(i), stat.size});
    }
    if (files.empty()) return refuse("it holds no files");
    return {std::make_unique<ZipAssetSource>(root, std::move(archive), std::move(files)), {}};
}

}  // namespace engine
