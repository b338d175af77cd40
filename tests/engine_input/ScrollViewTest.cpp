/*
 * Checks where a scroll view lets its container go: by direct offset, by animation and by drag.
 * Offsets are the container's position within the view, so scrolling right or up makes them
 * negative. The fixture puts the view in the scene with a delegate that records the offsets it is
 * told of. Drags travel through the touch dispatcher, while animations and the bounce back advance
 * only as the test runs frames.
 */
#include "InputTestSupport.h"

#include "base/RefPtr.h"
#include "input/Menu.h"
#include "input/ScrollView.h"

using namespace eng;
using input_test::journal;

namespace {

using Lines = std::vector<std::string>;

// Records offsets and, on request, corrects them from inside the callback, which calls back into
// the view while it is still reporting.
class CountingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override {
        // Recorded before the clamp, so the list shows the offset that was asked for and not the
        // corrected one.
        offsets.push_back(view->getContentOffset());
        if (clamp) {
            const Vec2 low = view->minContainerOffset();
            const Vec2 offset = view->getContentOffset();
            // Each axis is held between the minimum and 0: an x of 30 becomes 0, an x of -500
            // becomes -400. If the view reported this nested change as well, the list would grow
            // by another entry.
            view->setContentOffset(
                Vec2(std::max(low.x, std::min(0.0f, offset.x)), std::max(low.y, std::min(0.0f, offset.y))));
        }
    }
    std::vector<Vec2> offsets;
    bool clamp = false;
};

// A 200 x 100 view at (100, 100) onto a 600 x 300 container: offsets run from (-400, -200) to (0, 0).
class ScrollViewTest : public input_test::InputTest {
protected:
    // The limits follow from these sizes: 200 - 600 = -400 across and 100 - 300 = -200 up. The
    // view covers x 100 to 300 and y 100 to 200 on screen, which the touch positions below rely
    // on.
    void SetUp() override {
        InputTest::SetUp();
        container = Layer::create();
        container->setContentSize(Size(600, 300));
        view = ScrollView::create(Size(200, 100), container);
        view->setPosition(Vec2(100, 100));
        view->setDelegate(&delegate);
        scene->addChild(view);
    }
    // The whole way is covered in a single move, and the lift is at the same point, so it adds no
    // distance.
    void drag(Vec2 from, Vec2 by) {
        down(from);
        move(from + by);
        up(from + by);
    }

    Layer* container = nullptr;
    ScrollView* view = nullptr;
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, LimitsFollowTheContainerAndClampWhenNotBouncing) {
    EXPECT_EQ(view->minContainerOffset(), Vec2(-400, -200));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    // The last row goes too far in opposite directions on the two axes, showing that they are
    // clamped separately: (-500, 20) becomes (-400, 0).
    const struct {
        Vec2 asked, clamped;
    } cases[] = {{{-100, -50}, {-100, -50}},
                 {{50, 10}, {0, 0}},
                 {{-500, -300}, {-400, -200}},
                 {{-500, 20}, {-400, 0}}};
    for (const auto& c : cases) {
        view->setBounceable(false);
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.clamped);
        view->setBounceable(true);
        // The same request again with bouncing on: a direct offset is then taken as asked, even
        // beyond the limits.
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.asked);
    }
}

TEST_F(ScrollViewTest, AContainerSmallerThanTheViewClampsToItsTop) {
    // The minimum becomes 100 - 40 = 60, above the maximum of 0. The minimum wins, so the
    // container's top, at 60 + 40 = 100, meets the view's top. Resizing after creation also shows
    // that the limits are worked out from the current size.
    container->setContentSize(Size(600, 40));
    EXPECT_EQ(view->minContainerOffset(), Vec2(-400, 60));
    view->setBounceable(false);
    view->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 60));
}

TEST_F(ScrollViewTest, TheDelegateHearsEveryChangeButNotItsOwnClamp) {
    view->setContentOffset(Vec2(-10, -20));
    view->setContentOffset(Vec2(-10, -20)); // no change
    delegate.clamp = true;
    view->setContentOffset(Vec2(30, -20));
    // Three calls and two entries: the repeated offset is no change, and the delegate's own
    // correction from 30 to 0 is not reported back.
    EXPECT_EQ(delegate.offsets, (std::vector<Vec2>{Vec2(-10, -20), Vec2(30, -20)}));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -20));
}

