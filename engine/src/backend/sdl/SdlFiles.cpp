/*
 * Reads asset entries through SDL's file streams and finds the folder where the application may
 * write. An asset source puts its folder, if it has one, before the entry and opens the result
 * anew for each call, so no stream outlives the method that opened it. The package's assets use
 * the same class with an empty folder, which leaves the entry as a relative path for SDL to
 * resolve.
 */
#include "engine/backend/SdlFiles.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine {
namespace {

struct StreamClose {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using StreamPtr = std::unique_ptr<SDL_RWops, StreamClose>;

class SdlFileSource final : public AssetSource {
public:
    SdlFileSource(std::string folder, std::string root)
        : AssetSource(std::move(root)), m_folder(std::move(folder)) {}

    [[nodiscard]] bool contains(std::string_view entry) const override {
        const StreamPtr stream = open(entry);
        if (!stream) return false;
        // A folder opened as a file (glibc allows it) has no size or fails its first read.
        const Sint64 size = SDL_RWsize(stream.get());
        std::uint8_t first = 0;
        // A size of zero counts as an empty file that exists, without a read; a negative size is
        // SDL's error answer and gives false.
        return size == 0 || (size > 0 && SDL_RWread(stream.get(), &first, 1, 1) == 1);
    }

    [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(
        std::string_view entry) const override {
        const StreamPtr stream = open(entry);
        if (!stream) return std::nullopt;
        const Sint64 size = SDL_RWsize(stream.get());
        if (size < 0) return std::nullopt;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        std::size_t done = 0;
        // SDL_RWread may return fewer bytes than asked, so the loop goes on until the buffer is
        // full or a read yields nothing. A file that ends early gives nullopt, not a partly filled
        // buffer.
        while (done < bytes.size()) {
            const std::size_t got =
                SDL_RWread(stream.get(), bytes.data() + done, 1, bytes.size() - done);
            if (got == 0) break;
            done += got;
        }
        if (done != bytes.size()) return std::nullopt;
        return bytes;
    }

private:
    [[nodiscard]] StreamPtr open(std::string_view entry) const {
        std::string path =
            m_folder.empty() ? std::string(entry) : m_folder + "/" + std::string(entry);
        return StreamPtr(SDL_RWFromFile(path.c_str(), "rb"));
    }

    std::string m_folder;
};

}  // namespace

std::unique_ptr<AssetSource> sdlFileSource(std::string folder, std::string root) {
    return std::make_unique<SdlFileSource>(std::move(folder), std::move(root));
}

std::unique_ptr<AssetSource> packageAssets() {
    return sdlFileSource({}, kPackageAssetsRoot);
}

std::string sdlPreferencePath(const char* organisation, const char* application) {
    char* path = SDL_GetPrefPath(organisation, application);
    if (!path) {
        log::error("no writable folder for the application: %s", SDL_GetError());
        return {};
    }
    // SDL allocated the path, so it is copied and then released with SDL_free. Trailing slashes
    // go, but a lone "/" stays: "/data/app/" becomes "/data/app".
    std::string folder(path);
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace engine
