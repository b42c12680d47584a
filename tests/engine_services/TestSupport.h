#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "support/FileText.h"
#include "support/LogCapture.h"

namespace services_test {

// The first line the tests' stores are given; the engine has none of its own.
inline constexpr std::string_view kStoreFirstLine = "test-store 1";

// The fixture folder the search-path tests read.
inline const std::filesystem::path kSearchRoot =
    std::filesystem::path(FRUIT_FIXTURES_DIR) / "engine_services" / "search";

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fruit-services-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
        // literal.
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const {
        return m_path / name;
    }

private:
    std::filesystem::path m_path;
};

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

using ::readFile;

// Files in folder whose names start with prefix.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

}  // namespace services_test
