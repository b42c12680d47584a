// The desktop's choice of files, made in AppDelegate::openFiles: --data, else the XDG data
// folder; the resources a folder or an archive, a damaged archive refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "scene/AppDelegate.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

class AppFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fruit-files-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the mutable buffer of a non-const
        // string.
        m_folder = ::mkdtemp(pattern.data());
    }
    void TearDown() override {
        // FileUtils is one shared instance, so the root and the writable folder set by openFiles
        // would otherwise carry over into the next test.
        files().setResourceRoot(FRUIT_RESOURCES_DIR);
        files().setWritablePath({});
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    static engine::FileUtils& files() { return engine::FileUtils::instance(); }

    fs::path m_folder;
};

TEST_F(AppFilesTest, TheWritableFolderIsDataElseTheXdgDataFolder) {
    // Has to be set before openFiles: the empty data folder passed there makes it fall back to
    // this variable, under which it uses a "fruit" subfolder.
    const ScopedEnvironment xdg("XDG_DATA_HOME", (m_folder / "xdg").string());
    ASSERT_TRUE(AppDelegate::openFiles(FRUIT_RESOURCES_DIR, {}));
    EXPECT_EQ(files().writablePath(), m_folder / "xdg" / "fruit");
    EXPECT_TRUE(fs::is_directory(m_folder / "xdg" / "fruit"));
    EXPECT_TRUE(files().exists("data/MissionData.plist"));

    // The variable is still set here, so this shows that a folder asked for wins over it, and is
    // used as given, with no "fruit" added.
    ASSERT_TRUE(AppDelegate::openFiles(FRUIT_RESOURCES_DIR, (m_folder / "asked").string()));
    EXPECT_EQ(files().writablePath(), m_folder / "asked");
}

TEST_F(AppFilesTest, ADamagedArchiveIsRefusedWithOneLine) {
    const fs::path archive = m_folder / "assets.zip";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before openFiles reads it.
    std::ofstream(archive) << "not an archive";
    LogCapture log;
    EXPECT_FALSE(AppDelegate::openFiles(archive.string(), (m_folder / "data").string()));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"cannot open the archive " + archive.string() +
                                                    ": Not a zip archive"});
    EXPECT_FALSE(files().exists("data/MissionData.plist"));
}

}  // namespace