TEST_F(ScrollViewTest, AnAnimatedOffsetMovesLinearlyOneStepAFrame) {
    // Every step is -160 / 16 = -10 across and -80 / 16 = -5 up. 1/64 is exact in binary, so the
    // elapsed time picks up no rounding.
    view->setContentOffsetInDuration(Vec2(-160, -80), 0.25f); // 16 frames of 1/64 s
    frames(1);                                                // the animation's timer starts its count
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    frames(8);
    EXPECT_EQ(view->getContentOffset(), Vec2(-80, -40));
    frames(8);
    EXPECT_EQ(view->getContentOffset(), Vec2(-160, -80));
    frames(4);
    // One report for each of the 16 moving frames; neither the starting frame nor the four after
    // the end add one.
    EXPECT_EQ(delegate.offsets.size(), 16u);

    view->setContentOffset(Vec2(0, 0), true);
    seconds(ScrollView::kAnimatedScrollDuration + 0.1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ADirectOffsetStopsARunningAnimation) {
    view->setContentOffsetInDuration(Vec2(-160, 0), 0.25f);
    // One frame to start and one to move, so the animation is under way when the direct offset
    // arrives. The 20 frames after it would be enough to finish the 16-frame run if it were still
    // alive.
    frames(2);
    view->setContentOffset(Vec2(-5, 0));
    frames(20);
    EXPECT_EQ(view->getContentOffset(), Vec2(-5, 0));
}

TEST_F(ScrollViewTest, ADragMovesTheContainerAlongTheDirection) {
    const struct {
        ScrollView::Direction direction;
        Vec2 expected;
    } cases[] = {
        {ScrollView::Direction::Both, {-30, -20}},
        {ScrollView::Direction::Horizontal, {-30, 0}},
        {ScrollView::Direction::Vertical, {0, -20}},
    };
    for (const auto& c : cases) {
        view->setContentOffset(Vec2(0, 0));
        view->setDirection(c.direction);
        drag(Vec2(250, 150), Vec2(-30, -20));
        EXPECT_EQ(view->getContentOffset(), c.expected);
    }
}

TEST_F(ScrollViewTest, TouchesStartingOutsideTheViewOrWhileItIsOffAreNotTaken) {
    // The first two starting points are one unit outside the view, whose left edge is at 100 and
    // top edge at 200.
    const struct {
        const char* what;
        Vec2 from;
        bool touchOn, visible;
    } cases[] = {
        {"left of the view", {99, 150}, true, true},
        {"above the view", {250, 201}, true, true},
        {"touch switch off", {250, 150}, false, true},
        {"hidden", {250, 150}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->setTouchEnabled(c.touchOn);
        view->setVisible(c.visible);
        drag(c.from, Vec2(-30, -20));
        EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
        // Switched back for the next row; the drag after the loop needs both on as well.
        view->setTouchEnabled(true);
        view->setVisible(true);
    }
    drag(Vec2(100, 100), Vec2(-30, -20)); // the corner is inside
    EXPECT_EQ(view->getContentOffset(), Vec2(-30, -20));
}

TEST_F(ScrollViewTest, ADragPastTheEndsBouncesBackOnlyWhenBounceable) {
    // A fifth of the view may be overdragged: 40 across, 20 up.
    down(Vec2(150, 150));
    // A drag of 100 to the right from offset 0 is held at 200 / 5 = 40.
    move(Vec2(250, 150));
    EXPECT_EQ(view->getContentOffset(), Vec2(40, 0));
    up(Vec2(250, 150));
    seconds(ScrollView::kBounceBackDuration + 0.05);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    // Without bouncing the same drag is stopped at the limit itself, with no overdrag to undo.
    view->setBounceable(false);
    down(Vec2(150, 150));
    move(Vec2(250, 150));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    up(Vec2(250, 150));
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainer) {
    auto* child = Node::create();
    // Order and tag must be passed along too; looking the child up by 77 in the container proves
    // it for the tag.
    view->addChild(child, 3, 77);
    EXPECT_EQ(child->getParent(), container);
    EXPECT_EQ(container->getChildByTag(77), child);
}

TEST_F(ScrollViewTest, WithoutAContainerItMakesAnEmptyOneAndItRefusesOneWithAParent) {
    auto* bare = ScrollView::create(Size(50, 50));
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(bare->getContainer(), nullptr);
    EXPECT_EQ(bare->getContainer()->getParent(), bare);
    Node* own = bare->getContainer();
    // Refused because the container has a parent; both views keep what they had. Creation with
    // such a container fails outright instead of falling back to an empty one.
    bare->setContainer(container); // already in another view
    EXPECT_EQ(bare->getContainer(), own);
    EXPECT_EQ(container->getParent(), view);
    EXPECT_TRUE(Log::contains("the container already has a parent"));
    EXPECT_EQ(ScrollView::create(Size(50, 50), container), nullptr);
}

TEST_F(ScrollViewTest, AMenuInTheContainerSeesTheSameTouch) {
    auto* item = MenuItem::create([](Ref*) { journal().push_back("pressed"); });
    item->setContentSize(Size(40, 40));
    // In the container, which starts at (100, 100) on screen, this is screen point (250, 150),
    // where the finger goes down.
    item->setPosition(Vec2(150, 50));
    auto* menu = Menu::createWithItem(item);
    menu->setPosition(Vec2(0, 0));
    menu->setTouchPriority(0);
    // A swallowing menu that was asked first would keep the touch from the view, and the drag
    // would not scroll.
    menu->setSwallowsTouches(false);
    view->addChild(menu);
    down(Vec2(250, 150));
    move(Vec2(240, 150));
    EXPECT_EQ(view->getContentOffset(), Vec2(-10, 0));
    // The container moved 10 left together with the finger, so the item is still under it and the
    // lift counts as a press.
    up(Vec2(240, 150));
    EXPECT_EQ(journal(), (Lines{"pressed"}));
}

} // namespace
