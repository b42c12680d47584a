#pragma once

#include <string>
#include <string_view>

// Lexical helpers for the paths of assets and of the names asset files give one another (a
// font's pages, a map's tile sets, an armature's pictures). Paths use '/' between folders;
// nothing here touches a disk or an archive.
namespace engine {

[[nodiscard]] inline bool isAbsolutePath(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

// Without empty and "." parts, each ".." taking its folder away ("a/./b/../c" is "a/c",
// "/x//y/" is "/x/y"). A ".." that climbs above a relative path's start is kept; above "/" it
// is dropped. "" for a path that comes to nothing.
[[nodiscard]] std::string normalPath(std::string_view path);

// The folder holding `path`: "a/b/c.fnt" gives "a/b", "/c.fnt" gives "/", "c.fnt" gives "".
[[nodiscard]] std::string folderOfPath(std::string_view path);

// `name` inside `folder`, normalised; an absolute name, or an empty folder, leaves the name
// alone (normalised).
[[nodiscard]] std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace engine
