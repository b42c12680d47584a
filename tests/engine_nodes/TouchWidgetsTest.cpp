/*
 * Sends touches to menus, control buttons, layout buttons and check boxes and checks which
 * callbacks run, in what order, and which picture shows meanwhile. The controls share one size and
 * place, so the same inside and outside points serve them all. Where it matters whether a control
 * claimed a touch, a counting listener sits behind it: a claimed touch leaves that count at 0.
 * Touches go straight to the event dispatcher, and no test here needs a frame to pass.
 */
#include <string>
#include <vector>

#include "NodesFixture.h"
#include "engine/ControlButton.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/TouchListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

using namespace engine;

namespace {

// Every touch control below is 100 x 40 and centred at (400, 300): it spans x 350..450, y 280..320.
constexpr Vec2 kCentre{400, 300};
constexpr Vec2 kInside{420, 310};
constexpr Vec2 kOutside{600, 900};

}  // namespace

class TouchWidgetsTest : public NodesTest {
protected:
    // A listener behind everything that records what reaches it.
    void addBackstop() {
        RefPtr<TouchListener> listener = TouchListener::create();
        // Returning true claims the touch. The count therefore tells how many touches no control
        // in front took.
        listener->onTouchBegan = [this](Touch&) {
            ++backstopBegan;
            return true;
        };
        events().addListenerWithFixedPriority(listener, 1);
    }
    // Presses and lifts the same touch id with no move between, so a release elsewhere is known
    // only from the end point.
    void tap(Vec2 down, Vec2 up) {
        events().touchBegan(0, down);
        events().touchEnded(0, up);
    }
    int backstopBegan = 0;
};

// One row of a press and release, shared by the menu and control button tests, so both are held to
// the same rules for claiming a touch.
struct TapCase {
    const char* name;
    bool enabled;
    Vec2 down;
    Vec2 up;
    // Expected number of callbacks. The control button test uses it as a flag too: nonzero means a
    // release inside.
    int fired;
    bool reachesBehind;  // the touch was not claimed
};

class MenuTapTest : public TouchWidgetsTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MenuTapTest, FiresOnlyWhenPressedAndReleasedOnAnEnabledItem) {
    const TapCase& c = GetParam();
    // Keeps the senders instead of a count, so the test can also check that the callback receives
    // the item itself.
    std::vector<Ref*> senders;
    RefPtr<MenuItemImage> item =
        MenuItemImage::create(textures(), "button.png", "pressed.png", "disabled.png",
                              [&](Ref* s) { senders.push_back(s); });
    item->setPosition(kCentre);
    item->setEnabled(c.enabled);
    RefPtr<Menu> menu = Menu::create(designSize(), {item});
    // With the menu at the origin, the item's position is also its scene position, which the touch
    // points rely on.
    menu->setPosition(0, 0);
    scene().addChild(menu);
    // Added after the menu, yet expected to get only what the menu leaves: the order comes from
    // priority, not from the time of adding.
    addBackstop();

    tap(c.down, c.up);
    EXPECT_EQ(static_cast<int>(senders.size()), c.fired);
    for (Ref* s : senders) EXPECT_EQ(s, item.get());
    EXPECT_EQ(backstopBegan, c.reachesBehind ? 1 : 0);
    EXPECT_FALSE(item->isSelected());
}

