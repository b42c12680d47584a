// The dialog base's life: opening, closing, the mask, the leaf effect, the banner mode, and
// the requests it drops while a timeline runs.
#include "ShellTestSupport.h"
#include "data/MusicHandle.h"
#include "dialog/Dialog.h"
#include "engine/ClippingNode.h"
#include "engine/ParticleSystem.h"
#include "scene/GameMainScene.h"

namespace shelltest {
namespace {

// The waits in the tests below are tuned to this file: its opening is still running after 0.4 s
// and over by 0.6 s, and its closing is over within 0.3 s. Change the timelines and the waits must
// change with them.
const std::string kPlainFile = std::string(FRUIT_FIXTURES_DIR) + "/dialog/plain.ccbi";
const std::string kLoopingFile = std::string(FRUIT_FIXTURES_DIR) + "/dialog/looping.ccbi";

// A dialog that counts its fills and can be a banner.
class CountingDialog : public Dialog {
public:
    static engine::RefPtr<CountingDialog> create(const std::string& file) {
        engine::RefPtr<CountingDialog> dialog(new CountingDialog());
        dialog->m_File = file;
        // Points into the dialog's own copy of the name, not into the argument, which may be a
        // temporary of the caller. So m_File has to be set first and left alone afterwards.
        dialog->m_CcbiFile = dialog->m_File.c_str();
        return dialog;
    }
    // Counts how often the content is made, while m_fills counts how often it is filled: two
    // openings of one dialog give 1 and 2.
    void initappear() override { ++m_initappears; }
    void initContent() override { ++m_fills; }
    // Gives the close button of the file its action, so that scripts can tap it. Another name or
    // another target gets an empty callback.
    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override {
        if (target == this && name == "touchCloseBtn") return [this](engine::Ref* sender) { close(sender); };
        return {};
    }
    // Replaces the modal defaults. The banner test calls this before setup(), which it uses in
    // place of appear(), so the mode is known before anything is shown.
    void makeBanner(bool removeAfter, std::function<void()> callback) {
        m_ShowMode = kTransient;
        m_MaskEnabled = false;
        m_RemoveAfterAppear = removeAfter;
        m_AppearCallback = std::move(callback);
    }

    std::string m_File;
    int m_initappears = 0;
    int m_fills = 0;
};

class DialogTest : public ShellTest {
protected:
    // The title layer takes over the only reference, so the returned pointer is good only while
    // something still holds the dialog. It is read before the move, which empties the RefPtr.
    CountingDialog* add(const std::string& file) {
        engine::RefPtr<CountingDialog> dialog = CountingDialog::create(file);
        CountingDialog* raw = dialog.get();
        layer<GameMainLayer>()->addChild(std::move(dialog), Dialog::kOwnerZ);
        return raw;
    }
    // The order matters: the base makes the folder that start() uses for the player store, and
    // add() needs the title layer to be the running scene's first child.
    void SetUp() override {
        ShellTest::SetUp();
        start();
        toTitle();
    }
};

TEST_F(DialogTest, OpensOverASwallowingMaskWithTheLeafAndClosesAfterItsTimeline) {
    CountingDialog* dialog = add(kPlainFile);
    dialog->appear();
    EXPECT_TRUE(dialog->getIsShow());
    ASSERT_NE(dialog->getMaskLayer(), nullptr);
    EXPECT_EQ(dialog->getMaskLayer()->zOrder(), Dialog::kMaskZ);
    EXPECT_EQ(dialog->getContentNode()->zOrder(), Dialog::kContentZ);
    ASSERT_NE(dialog->getLeafNode(), nullptr);
    // The leaves fall from just above the dialog's pictures and show only over them.
    const engine::Rect area = dialog->contentArea();
    // An empty area would let the position and stencil checks below pass without proving anything.
    EXPECT_GT(area.size.width, 0);
    EXPECT_LT(area.maxY(), engine::Director::instance().visibleSize().height);
    EXPECT_EQ(dialog->getLeafNode()->position(), engine::Vec2(Dialog::kLeafPosition.x, area.maxY() + Dialog::kLeafAbove));
    auto* clip = dynamic_cast<engine::ClippingNode*>(dialog->getLeafNode()->parent());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->parent(), dialog);
    EXPECT_EQ(clip->zOrder(), Dialog::kLeafZ);
    // One rectangle, equal to the content area, means that leaves are cut off at the edges of the
    // pictures and not at those of the screen.
    ASSERT_EQ(clip->stencilWorldRects().size(), 1u);
    EXPECT_EQ(clip->stencilWorldRects()[0], area);
    auto* leaf = dynamic_cast<engine::ParticleSystem*>(dialog->getLeafNode());
    ASSERT_NE(leaf, nullptr);
    EXPECT_FALSE(leaf->isBlendAdditive());
    EXPECT_EQ(dialog->m_fills, 1);

