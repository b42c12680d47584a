/*
 * Feeds argument lists to parseCommandLine and checks what comes back: the options read, or an
 * error text that is empty on success. The last test reads the option names out of two texts, the
 * README and the built-in help, and compares them as sets, so an option added to only one of them
 * fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLineResult r = parseCommandLine({"--headless", "--level", "7", "--seed", "42", "--data", "/tmp/x",
                                            "--screenshot", "s.png", "--size", "300x480", "--refuse-purchases",
                                            "--social", "p.json", "--record", "r.replay"});
    // Stops at a parse error, so its message is shown instead of a row of mismatched fields.
    ASSERT_EQ(r.error, "");
    const CommandLine& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.frames, 120u);  // a screenshot without --frames waits 120 frames
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.refusePurchases);
    EXPECT_EQ(o.socialProfile, "p.json");
    EXPECT_EQ(o.record, "r.replay");
}

TEST(CommandLineTest, RefusesWhatItCannotUse) {
    // One broken rule per row: a value left out, levels 0 and 121 out of range, a word for a
    // number, a size without its height, two options that exclude each other, an unknown option.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--level"},
                                                                {"--level", "0"},
                                                                {"--level", "121"},
                                                                {"--frames", "ten"},
                                                                {"--size", "300"},
                                                                {"--record", "a", "--replay", "b"},
                                                                {"--fullscreen"}}) {
        EXPECT_NE(parseCommandLine(args).error, "") << args.front();
    }
}

// The README's table of the game's options and the generated --help name the same options.
TEST(CommandLineTest, HelpListsTheOptionsTheReadmeDocuments) {
    std::ifstream readme(std::string(FRUIT_FIXTURES_DIR) + "/../../README.md");
    ASSERT_TRUE(readme.is_open());
    std::set<std::string> documented;
    for (std::string line; std::getline(readme, line);) {
        if (!line.starts_with("| `--")) continue;
        // The name ends at a space if a value follows it and at the closing backtick if not. With
        // "--level" starting at index 3, a space at index 10 gives a length of 7.
        const std::size_t end = line.find_first_of(" `", 3);
        documented.insert(line.substr(3, end - 3));
    }
    std::set<std::string> listed;
    std::istringstream help(commandLineHelp());
    for (std::string line; std::getline(help, line);) {
        // The name starts after the two-space indent. If no space follows, find returns npos and
        // the count stays huge, so substr takes the rest of the line.
        if (line.starts_with("  --")) listed.insert(line.substr(2, line.find(' ', 2) - 2));
    }
    // Guards the comparison below: two empty sets, as after a change of both layouts, would be
    // equal too.
    EXPECT_GE(listed.size(), 17u);
    EXPECT_EQ(listed, documented);
    EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
}
