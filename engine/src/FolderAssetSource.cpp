/*
 * Serves assets as plain files below one root folder. Both lookups build a disk path from the root
 * and the entry name and go to the file system at each call. Nothing is cached, so a file that
 * changes between two calls shows its new state.
 */
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/AssetPath.h"
#include "engine/AssetSource.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A folder on the disk: the one place an asset is read as a plain file.
class FolderAssetSource final : public AssetSource {
public:
    explicit FolderAssetSource(std::string root) : AssetSource(std::move(root)) {}

    [[nodiscard]] bool contains(std::string_view entry) const override {
        // With an error code the check answers false for a missing path instead of throwing.
        std::error_code ec;
        return fs::is_regular_file(pathOf(entry), ec);
    }

    [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(
        std::string_view entry) const override {
        std::ifstream in(pathOf(entry), std::ios::binary);
        if (!in) return std::nullopt;
        in.seekg(0, std::ios::end);
        // Signed on purpose: a failed seek reports -1, which must be caught before the cast to an
        // unsigned size.
        const std::streamoff size = in.tellg();
        if (size < 0) return std::nullopt;
        in.seekg(0, std::ios::beg);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        // An empty file gives an empty vector, while a short read gives nullopt.
        if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
        return bytes;
    }

private:
    [[nodiscard]] std::string pathOf(std::string_view entry) const {
        const std::string& folder = root();
        if (folder.empty()) return std::string(entry);
        std::string path = folder;
        // Root "data" and entry "a.png" give "data/a.png", and so does root "data/".
        if (path.back() != '/') path += '/';
        path += entry;
        return path;
    }
};

}  // namespace

std::unique_ptr<AssetSource> AssetSource::folder(std::string_view path) {
    return std::unique_ptr<AssetSource>(new FolderAssetSource(absoluteRoot(path)));
}

}  // namespace engine