    // The title's buttons below the mask are out of reach.
    play("until rest\ntap touchMusicBtn");
    // The tap step itself succeeds, or play() would have failed the test, so the unchanged setting
    // is what shows that the mask swallowed the touch.
    EXPECT_TRUE(MusicHandle::getInstance()->getBgmOn());
    play("tap touchCloseBtn");
    EXPECT_FALSE(dialog->getIsShow());
    EXPECT_FALSE(leaf->isActive()) << "no leaf starts falling once the dialog closes";
    EXPECT_EQ(dialog->getMaskLayer(), nullptr) << "the mask goes when the closing starts";
    // Closing has two stages: the shown flag and the mask go at once, but the content stays
    // visible until the closing timeline ends.
    EXPECT_TRUE(dialog->getContentNode()->isVisible());
    play("wait 0.3");
    EXPECT_FALSE(dialog->getContentNode()->isVisible());
}

TEST_F(DialogTest, DisappearWhileOpeningIsRefusedAndSaysSo) {
    CountingDialog* dialog = add(kPlainFile);
    dialog->appear();
    play("wait 0.2");
    EXPECT_FALSE(dialog->disappear({})) << "a dialog cannot close before it has opened";
    EXPECT_TRUE(dialog->getIsShow());
    play("wait 0.4");
    bool closed = false;
    // About 0.6 s have passed, so the opening is over and the close is accepted. The refused call
    // after it brings an empty callback, which must not replace this one: closed still becomes
    // true.
    EXPECT_TRUE(dialog->disappear([&] { closed = true; }));
    EXPECT_FALSE(dialog->disappear({})) << "a second close while closing does nothing";
    play("wait 0.3");
    EXPECT_TRUE(closed);
}

TEST_F(DialogTest, AppearWhileClosingNeitherOpensNorRefills) {
    CountingDialog* dialog = add(kPlainFile);
    dialog->appear();
    play("wait 0.6");
    ASSERT_TRUE(dialog->disappear({}));
    // This call falls inside the closing timeline and is dropped, not queued: the dialog stays
    // closed until appear() is called again after the wait.
    dialog->appear();
    EXPECT_FALSE(dialog->getIsShow());
    EXPECT_EQ(dialog->m_fills, 1) << "a dialog still closing is not refilled";
    play("wait 0.3");
    dialog->appear();
    EXPECT_TRUE(dialog->getIsShow());
    EXPECT_EQ(dialog->m_fills, 2);
    EXPECT_EQ(dialog->m_initappears, 1) << "the content is made once and reused";
}

TEST_F(DialogTest, ABannerRemovesItselfAfterItsAppearTimelineThenCallsBack) {
    CountingDialog* dialog = add(kPlainFile);
    bool called = false;
    bool removedFirst = false;
    // The banner is still alive while its callback runs, but no longer with its owner.
    dialog->makeBanner(true, [&called, &removedFirst, banner = dialog] {
        called = true;
        removedFirst = banner->parent() == nullptr;
    });
    engine::Node* owner = layer<GameMainLayer>();
    // Counted with the banner already added, so its removal shows as exactly one child fewer.
    const std::size_t children = owner->childrenCount();
    dialog->setup();
    EXPECT_EQ(dialog->getMaskLayer(), nullptr) << "banners have no mask";
    EXPECT_EQ(dialog->getLeafNode(), nullptr) << "nor the leaf";
    // Removal may destroy the banner, so from here on the test looks only at the owner and the two
    // flags.
    dialog = nullptr;
    play("wait 0.4");
    EXPECT_FALSE(called);
    EXPECT_EQ(owner->childrenCount(), children);
    play("wait 0.2");
    EXPECT_TRUE(called);
    EXPECT_EQ(owner->childrenCount(), children - 1);
    EXPECT_TRUE(removedFirst);
}

TEST_F(DialogTest, EachModalOpeningHasAFreshLeafEvenAfterTheLastOneFellAway) {
    CountingDialog* dialog = add(kPlainFile);
    dialog->appear();
    engine::Node* first = dialog->getLeafNode();
    play("wait 0.6");
    ASSERT_TRUE(dialog->disappear({}));
    EXPECT_EQ(dialog->getLeafNode(), first) << "the leaf is not removed on closing";
    play("wait 8");
    EXPECT_EQ(first->parent(), nullptr) << "the effect leaves when it has fallen";
    dialog->appear();
    ASSERT_NE(dialog->getLeafNode(), nullptr);
    EXPECT_NE(dialog->getLeafNode(), first);
    // Two levels up, because the leaf hangs in a clipping node and that node is the dialog's
    // child.
    EXPECT_EQ(dialog->getLeafNode()->parent()->parent(), dialog);
}

// A looping timeline has no end, so the opening could never finish. The refusal comes before any
// content is made or filled, which leaves the dialog as if appear() had not been called.
TEST_F(DialogTest, AFileWhoseAppearTimelineLoopsIsRefused) {
    CountingDialog* dialog = add(kLoopingFile);
    dialog->appear();
    EXPECT_FALSE(dialog->getIsShow());
    EXPECT_EQ(dialog->getContentNode(), nullptr);
    EXPECT_EQ(dialog->m_fills, 0);
}

}  // namespace
}  // namespace shelltest
