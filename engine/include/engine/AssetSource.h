#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the game's assets are read from: a folder on the desktop, an archive (a .zip, as a
// phone's package is), or on the phone the package's own assets (engine/backend/SdlFiles.h).
// Every read of an asset and every "does it exist" question ends here: FileUtils finds a
// name's entry and asks its source. Entries are named relative to the source's root, with '/'
// between folders and no "." or ".." parts ("items/apple.png"). A source is safe to use from
// several threads at once (the texture loader thread reads too).
class AssetSource {
public:
    virtual ~AssetSource() = default;
    AssetSource(const AssetSource&) = delete;
    AssetSource& operator=(const AssetSource&) = delete;

    // What the source is (the folder or the archive as an absolute path; a name for the
    // phone's package): the full path of an entry is root() + "/" + entry, so log lines name
    // the file and a full path can be given back to FileUtils. Empty for the folder the
    // program runs in (entries are then relative paths).
    [[nodiscard]] const std::string& root() const { return m_root; }
    // Whether the entry is a file (a folder is not).
    [[nodiscard]] virtual bool contains(std::string_view entry) const = 0;
    // The entry's bytes; nullopt when it is missing or cannot be read (a damaged entry).
    [[nodiscard]] virtual std::optional<std::vector<std::uint8_t>> read(
        std::string_view entry) const = 0;

    struct Opened {
        std::unique_ptr<AssetSource> source;  // null when it cannot be opened
        std::string error;                    // why, naming the path
    };
    // `path` as a source: an archive when it names a file (or names nothing and ends in
    // ".zip"), else a folder. A folder is not checked: a missing one is a source in which every
    // entry is missing, as a missing file is.
    [[nodiscard]] static Opened open(std::string_view path);
    // The folder `path` (relative paths are made absolute; "" is the working folder).
    [[nodiscard]] static std::unique_ptr<AssetSource> folder(std::string_view path);
    // A .zip archive, read through libzip. Its central directory is read and checked at once:
    // an archive that is missing, unreadable, damaged or empty is refused with an error. An
    // entry whose data turns out damaged reads as nullopt.
    [[nodiscard]] static Opened archive(std::string_view path);

protected:
    explicit AssetSource(std::string root) : m_root(std::move(root)) {}
    // `path` normalised and, when relative, made absolute from the working folder ("" stays "").
    [[nodiscard]] static std::string absoluteRoot(std::string_view path);

private:
    std::string m_root;
};

}  // namespace engine
