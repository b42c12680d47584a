/*
 * Checks FileUtils against real files: bytes must come back unchanged, an empty file must differ
 * from an absent one, and setting the writable path must create its folders. The fixture saves the
 * root, search paths and writable path of the process-wide instance and restores them, since other
 * tests share it.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using services_test::TempFolder;

using services_test::kSearchRoot;

// Restores the process-wide settings after each test.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = files().resourceRoot();
        m_paths = files().searchPaths();
        m_writable = files().writablePath();
        files().setResourceRoot(kSearchRoot);
        files().setSearchPaths({"items", "active"});
    }
    void TearDown() override {
        files().setResourceRoot(m_root);
        files().setSearchPaths(m_paths);
        files().setWritablePath(m_writable);
    }
    static FileUtils& files() { return FileUtils::instance(); }

private:
    fs::path m_root;
    std::vector<std::string> m_paths;
    fs::path m_writable;
};

// The lookups themselves (search paths, the root, absolute names) run for every kind of asset
// source in AssetSourceTest.cpp.

TEST_F(FileUtilsTest, ReadBytesKeepsEveryByte) {
    TempFolder folder;
    // The explicit length of 9 keeps the leading NUL, which would otherwise end the string at
    // once. The \r\n pair would show up any newline translation.
    const std::string bytes("\x00\xff\r\n\x1a end", 9);
    services_test::writeFile(folder / "blob.bin", bytes);
    files().setSearchPaths({folder.path().string()});
    const auto read = files().readBytes("blob.bin");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
    EXPECT_EQ(files().readText("blob.bin").value_or(""), bytes);

    services_test::writeFile(folder / "empty.bin", "");
    // An empty file gives a value with no bytes in it; only a missing file gives no value.
    ASSERT_TRUE(files().readBytes("empty.bin").has_value());
    EXPECT_TRUE(files().readBytes("empty.bin")->empty());
    EXPECT_FALSE(files().readBytes("absent.bin").has_value());
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnSet) {
    TempFolder folder;
    const fs::path nested = folder / "a/b/c";
    files().setWritablePath(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(files().writablePath(), nested);
}

}  // namespace
