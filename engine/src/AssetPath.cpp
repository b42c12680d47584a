/*
 * Works on path text alone, without asking the file system. normalPath splits at '/' and rebuilds
 * the path from the parts that remain; joinPath passes its result through it, while folderOfPath
 * only cuts at the last '/'.
 */
#include "engine/AssetPath.h"

#include <vector>

namespace engine {

std::string normalPath(std::string_view path) {
    const bool absolute = isAbsolutePath(path);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A kept ".." cannot be cancelled by the next one: "../../a" stays as it is, while
            // "a/../b" gives "b".
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
                continue;
            }
            if (absolute) continue;  // nothing is above the root
        }
        parts.push_back(part);
    }
    std::string normal = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) normal += '/';
        normal += parts[i];
    }
    return normal;
}

std::string folderOfPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string joinPath(std::string_view folder, std::string_view name) {
    // An absolute name ignores the folder: "/a" with "/b" gives "/b", and "/a" with "../b" also
    // gives "/b".
    if (folder.empty() || isAbsolutePath(name)) return normalPath(name);
    std::string joined(folder);
    joined += '/';
    joined += name;
    return normalPath(joined);
}

}  // namespace engine
