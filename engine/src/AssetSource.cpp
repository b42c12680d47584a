/*
 * Picks an archive or a folder source by what the path is on disk, and turns root paths into
 * absolute, normalized ones.
 */
#include "engine/AssetSource.h"

#include <filesystem>
#include <system_error>

#include "engine/AssetPath.h"

namespace engine {

AssetSource::Opened AssetSource::open(std::string_view path) {
    std::error_code ec;
    const std::filesystem::file_status status =
        std::filesystem::status(std::filesystem::path(path), ec);
    // A path that can't be found still counts as an archive when it ends in ".zip"; an existing
    // folder with such a name stays a folder.
    const bool isArchive = std::filesystem::is_regular_file(status) ||
                           (!std::filesystem::exists(status) && path.ends_with(".zip"));
    if (isArchive) return archive(path);
    return {folder(path), {}};
}

std::string AssetSource::absoluteRoot(std::string_view path) {
    std::string root = normalPath(path);
    if (root.empty() || isAbsolutePath(root)) return root;
    std::error_code ec;
    const std::filesystem::path working = std::filesystem::current_path(ec);
    return ec ? root : joinPath(working.string(), root);
}

}  // namespace engine
