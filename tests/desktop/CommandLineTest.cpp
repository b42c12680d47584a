/*
 * Checks how parseCommandLine turns a list of words, without the program name, into options or an
 * error text. An empty error means success, so it is checked before the options are read.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLineResult r = parseCommandLine({"--headless", "--level", "7", "--seed", "42", "--data", "/tmp/x",
                                            "--screenshot", "s.png", "--size", "300x480", "--refuse-purchases",
                                            "--social", "p.json", "--record", "r.replay"});
    ASSERT_EQ(r.error, "");
    const CommandLine& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.frames, 120u);  // a screenshot without --frames waits 120 frames
    // The single word 300x480 is split at the x into width and height.
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.refusePurchases);
    EXPECT_EQ(o.socialProfile, "p.json");
    EXPECT_EQ(o.record, "r.replay");
}

// The rows cover a missing value, levels on either side of the range (0 and 121), a word where a
// number belongs, a size without a height, two options that exclude each other, and an unknown
// option.
TEST(CommandLineTest, RefusesWhatItCannotUse) {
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
