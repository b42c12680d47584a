// `fruit-lab validate` on a designer's working copy (FRUIT_RESOURCES): a level whose map was
// damaged fails with lines naming the level and the cell; an untouched level passes.
#include <fstream>
#include <regex>

#include "BoardTestSupport.h"
#include "ValidateCommand.h"

namespace boardtest {
namespace {

class ValidateCommandTest : public BoardTest {
protected:
    // A copy of the resources that shares everything but the maps, which are its own.
    fs::path workingCopy() {
        const fs::path copy = fs::path(FRUIT_BINARY_DIR) / "tmp" / "validate-copy";
        fs::remove_all(copy);
        fs::create_directories(copy / "mapdata");
        for (const auto& entry : fs::directory_iterator(FRUIT_RESOURCES_DIR))
            if (entry.path().filename() != "mapdata") fs::create_symlink(entry.path(), copy / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(fs::path(FRUIT_RESOURCES_DIR) / "mapdata"))
            fs::copy_file(entry.path(), copy / "mapdata" / entry.path().filename());
        return copy;
    }

    int run(const fs::path& resources, std::vector<std::string> words) {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        ::setenv("FRUIT_RESOURCES", resources.c_str(), 1);
        DataHandle::clean();
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = runValidate(static_cast<int>(argv.size()), argv.data());
        m_out = ::testing::internal::GetCapturedStdout();
        m_err = ::testing::internal::GetCapturedStderr();
        ::unsetenv("FRUIT_RESOURCES");
        engine::FileUtils::instance().setResourceRoot(FRUIT_RESOURCES_DIR);
        return status;
    }
    std::string m_out;
    std::string m_err;
};

TEST_F(ValidateCommandTest, ADamagedMapFailsNamingTheLevelAndTheCell) {
    const fs::path copy = workingCopy();
    const fs::path map = copy / "mapdata" / "level_20.tmx";
    std::ifstream in(map);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The first cell of the shape (in the top row, read first) leaves it; its background stays.
    const std::size_t border = text.find("name=\"Border\"");
    const std::size_t first = text.find("19", text.find("<data", border));
    text.replace(first, 2, "0");
    std::ofstream(map, std::ios::trunc) << text;

    EXPECT_EQ(run(copy, {"--level", "20"}), 1) << m_err;
    EXPECT_TRUE(std::regex_search(m_out, std::regex("level 20: cell \\(8,[0-7]\\): MapBg background outside the board shape")))
        << m_out;
    EXPECT_TRUE(std::regex_search(m_err, std::regex("1 level checked, [1-9][0-9]* fault"))) << m_err;
    EXPECT_EQ(run(copy, {"--level", "21"}), 0) << m_out;
    EXPECT_TRUE(m_out.empty()) << m_out;
    EXPECT_EQ(run(copy, {"--level", "0"}), 2);
}

}  // namespace
}  // namespace boardtest
