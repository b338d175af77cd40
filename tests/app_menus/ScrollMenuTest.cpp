/*
 * Checks when a scroll menu turns a touch into a press and when it drops it. Three things decide:
 * how far the finger ends from where it went down, whether the menu's touch is on at the release,
 * and whether the touch began inside the optional rectangle. The touch-off tests run once for each
 * entry of kSwitchers, so every route to the switch must give the same result. Presses are counted
 * by the owner, and the count grows until a test clears its senders.
 */
#include "app/ScrollMenu.h"
#include "MenusTestSupport.h"
#include "app/GGScrollView.h"

#include <functional>
#include <ostream>

using menus_test::Button;

namespace {

constexpr eng::Vec2 kButtonAt{200, 300};

class ScrollMenuTest : public menus_test::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        button = Button(owner, kButtonAt);
        menu = ScrollMenu::createWithArray({button});
        owner->addChild(menu);
    }

    eng::MenuItem* button = nullptr;
    ScrollMenu* menu = nullptr;
};

TEST_F(ScrollMenuTest, StandsAtTheOriginWithTheCancelWhileOffOptionOnAndNoRectangle) {
    EXPECT_EQ(menu->getPosition(), eng::Vec2(0, 0));
    EXPECT_TRUE(menu->IsCancelTapWhileTouchOff());
    EXPECT_FALSE(menu->IsTouchAreaActive());
    tap(kButtonAt);
    EXPECT_EQ(owner->presses(), 1);
}

