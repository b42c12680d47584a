// The message inbox on the map: its rows, accepting and returning hearts, and a message-list
// reply while it is open.
#include <cstdio>

#include "MapTestSupport.h"
#include "bridge/FaceBookUtil.h"
#include "engine/LayoutReader.h"

namespace maptest {
namespace {

// Plays the game through scripted steps and reads the outcome from the live nodes, the message
// list and the calls sent out. The helpers fetch the column and its rows anew on each call,
// because accepting a message or a list reply changes the rows; a row pointer should not be kept
// across a play().
class InboxTest : public MapTest {
protected:
    // Signed in with `count` messages: gifts ("100") on even rids, requests on odd ones.
    void toMapSignedIn(int count) {
        start();
        toTitle();
        // The account and its messages are set on the title screen, before the play button opens
        // the map, so the map starts out with them.
        FaceBookUtil* social = FaceBookUtil::getInstance();
        social->setIsFbLogin(true);
        social->setMyUserInfo(UserInfo::create("1001", "Me", ""));
        std::vector<engine::RefPtr<MsgInfo>> list;
        // Message 0 is a gift from Friend0 with rid "0", message 1 a request from Friend1 with rid
        // "1", and so on.
        for (int k = 0; k < count; ++k)
            list.push_back(MsgInfo::create("20" + std::to_string(k), "Friend" + std::to_string(k),
                                           k % 2 == 0 ? "100" : "1", "1", std::to_string(k)));
        social->setMsgLsit(std::move(list));
        play("tap touchPlayBtn\nuntil scene GameLevelLayer");
    }
    // Waits for rest as well as for the dialog: tapInRow works out screen positions, which must
    // not still be moving.
    void openInbox() { play("tap touchMsgLetterBtn\nuntil dialog FbMsgNode\nuntil rest"); }
    static MsgDelegate* column() { return map()->getMsgNode()->getMsgDelegate(); }
    static MsgItem* row(std::size_t k) { return column()->getItems().at(k).get(); }
    static std::size_t messages() { return FaceBookUtil::getInstance()->getMsgLsit().size(); }
    // Taps the widget `name` of row k where the player sees it.
    void tapInRow(std::size_t k, const char* name) {
        engine::Node* widget = engine::LayoutReader::findWidgetByName(row(k)->getRowNode(), name);
        // Leaves this helper alone, not the calling test, which goes on with the failure recorded.
        ASSERT_NE(widget, nullptr);
        const engine::Size size = widget->contentSize();
        // The centre is taken in the widget's own space and then converted, so the list's scroll
        // position and the widget's scale are accounted for.
        const engine::Vec2 at = widget->convertToWorldSpace({size.width / 2, size.height / 2});
        char step[64];
        std::snprintf(step, sizeof step, "tap %g %g", at.x, at.y);
        play(step);
    }
    static bool markShown() { return map()->getMsgNewHint()->isVisible(); }
    // The first shown label that starts with `start`, or an empty one.
    [[nodiscard]] ShownLabel labelStarting(std::string_view start) const {
        // Matches by prefix because a row's name and text share one label. Callers check for an
        // empty text before they use the box.
        for (const ShownLabel& label : labels()) {
            if (label.text.starts_with(start)) return label;
        }
        return {};
    }
};

TEST_F(InboxTest, TenMessagesFillTheColumnFromTheTop) {
    toMapSignedIn(10);
    EXPECT_TRUE(markShown());
    openInbox();
    ASSERT_EQ(column()->getItems().size(), 10u);
    const engine::ScrollView* view = map()->getMsgNode()->getMsgRect();
    ASSERT_FLOAT_EQ(view->viewSize().height, 500);
    // Ten rows of 100. Heights count from the bottom, so row k is centred at 1000 - 100k - 50: 950
    // for the first and 50 for the last. Showing the top of 1000 in a view of 500 takes an offset
    // of 500 - 1000 = -500.
    EXPECT_FLOAT_EQ(column()->contentSize().height, 1000);
    EXPECT_FLOAT_EQ(row(0)->position().y, 950);
    EXPECT_FLOAT_EQ(row(9)->position().y, 50);
    EXPECT_FLOAT_EQ(view->contentOffset().y, -500) << "the first row shows at the top";
    EXPECT_NE(row(0)->getMsg(), nullptr);
    EXPECT_EQ(row(0)->getMsg()->getUname(), "Friend0");
    // The driver lists the text the view shows, not the rows its clip hides.
    EXPECT_TRUE(showsLabel(std::string("Friend0") + MsgItem::kGiftText));
    EXPECT_FALSE(showsLabel(std::string("Friend9") + MsgItem::kRequestText));
}

TEST_F(InboxTest, SignedOutShowsNoRows) {
    toMapSignedIn(3);
    // The three messages stay in the list; being signed out alone keeps the column empty.
    FaceBookUtil::getInstance()->setIsFbLogin(false);
    openInbox();
    EXPECT_TRUE(column()->getItems().empty());
}

TEST_F(InboxTest, AcceptTakesTheTickedRowsInOrder) {
    toMapSignedIn(2);
    // Three lives leave room for a gift; a full set is five.
    setEconomy(3, 800);
    openInbox();
    tapInRow(0, "check");
    tapInRow(1, "check");
    // A tap that missed its check box would make the counts below misleading.
    ASSERT_TRUE(row(0)->isChecked() && row(1)->isChecked());
    play("tap touchMsgAcceptBtn\nwait 0.1");
    EXPECT_TRUE(column()->getItems().empty());
    EXPECT_EQ(messages(), 0u);
    // Row 0 is the gift, so 3 + 1 = 4. Row 1 is the request, which sends a heart instead, and both
    // messages are deleted on the server side.
    EXPECT_EQ(lives(), 4) << "one gift taken";
    EXPECT_EQ(sentCount("fb_sendSheart"), 1) << "one request answered";
    EXPECT_EQ(sentCount("fb_delMsg"), 2);
    EXPECT_FALSE(markShown());
}

TEST_F(InboxTest, UntickedRowIgnoresItsHeartButton) {
    toMapSignedIn(1);
    setEconomy(3, 800);
    openInbox();
    // The row was not ticked, so its own button must leave the row, the message and the lives as
    // they were.
    tapInRow(0, "redBtn");
    EXPECT_EQ(column()->getItems().size(), 1u);
    EXPECT_EQ(messages(), 1u);
    EXPECT_EQ(lives(), 3);
    play("tap touchMsgAcceptBtn");
    EXPECT_EQ(messages(), 1u) << "accept leaves unticked rows";
}

// The row's own button removes it: it must live until its handler returns (checked under
// the address sanitizer).
TEST_F(InboxTest, HeartButtonHandlesItsTickedRow) {
    toMapSignedIn(3);
    setEconomy(2, 800);
    openInbox();
    tapInRow(0, "check");
    tapInRow(0, "redBtn");
    EXPECT_EQ(lives(), 3);
    ASSERT_EQ(column()->getItems().size(), 2u);
    // The row with rid "0" is gone and its neighbour has become row 0.
    EXPECT_EQ(row(0)->getMsg()->getRid(), "1");
    // The column is never lower than the view's 500 here, so two rows start at 500 - 50 = 450,
    // where the removed row stood.
    EXPECT_FLOAT_EQ(row(0)->position().y, 450) << "the rest move up";
    EXPECT_EQ(messages(), 2u);
}

TEST_F(InboxTest, HeartAtFullLivesIsKept) {
    toMapSignedIn(1);
    // No setEconomy here: the game starts with its full five lives, so the gift has no place to
    // go.
    openInbox();
    tapInRow(0, "check");
    tapInRow(0, "redBtn");
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(messages(), 1u) << "the gift waits for a free place";
    EXPECT_EQ(sentCount("fb_delMsg"), 0);
    EXPECT_EQ(column()->getItems().size(), 1u);
    EXPECT_TRUE(showsLabel(std::string("Friend0") + MsgItem::kKeptText)) << "the row says why it stays";
}

TEST_F(InboxTest, ALongNameIsCutToEndBeforeTheHeartButtonAndTheLinesAlign) {
    toMapSignedIn(0);
    const std::string name = "Maximiliana Worthington-Smythes";
    ASSERT_EQ(name.size(), 31u);
    // Replaces the empty list while the map is already open; the rows are made from it when the
    // inbox opens.
    FaceBookUtil::getInstance()->setMsgLsit({MsgInfo::create("2001", name, "100", "1", "r1")});
    openInbox();
    const ShownLabel shown = labelStarting("Maximiliana");
    ASSERT_FALSE(shown.text.empty());
    // The first line plus the gift text must give the whole label, so the gift text brings its own
    // line break and the name takes up one line.
    EXPECT_EQ(shown.text, shown.text.substr(0, shown.text.find('\n')) + MsgItem::kGiftText);
    // The bytes are the UTF-8 ellipsis, expected right before the line break.
    EXPECT_NE(shown.text.find("\xE2\x80\xA6\n"), std::string::npos) << "cut with an ellipsis: " << shown.text;
    EXPECT_EQ(std::string(MsgItem::kGiftText).find("\n "), std::string::npos) << "the lines start alike";
    const rapidjson::Document s = state();
    // Without this flag the loop would pass even if no heart button were listed.
    bool beside = false;
    for (const auto& touchable : s["touchables"].GetArray()) {
        if (std::string_view(touchable["name"].GetString()) != "redBtn") continue;
        const engine::Rect button = boxOf(touchable);
        beside = true;
        EXPECT_LE(shown.box.maxX(), button.minX()) << "the name ends before the button";
    }
    EXPECT_TRUE(beside);
}

TEST_F(InboxTest, AcceptClosesUpTheListUnderTheViewsTop) {
    toMapSignedIn(7);
    setEconomy(3, 800);
    openInbox();
    // Measured before accepting, since the label is gone afterwards. Friend2 is a gift like
    // Friend0, so the two labels carry the same text below the name and their tops can be
    // compared.
    const float top = labelStarting("Friend0").box.maxY();
    tapInRow(0, "check");
    tapInRow(1, "check");
    play("tap touchMsgAcceptBtn\nwait 0.1");
    ASSERT_EQ(column()->getItems().size(), 5u);
    const ShownLabel first = labelStarting("Friend2");
    ASSERT_FALSE(first.text.empty());
    EXPECT_FLOAT_EQ(first.box.maxY(), top) << "the first row left stands where the first row stood";
    const engine::ScrollView* view = map()->getMsgNode()->getMsgRect();
    // Seven rows had an offset of 500 - 700 = -200; five rows are 500 high, so it must become 0.
    // Keeping the old offset would shift the list.
    EXPECT_FLOAT_EQ(view->contentOffset().y, view->viewSize().height - column()->contentSize().height);
}

TEST_F(InboxTest, RequestWithoutOwnRecordChangesNothing) {
    toMapSignedIn(2);
    // The player's own id is empty now, so the request in row 1 cannot be answered and must stay
    // in the list.
    FaceBookUtil::getInstance()->setMyUserInfo(UserInfo::create("", "Me", ""));
    openInbox();
    tapInRow(1, "check");
    tapInRow(1, "redBtn");
    EXPECT_EQ(messages(), 2u);
    EXPECT_EQ(sentCount("fb_sendSheart"), 0);
}

TEST_F(InboxTest, MessageListReplyRebuildsTheOpenInbox) {
    toMapSignedIn(1);
    openInbox();
    // Drags the list first, so the reply arrives at a view the player has touched.
    play("drag 400 500 400 700 0.3\nwait 0.5");
    // The reply is addressed to the map's group name.
    ScriptedGame::deliver(
        "{\"to_group\":\"" + map()->getGroupName() +
        "\",\"calling_method_name\":\"FbMsgCallBack\",\"calling_method_params\":{\"list\":["
        "{\"rid\":\"9\",\"uid\":\"2009\",\"uname\":\"Zoe\",\"action\":\"100\",\"heart\":\"1\"},"
        "{\"rid\":\"8\",\"uid\":\"2008\",\"uname\":\"Yan\",\"action\":\"1\",\"heart\":\"1\"}]}}");
    play("wait 0.1");
    // The message already there stays and the two from the reply follow it, which puts Yan last,
    // in row 2.
    ASSERT_EQ(column()->getItems().size(), 3u);
    EXPECT_EQ(row(2)->getMsg()->getUname(), "Yan");
    EXPECT_FLOAT_EQ(map()->getMsgNode()->getMsgRect()->contentOffset().y, 0) << "500 high: the top shows";
    EXPECT_TRUE(markShown());
}

TEST_F(InboxTest, BackKeyClosesTheInbox) {
    toMapSignedIn(1);
    openInbox();
    play("back\nuntil rest");
    // Back closes the dialog and goes no further: the map is still the scene.
    EXPECT_EQ(dialogs(), "");
    EXPECT_EQ(scene(), "GameLevelLayer");
}

}  // namespace
}  // namespace maptest
