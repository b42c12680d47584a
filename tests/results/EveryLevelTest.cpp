// Every level with a first-play tutorial or a first element, played as a player does from its
// start dialog on the map to its won or lost dialog and back to the map.
#include "ResultsTestSupport.h"

namespace resultstest {
namespace {

class EveryLevelTest : public ResultsTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevelTest, PlaysFromItsStartDialogToItsResultAndBackToTheMap) {
    const int level = GetParam();
    start();
    toTitle();
    DataHandle* data = DataHandle::getInstance();
    for (int open = 2; open <= level; ++open) data->unlock(open);
    data->setLevelInd(level);
    data->setNewComerHelp();  // its tutorial has its own tests
    const std::string button = "level" + std::to_string(level);
    play("tap touchPlayBtn\nuntil scene GameLevelLayer\ntap " + button +
         "\nuntil dialog NewLevelNode\nuntil rest\ntap touchPlayBtn\nuntil scene GamePlayLayer\nautoplay\nuntil rest");
    if (dialogs() == "NoMoreNode") play("back\nuntil dialog FailedNode\nuntil rest");
    const std::string result = dialogs();
    ASSERT_TRUE(result == "SucceedNode" || result == "FailedNode") << "level " << level << ": " << result;
    play(result == "SucceedNode" ? "tap touchNextBtn\nuntil scene GameLevelLayer"
                                 : "tap touchHomeBtn\nuntil scene GameLevelLayer");
    EXPECT_EQ(data->isLevelUnlock(level + 1), result == "SucceedNode");
}

INSTANTIATE_TEST_SUITE_P(Levels1To13, EveryLevelTest, ::testing::Range(1, 14));

}  // namespace
}  // namespace resultstest