TEST_F(ScrollMenuTest, ADragOfMoreThanSevenAndAHalfPointsOnEitherAxisCancelsTheTap) {
    struct Case {
        eng::Vec2 drag;
        bool pressed;
    };
    // Each axis is compared by itself and the limit is inclusive. The drag (7.5, -7.5) is about
    // 10.6 long and still presses, while (7.6, 0) is shorter and cancels. The exact 7.5 works as
    // an edge because a float holds it without rounding, as it does the sums with 200 and 300.
    const Case cases[] = {
        {{0, 0}, true},     {{7.5f, 0}, true},     {{-7.5f, 0}, true},    {{0, 7.5f}, true},
        {{0, -7.5f}, true}, {{7.5f, -7.5f}, true}, {{7.6f, 0}, false},    {{-7.6f, 0}, false},
        {{0, 7.6f}, false}, {{0, -7.6f}, false},   {{7.6f, 7.6f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
        // The owner lives through the whole table, so without this the presses of earlier cases
        // would be counted again.
        owner->senders.clear();
        drag(kButtonAt, kButtonAt + c.drag);
        EXPECT_EQ(owner->presses(), c.pressed ? 1 : 0);
        EXPECT_FALSE(button->isSelected());
    }
}

TEST_F(ScrollMenuTest, OnlyTheDistanceFromDownToUpCountsNotTheWayBetween) {
    down(kButtonAt);
    // The finger strays 30 units, four times the limit, then returns to 3. Only the 3 counts, so
    // leaving the limit on the way must not cancel for good.
    move(kButtonAt + eng::Vec2(30, 0));
    move(kButtonAt + eng::Vec2(3, 0));
    up(kButtonAt + eng::Vec2(3, 0));
    EXPECT_EQ(owner->presses(), 1);
}

// The ways a screen switches a scroll menu's touch: its own pointer, the base scene's GGMenu
// lists, and the scroll view it is attached to.
struct Switcher {
    const char* name;
    // Every entry gets both pointers and uses just one, which lets one test body serve menu and
    // view alike.
    std::function<void(ScrollMenu*, GGScrollView*, bool)> set;
};

// GoogleTest finds this by argument lookup and uses it to name the parameter in its output; it has
// to stay in the same namespace as Switcher.
void PrintTo(const Switcher& switcher, std::ostream* out) {
    *out << switcher.name;
}

class ScrollMenuTouchOffTest : public ScrollMenuTest, public testing::WithParamInterface<Switcher> {
protected:
    void SetUp() override {
        ScrollMenuTest::SetUp();
        // The view has no content and is not added to the scene. It is here to forward its touch
        // switch to the menu, which stays a child of the owner.
        view = GGScrollView::create(eng::Size(960, 640), nullptr);
        view->setScrollMenu(menu);
    }
    void switchTouch(bool on) { GetParam().set(menu, view, on); }

    GGScrollView* view = nullptr;
};

TEST_P(ScrollMenuTouchOffTest, ATapEndingWhileTheTouchIsOffIsCancelledByDefault) {
    down(kButtonAt);
    ASSERT_TRUE(button->isSelected());
    // Switching off in mid-tap does not swallow the release: the up still reaches the menu, and
    // the cancel option decides whether it presses. The button must be deselected either way.
    switchTouch(false);
    up(kButtonAt);
    EXPECT_EQ(owner->presses(), 0);
    EXPECT_FALSE(button->isSelected());
}

TEST_P(ScrollMenuTouchOffTest, WithTheOptionClearedATapEndingWhileTheTouchIsOffStillPresses) {
    menu->SetCancelTapWhileTouchOff(false);
    down(kButtonAt);
    switchTouch(false);
    up(kButtonAt);
    EXPECT_EQ(owner->presses(), 1);
    EXPECT_FALSE(button->isSelected());
}

TEST_P(ScrollMenuTouchOffTest, WhileOffNoNewTapIsTakenAndSwitchingOnTakesThemAgain) {
    menu->SetCancelTapWhileTouchOff(false);
    switchTouch(false);
    EXPECT_FALSE(menu->isTouchEnabled());
    tap(kButtonAt);
    EXPECT_EQ(owner->presses(), 0);
    switchTouch(true);
    tap(kButtonAt);
    EXPECT_EQ(owner->presses(), 1);
}

// The casts call the switch through a base type's declaration, as code holding just a base pointer
// would. The entries agree only while that call still ends in the same operation on the menu.
const Switcher kSwitchers[] = {
    {"ScrollMenu", [](ScrollMenu* m, GGScrollView*, bool on) { m->setTouchEnabled(on); }},
    {"GGMenu", [](ScrollMenu* m, GGScrollView*, bool on) { static_cast<GGMenu*>(m)->setTouchEnabled(on); }},
    {"EngineLayer",
     [](ScrollMenu* m, GGScrollView*, bool on) { static_cast<eng::Layer*>(m)->setTouchEnabled(on); }},
    {"GGScrollView", [](ScrollMenu*, GGScrollView* v, bool on) { v->setTouchEnabled(on); }},
    {"EngineScrollView",
     [](ScrollMenu*, GGScrollView* v, bool on) { static_cast<eng::ScrollView*>(v)->setTouchEnabled(on); }},
};

INSTANTIATE_TEST_SUITE_P(Switchers, ScrollMenuTouchOffTest, testing::ValuesIn(kSwitchers),
                         [](const testing::TestParamInfo<Switcher>& info) {
                             return std::string(info.param.name);
                         });

// The switch is one operation whatever type it is reached through: off through one, on through another.
TEST_F(ScrollMenuTest, OffThroughOneTypeAndOnThroughAnotherTakesTapsAgain) {
    GGScrollView* view = GGScrollView::create(eng::Size(960, 640), nullptr);
    view->setScrollMenu(menu);
    // All 25 pairs are tried on one menu. Each pass ends with the touch on, which is the state the
    // next one starts from.
    for (const Switcher& off : kSwitchers) {
        for (const Switcher& on : kSwitchers) {
            SCOPED_TRACE(std::string(off.name) + " off, " + on.name + " on");
            owner->senders.clear();
            off.set(menu, view, false);
            tap(kButtonAt);
            EXPECT_EQ(owner->presses(), 0);
            on.set(menu, view, true);
            tap(kButtonAt);
            EXPECT_EQ(owner->presses(), 1);
        }
    }
}

TEST_F(ScrollMenuTest, WithARectangleTouchesStartingOutsideItAreRefused) {
    // The rectangle's right edge cuts the button in half.
    menu->EnableTouchArea(eng::Rect(0, 0, 200, 640));
    // The button is 100 wide and centred at x 200, so it covers 150 to 250. This tap at x 220 hits
    // the button but starts outside the rectangle, which ends at 200.
    tap(kButtonAt + eng::Vec2(20, 0));
    EXPECT_EQ(owner->presses(), 0);
    // Starting inside and ending outside is still a tap on the button.
    drag(kButtonAt - eng::Vec2(4, 0), kButtonAt + eng::Vec2(3, 0));
    // The drag ran from x 196 to x 203, leaving the rectangle but moving 7 units, which is under
    // the 7.5 that would cancel it.
    EXPECT_EQ(owner->presses(), 1);
    menu->DisableTouchArea();
    tap(kButtonAt + eng::Vec2(20, 0));
    // The count was not cleared, so 2 means one more press since the drag.
    EXPECT_EQ(owner->presses(), 2);
}

} // namespace
