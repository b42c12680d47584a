/*
 * Checks how the engine's file lookup resolves names, reads contents and prepares the writable
 * folder. The object under test is a process-wide singleton, so the fixture saves its three
 * settings before a test, points it at the fixture tree and puts the settings back afterwards. The
 * tests then change the search paths freely, and the text inside the files they read tells which
 * folder won.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using services_test::TempFolder;

const fs::path kSearchRoot = fs::path(FRUIT_FIXTURES_DIR) / "engine_services" / "search";

// Restores the process-wide settings after each test.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old values must be read before the setters below run, or TearDown would restore the
        // test's own settings.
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

struct LookupRow {
    const char* name;
    const char* expectedText;  // null: not found
};

TEST_F(FileUtilsTest, SearchPathsInOrderThenResourceRoot) {
    const LookupRow rows[] = {
        {"both.txt", "items\n"},         // first search path wins over the later one and the root
        {"onlyActive.txt", "active\n"},  // second search path
        {"rootOnly.txt", "root\n"},      // resource root last
        {"items/both.txt", "items\n"},   // a relative folder in the name
        {"missing.txt", nullptr},
        {"items", nullptr},  // a folder is not a file
        {"", nullptr},
    };
    for (const LookupRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto text = files().readText(row.name);
        if (row.expectedText) {
            // ASSERT rather than EXPECT, because the next line dereferences the optional.
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, row.expectedText);
            EXPECT_TRUE(fs::path(files().fullPathFor(row.name)).is_absolute());
        } else {
            EXPECT_FALSE(text.has_value());
            // The three queries must agree on a miss: no text, an empty path and exists() false.
            EXPECT_EQ(files().fullPathFor(row.name), "");
            EXPECT_FALSE(files().exists(row.name));
        }
    }
}

TEST_F(FileUtilsTest, ReorderedSearchPathsChangeTheWinner) {
    files().setSearchPaths({"active", "items"});
    EXPECT_EQ(files().readText("both.txt").value_or(""), "active\n");
    // With no search paths left only the resource root is tried, and its own both.txt holds
    // "root\n".
    files().setSearchPaths({});
    EXPECT_EQ(files().readText("both.txt").value_or(""), "root\n");
}

TEST_F(FileUtilsTest, AbsoluteNamesAndAbsoluteSearchPaths) {
    const std::string absolute = (kSearchRoot / "active" / "both.txt").string();
    // An absolute name comes back unchanged and skips the search order, where "items" would have
    // come first.
    EXPECT_EQ(files().fullPathFor(absolute), absolute);
    EXPECT_EQ(files().fullPathFor((kSearchRoot / "nothing.txt").string()), "");

    TempFolder elsewhere;
    services_test::writeFile(elsewhere / "both.txt", "elsewhere\n");
    // An absolute search path is used as it stands, not below the resource root, yet keeps its
    // place in the order: listed before "items", it wins.
    files().setSearchPaths({elsewhere.path().string(), "items"});
    EXPECT_EQ(files().readText("both.txt").value_or(""), "elsewhere\n");
}

TEST_F(FileUtilsTest, ReadBytesKeepsEveryByte) {
    TempFolder folder;
    // The explicit length of 9 is needed because the literal starts with a NUL, which would
    // otherwise end the string at once.
    const std::string bytes("\x00\xff\r\n\x1a end", 9);
    services_test::writeFile(folder / "blob.bin", bytes);
    files().setSearchPaths({folder.path().string()});
    const auto read = files().readBytes("blob.bin");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
    EXPECT_EQ(files().readText("blob.bin").value_or(""), bytes);

    services_test::writeFile(folder / "empty.bin", "");
    // An empty file is a successful read of no bytes, which differs from the missing file below
    // that gives no value.
    ASSERT_TRUE(files().readBytes("empty.bin").has_value());
    EXPECT_TRUE(files().readBytes("empty.bin")->empty());
    EXPECT_FALSE(files().readBytes("absent.bin").has_value());
}

TEST_F(FileUtilsTest, MissingFileLogsNothing) {
    LogCapture log;
    EXPECT_FALSE(files().readText("missing.txt").has_value());
    EXPECT_FALSE(files().readBytes("missing.txt").has_value());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnSet) {
    TempFolder folder;
    // None of the three levels exists yet, so setting the path has to create the parents too.
    const fs::path nested = folder / "a/b/c";
    files().setWritablePath(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(files().writablePath(), nested);
}

}  // namespace
