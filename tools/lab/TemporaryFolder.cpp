/*
 * Creates a uniquely named folder through mkdtemp, which fills in the X's in place, and deletes
 * its tree on destruction.
 */
#include "TemporaryFolder.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "fruit-lab-XXXXXX").string();
    if (::mkdtemp(pattern.data())) m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!m_path.empty()) fs::remove_all(m_path, ec);
}
