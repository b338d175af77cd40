/*
 * Drives a scroll view, with a list and a menu inside it, through simulated one-finger touches and
 * checks who gets each touch. SetUp nests button, menu, list and view in that order and leaves the
 * view unattached to the menu, because the tests differ in when or whether they call
 * setScrollMenu. That call is what lets the view pass its touch rectangle and touch switch on to
 * the menu. Results are read in two places: the view's content offset shows scrolling, the owner's
 * press count shows taps.
 */
#include "app/GGScrollView.h"
#include "MenusTestSupport.h"
#include "app/ScrollMenu.h"

#include <string>

using menus_test::Button;

namespace {

// A 400 x 300 vertical view at (100, 100) over a 400 x 900 list scrolled to its middle
// (offset y -300); one button of the list shows at (300, 250) on the screen.
constexpr eng::Vec2 kButtonOnScreen{300, 250};
// A 900-high list in a 300-high view has offsets from 300 - 900 = -600 up to 0, so -300 leaves
// room for the 40-unit drags without meeting an end.
constexpr float kMiddleOffset = -300;

class GGScrollViewTest : public menus_test::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        eng::Layer* list = eng::Layer::create();
        list->setContentSize(eng::Size(400, 900));
        // The list point (200, 450) is drawn at x 100 + 200 = 300 and y 100 - 300 + 450 = 250,
        // which is kButtonOnScreen. Changing the view's position, the offset or this point breaks
        // that match.
        button = Button(owner, eng::Vec2(200, 450));
        menu = ScrollMenu::createWithArray({button});
        list->addChild(menu);
        view = GGScrollView::create(eng::Size(400, 300), list);
        view->setPosition(100, 100);
        view->setDirection(eng::ScrollView::Direction::Vertical);
        view->setContentOffset(eng::Vec2(0, kMiddleOffset));
        owner->addChild(view);
    }
    float offsetY() const { return view->getContentOffset().y; }

    eng::MenuItem* button = nullptr;
    ScrollMenu* menu = nullptr;
    GGScrollView* view = nullptr;
};

TEST_F(GGScrollViewTest, ADragScrollsTheListAndDoesNotPressTheButtonUnderTheFinger) {
    view->setScrollMenu(menu);
    drag(kButtonOnScreen, kButtonOnScreen + eng::Vec2(0, 40));
    EXPECT_EQ(offsetY(), kMiddleOffset + 40);
    EXPECT_EQ(owner->presses(), 0);
    // The list moved up by 40, so the button now stands at y 290 and the tap has to follow it.
    tap(kButtonOnScreen + eng::Vec2(0, 40));
    EXPECT_EQ(owner->presses(), 1);
}

TEST_F(GGScrollViewTest, TheScrollLockKeepsDragsFromScrolling) {
    view->setScrollLock(true);
    drag(kButtonOnScreen, kButtonOnScreen + eng::Vec2(0, 40));
    EXPECT_EQ(offsetY(), kMiddleOffset);
    view->setScrollLock(false);
    drag(kButtonOnScreen, kButtonOnScreen + eng::Vec2(0, 40));
    EXPECT_EQ(offsetY(), kMiddleOffset + 40);
}

// The rectangle covers only the view's upper half; the button's row is drawn below it. The menu
// takes the rectangle whether it is attached before or after the rectangle is set.
class GGScrollViewRectangleTest : public GGScrollViewTest, public testing::WithParamInterface<bool> {};

TEST_P(GGScrollViewRectangleTest, RefusesTouchesOutsideItForTheViewAndItsMenu) {
    const bool attachFirst = GetParam();
    if (attachFirst) {
        view->setScrollMenu(menu);
    }
    // The rectangle is in screen units and spans y 260 to 400. The button's centre at y 250 falls
    // outside it, while the last drag starts inside at y 300.
    view->EnableTouchArea(eng::Rect(100, 260, 400, 140));
    if (!attachFirst) {
        view->setScrollMenu(menu);
    }
    EXPECT_TRUE(menu->IsTouchAreaActive());
    tap(kButtonOnScreen);
    EXPECT_EQ(owner->presses(), 0);
    drag(kButtonOnScreen, kButtonOnScreen + eng::Vec2(0, 40));
    EXPECT_EQ(offsetY(), kMiddleOffset);
    drag(eng::Vec2(300, 300), eng::Vec2(300, 340));
    EXPECT_EQ(offsetY(), kMiddleOffset + 40);
}

INSTANTIATE_TEST_SUITE_P(AttachOrder, GGScrollViewRectangleTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             // The suffix becomes part of the test's name, so it must be unique
                             // and hold no spaces.
                             return std::string(info.param ? "MenuAttachedFirst" : "MenuAttachedLater");
                         });

TEST_F(GGScrollViewTest, DisablingTheRectangleFreesTheViewAndTheMenu) {
    view->setScrollMenu(menu);
    view->EnableTouchArea(eng::Rect(100, 260, 400, 140));
    view->DisableTouchArea();
    EXPECT_FALSE(menu->IsTouchAreaActive());
    tap(kButtonOnScreen);
    EXPECT_EQ(owner->presses(), 1);
}

TEST_F(GGScrollViewTest, SwitchingTheViewsTouchSwitchesItsMenu) {
    view->setScrollMenu(menu);
    view->setTouchEnabled(false);
    EXPECT_FALSE(menu->isTouchEnabled());
    tap(kButtonOnScreen);
    drag(kButtonOnScreen, kButtonOnScreen + eng::Vec2(0, 40));
    EXPECT_EQ(owner->presses(), 0);
    EXPECT_EQ(offsetY(), kMiddleOffset);
    view->setTouchEnabled(true);
    EXPECT_TRUE(menu->isTouchEnabled());
    tap(kButtonOnScreen);
    EXPECT_EQ(owner->presses(), 1);
}

} // namespace