// OnTheEdge presses the lowest corner (350, 280) and lifts at the highest (450, 320), so both
// borders count as inside. In OutsideThenInside the press is not claimed, and sliding onto the
// item later cannot fire it.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuTapTest,
    ::testing::Values(TapCase{"InsideInside", true, kInside, kInside, 1, false},
                      TapCase{"OnTheEdge", true, {350, 280}, {450, 320}, 1, false},
                      TapCase{"InsideThenOutside", true, kInside, kOutside, 0, false},
                      TapCase{"OutsideThenInside", true, kOutside, kInside, 0, true},
                      TapCase{"Disabled", false, kInside, kInside, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchWidgetsTest, MenuHighlightsThePressedItemAndFollowsTheFinger) {
    int firedA = 0, firedB = 0;
    RefPtr<MenuItemImage> a =
        MenuItemImage::create(textures(), "button.png", "pressed.png", {}, [&](Ref*) { ++firedA; });
    RefPtr<MenuItemImage> b =
        MenuItemImage::create(textures(), "button.png", "pressed.png", {}, [&](Ref*) { ++firedB; });
    a->setPosition(kCentre);
    // b spans y 380..420, leaving a gap of 60 above a, and (400, 400) is its centre.
    b->setPosition(kCentre.x, kCentre.y + 100);
    scene().addChild(Menu::create(designSize(), {a, b}));

    events().touchBegan(0, kInside);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(a->shownImage(), a->selectedImage());
    events().touchMoved(0, {400, 400});  // onto b
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    events().touchEnded(0, {400, 400});
    // The item under the finger at release fires, not the one where the press began.
    EXPECT_EQ(firedA, 0);
    EXPECT_EQ(firedB, 1);
    EXPECT_EQ(b->shownImage(), b->normalImage());

    a->setEnabled(false);
    EXPECT_EQ(a->shownImage(), a->normalImage());  // no disabled picture: the normal one stays
}

TEST_F(TouchWidgetsTest, MenuItemMayDisableItselfOrRemoveTheMenuFromItsCallback) {
    int fired = 0;
    RefPtr<Menu> menu = Menu::create(designSize());
    RefPtr<MenuItemImage> item =
        MenuItemImage::create(textures(), "button.png", {}, {}, [&](Ref* sender) {
            ++fired;
            // The cast holds because the sender is the item that was pressed.
            static_cast<MenuItem*>(sender)->setEnabled(false);
        });
    item->setPosition(kCentre);
    menu->addChild(item);
    scene().addChild(menu);
    // The first press disables the item from within its own callback, while the menu is still
    // handling the release.
    tap(kInside, kInside);
    tap(kInside, kInside);  // disabled by the first press: not delivered
    EXPECT_EQ(fired, 1);

    item->setEnabled(true);
    // Replaces the first callback, so this press no longer disables the item.
    item->setCallback([&](Ref*) {
        ++fired;
        // Takes away the scene's reference to the menu and then the test's, all inside the menu's
        // own handling of the release. The item outlives this because the test holds its own
        // reference to it.
        menu->removeFromParent();
        menu.reset();  // the scene held the last other reference
    });
    tap(kInside, kInside);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(scene().childrenCount(), 0u);
}

TEST_F(TouchWidgetsTest, HiddenMenuTakesNoTouches) {
    int fired = 0;
    RefPtr<MenuItemImage> item =
        MenuItemImage::create(textures(), "button.png", {}, {}, [&](Ref*) { ++fired; });
    item->setPosition(kCentre);
    RefPtr<Node> holder = Node::create();
    holder->addChild(Menu::create(designSize(), {item}));
    scene().addChild(holder);
    // Hides the holder and not the menu, so the menu has to take its ancestors' visibility into
    // account before it claims a touch.
    holder->setVisible(false);
    addBackstop();
    tap(kInside, kInside);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(backstopBegan, 1);
}

class ControlButtonTapTest : public TouchWidgetsTest,
                             public ::testing::WithParamInterface<TapCase> {};

TEST_P(ControlButtonTapTest, ReportsTouchDownAndUpInsideOnlyWhileEnabled) {
    const TapCase& c = GetParam();
    RefPtr<ControlButton> button = ControlButton::create(textures(), "button.png");
    button->setPosition(kCentre);
    button->setEnabled(c.enabled);
    // The trailing underscore keeps this local from hiding the fixture's events(), which is called
    // further down.
    std::vector<std::string> events_;
    // Builds a handler that notes a fixed word. The word is captured by value because the
    // parameter is gone once record returns; the list and the button outlive the handler's calls.
    auto record = [&](const char* what) {
        return [&events_, what, &button](Ref* sender, ControlEvent) {
            EXPECT_EQ(sender, button.get());
            events_.emplace_back(what);
        };
    };
    button->addHandler(ControlEvent::TouchDown, record("down"));
    button->addHandler(ControlEvent::TouchUpInside, record("upInside"));
    button->addHandler(ControlEvent::TouchUpOutside, record("upOutside"));
    scene().addChild(button);
    addBackstop();

    events().touchBegan(0, c.down);
    // Checked only for a release inside. InsideThenOutside is highlighted by the press as well,
    // but its fired is 0, so that row skips this check.
    if (c.fired) {
        EXPECT_TRUE(button->isHighlighted());
    }
    events().touchEnded(0, c.up);
    std::vector<std::string> expected;
    // An unclaimed touch reports nothing at all. InsideThenOutside gives {"down", "upOutside"}:
    // once the press is claimed, the button hears of the release wherever it happens.
    if (!c.reachesBehind) expected = {"down", c.fired ? "upInside" : "upOutside"};
    EXPECT_EQ(events_, expected);
    EXPECT_EQ(backstopBegan, c.reachesBehind ? 1 : 0);
    EXPECT_FALSE(button->isHighlighted());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ControlButtonTapTest,
    ::testing::Values(TapCase{"InsideInside", true, kInside, kInside, 1, false},
                      TapCase{"InsideThenOutside", true, kInside, kOutside, 0, false},
                      TapCase{"OutsideThenInside", true, kOutside, kInside, 0, true},
                      TapCase{"Disabled", false, kInside, kInside, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchWidgetsTest, ControlButtonShowsItsHighlightedBackgroundWhilePressed) {
    RefPtr<ControlButton> button = ControlButton::create(textures(), "button.png");
    button->setHighlightedBackground(Sprite::create(textures(), "pressed.png"));
    button->setPosition(kCentre);
    scene().addChild(button);
    EXPECT_EQ(button->contentSize(), Size(100, 40));
    EXPECT_EQ(button->shownBackground(), button->background());
    events().touchBegan(0, kInside);
    EXPECT_NE(button->shownBackground(), button->background());
    // Leaving the button restores the normal background while the touch is still down.
    events().touchMoved(0, kOutside);
    EXPECT_EQ(button->shownBackground(), button->background());
    events().touchCancelled(0, kOutside);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(TouchWidgetsTest, LayoutButtonReportsBeganThenEndedInsideOrCanceledOutside) {
    RefPtr<ui::Button> button =
        ui::Button::create(textures(), "button.png", "pressed.png", "disabled.png");
    button->setPosition(kCentre);
    std::vector<ui::TouchEventType> seen;
    button->addTouchEventListener([&](Ref* sender, ui::TouchEventType type) {
        EXPECT_EQ(sender, button.get());
        seen.push_back(type);
    });
    scene().addChild(button);

    events().touchBegan(0, kInside);
    // The texture key contains the file name, which tells the pictures apart without comparing
    // pixels.
    EXPECT_EQ(button->shownPicture()->texture()->key().find("pressed.png") != std::string::npos,
              true);
    events().touchMoved(0, {410, 300});
    events().touchEnded(0, {410, 300});
    events().touchBegan(0, kInside);
    // A plain end outside the button, not a cancelled touch, yet it is reported as Canceled.
    events().touchEnded(0, kOutside);
    using T = ui::TouchEventType;
    // Only the first press has a Moved, because only that one sent a move.
    EXPECT_EQ(seen, (std::vector<T>{T::Began, T::Moved, T::Ended, T::Began, T::Canceled}));

    seen.clear();
    button->setEnabled(false);
    // The disabled picture shows at once, before any frame is drawn.
    EXPECT_NE(button->shownPicture()->texture()->key().find("disabled.png"), std::string::npos);
    tap(kInside, kInside);
    EXPECT_TRUE(seen.empty());
}

TEST_F(TouchWidgetsTest, CheckBoxTogglesOnReleaseInsideAndReportsTheNewState) {
    RefPtr<ui::CheckBox> check = ui::CheckBox::create(textures(), "button.png", "pressed.png");
    check->setPosition(kCentre);
    std::vector<std::string> seen;
    check->addEventListener([&](Ref*, ui::CheckBoxEventType type) {
        seen.emplace_back(type == ui::CheckBoxEventType::Selected ? "selected" : "unselected");
    });
    check->addTouchEventListener([&](Ref*, ui::TouchEventType type) {
        // Keeps Ended only, so the list shows its order against the state change and leaves out
        // Began and Canceled.
        if (type == ui::TouchEventType::Ended) seen.emplace_back("ended");
    });
    scene().addChild(check);

    tap(kInside, kInside);
    EXPECT_TRUE(check->isSelected());
    tap(kInside, kOutside);  // released outside: no change
    EXPECT_TRUE(check->isSelected());
    tap(kInside, kInside);
    EXPECT_FALSE(check->isSelected());
    // The state changes before Ended is reported, so a handler of Ended already reads the new
    // state. The tap released outside adds no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"selected", "ended", "unselected", "ended"}));

    check->setSelected(true);  // silent
    // Still the four entries from the taps: setting the state from the program calls no listener.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(TouchWidgetsTest, FadingAMenuFadesItsItemsPicturesWhileAPlainNodeKeepsItsChildren) {
    RefPtr<MenuItemImage> item =
        MenuItemImage::create(textures(), "button.png", "pressed.png", {}, [](Ref*) {});
    RefPtr<Menu> menu = Menu::create(designSize(), {item});
    scene().addChild(menu);
    // The opacity has to pass two levels, from the menu to the item and from the item to its
    // picture.
    menu->setOpacity(0);
    ASSERT_FALSE(item->children().empty());
    EXPECT_EQ(item->children().front()->displayedOpacity(), 0);

    RefPtr<Node> holder = Node::create();  // a transparent frame around visible content
    RefPtr<Node> content = Node::create();
    holder->addChild(content);
    holder->setOpacity(0);
    // Opacity does not cascade from a plain node unless that is switched on, so the content stays
    // at 255 under a holder at 0.
    EXPECT_EQ(content->displayedOpacity(), 255);
}
