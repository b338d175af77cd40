/*
 * Follows the base popup from creation to removal and checks what its opener, its delegate and its
 * own buttons see on the way. Opening takes the opener's input away and, for scene and popup
 * parents, raises a child count. A close first gives an outcome to the delegate, then detaches the
 * popup and restores the opener. The parent type passed to Open decides who is told of the close.
 * The order of these steps is read from events.lines, where the scene and the recording delegate
 * both write.
 */
#include "PopupTest.h"

#include "input/MenuItem.h"

#include <functional>

namespace {

// The plain framework popup, with a hook that runs when it is destroyed.
class TestPopup : public BasePopup {
public:
    // Construction has two steps: an object whose initWithSize fails is deleted at once and null
    // is returned. On success autorelease gives up the creation's reference, so a popup that
    // nobody attaches or retains goes away after the frame.
    static TestPopup* create(_kPopupBtn layout = kPopupBtn0, bool closeButton = true) {
        auto* popup = new TestPopup();
        if (!popup->initWithSize(eng::Size(300, 200), "popup_frame.png", layout, closeButton)) {
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        return popup;
    }
    // The hook is the tests' proof of destruction, since a pointer to a destroyed popup can't be
    // examined.
    ~TestPopup() override {
        if (onDestroy) {
            onDestroy();
        }
    }
    std::function<void()> onDestroy;
};

// Null stands for three cases: the popup has no menu, the menu has no child with this tag, or the
// child is not a menu item. Tests use it to check that a button is absent, and need a non-null
// result before they activate one.
eng::MenuItem* ItemOf(const BasePopup* popup, int tag) {
    GGMenu* menu = popup->GetButtonMenu();
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

using BasePopupTest = PopupTest;

TEST_F(BasePopupTest, BuildsDimmedFrameOfItsSizeTaggedAsPopup) {
    TestPopup* popup = TestPopup::create();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), kTagPopup);
    EXPECT_EQ(popup->GetResult(), POPUP_RESULT_NONE);
    EXPECT_EQ(popup->GetDimLayer()->getColor4B().a, 170);
    EXPECT_EQ(popup->GetDimLayer()->getContentSize(), eng::Size(960, 640));
    EXPECT_EQ(popup->GetFrame()->getPreferredSize(), eng::Size(300, 200));

    // A position given to the popup goes to its frame. The dim layer must keep covering the 960 x
    // 640 screen, so the popup itself does not move.
    popup->setPosition(480, 320);
    EXPECT_EQ(popup->getPosition(), eng::Vec2(0, 0)) << "the layer stays at the origin";
    EXPECT_EQ(popup->GetFrame()->getPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(popup->GetFrame()->getScale(), 1.0f) << "the base popup does not pop in by itself";
}

// Layout -> close button (when asked for) and standard button with its caption.
struct LayoutCase {
    _kPopupBtn layout;
    bool closeButton;
    // Zero means there is a standard button whose caption is not checked; a positive number is the
    // string id whose text the caption must show.
    int caption; // -1: no standard button
};

TEST_F(BasePopupTest, EachLayoutMakesItsButtons) {
    const LayoutCase cases[] = {
        {kPopupBtn0, true, -1},       {kPopupBtn1, true, 0},    {kPopupBtn2, true, 33010306},
        {kPopupBtn3, true, 33010307}, {kPopupBtn4, true, -1},   {kPopupBtn5, true, -1},
        {kPopupBtn6, true, 0},        {kPopupBtn7, true, -1},   {kPopupBtn8, true, 33010248},
        {kPopupBtn9, true, 33010308}, {kPopupBtn10, false, -1},
    };
    // The strings are in place before any popup is made, and each text contains its own id, so a
    // caption taken from the wrong id fails the comparison.
    for (int id : {33010306, 33010307, 33010248, 33010308}) {
        AddString(id, "caption " + std::to_string(id));
    }
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout));
        // The close button is asked for in every case. The false in the table for layout 10
        // therefore shows the layout overruling the argument.
        TestPopup* popup = TestPopup::create(c.layout, true);
        ASSERT_NE(popup, nullptr);
        eng::MenuItem* close = ItemOf(popup, kTagPopupCloseButton);
        EXPECT_EQ(close != nullptr, c.closeButton);
        if (close) {
            // The close button sits 14 left of and 13 below the frame's upper right corner, at
            // (286, 187) for a 300 x 200 frame.
            EXPECT_EQ(close->getPosition(), eng::Vec2(300 - 14, 200 - 13));
        }
        eng::MenuItem* standard = ItemOf(popup, kTagPopupStandardButton);
        ASSERT_EQ(standard != nullptr, c.caption >= 0);
        if (!standard) {
            continue;
        }
        // x is half the frame's width, 300 / 2 = 150; y is a fixed 47 above the bottom edge.
        EXPECT_EQ(standard->getPosition(), eng::Vec2(150, 47));
        eng::LabelTTF* caption = LabelIn(standard);
        if (c.caption > 0) {
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->getString(), "caption " + std::to_string(c.caption));
        }
        // The standard button answers YES.
        standard->activate();
        // The popup was never attached here, so the outcome is stored even without a parent or a
        // delegate.
        EXPECT_EQ(popup->GetResult(), POPUP_RESULT_YES);
    }
}

TEST_F(BasePopupTest, LayoutTenHasNoMenuEvenWithCloseButtonAsked) {
    TestPopup* popup = TestPopup::create(kPopupBtn10, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetButtonMenu(), nullptr);
    popup->SetMenuActive(false); // nothing to switch, nothing breaks
}

// The plain popup of a size: dimmed, the common small frame of that size, no buttons; it opens and
// closes as every popup does, and its offset position follows the frame.
TEST_F(BasePopupTest, PlainPopupOfASizeOpensAndClosesLikeAnyOther) {
    BasePopup* popup = BasePopup::create(eng::Size(250, 120));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), kTagPopup);
    EXPECT_EQ(popup->GetResult(), POPUP_RESULT_NONE);
    EXPECT_EQ(popup->GetPopupSize(), eng::Size(250, 120));
    EXPECT_EQ(popup->GetFrame()->getPreferredSize(), eng::Size(250, 120));
    EXPECT_EQ(popup->GetButtonMenu(), nullptr);

    Open(popup, scene, POPUP_PARENT_SCENE);
    EXPECT_EQ(popup->GetPopupPosition(), eng::Vec2(480, 320));
    // The offsets are added to the frame's position: 480 - 30 = 450 and 320 + 12.5 = 332.5.
    EXPECT_EQ(popup->GetPopupPosition(-30, 12.5f), eng::Vec2(450, 332.5f));
    EXPECT_EQ(scene->m_nChildPopupCount, 1);
    BackKey();
    // The popup has left the scene but can still be read, because no frame has run and the
    // creation's autorelease still holds it. A test that runs frames before this point needs a
    // reference of its own.
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
    EXPECT_EQ(events.lines, std::vector<std::string>{"notify 100 result 1"});
}

TEST_F(BasePopupTest, AttachingTakesTheOpenersInputAwayAndClosingGivesItBack) {
    TestPopup* popup = TestPopup::create();
    // The scene's touch is turned on first, otherwise neither its loss nor its return could be
    // seen.
    scene->setTouchEnabled(true);
    Open(popup, scene, POPUP_PARENT_SCENE);
    EXPECT_EQ(scene->m_nChildPopupCount, 1);
    EXPECT_FALSE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_FALSE(scene->isTouchEnabled());

    ItemOf(popup, kTagPopupCloseButton)->activate();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_TRUE(scene->isTouchEnabled());
    EXPECT_EQ(events.lines, std::vector<std::string>{"notify 100 result 1"})
        << "the close button has no outcome";
    EXPECT_EQ(JavaCallCount("Progress"), 0);
}

TEST_F(BasePopupTest, BackKeyClosesOnlyTheTopmostOfStackedPopups) {
    TestPopup* lower = TestPopup::create();
    Open(lower, scene, POPUP_PARENT_SCENE);
    TestPopup* upper = TestPopup::create();
    // The opener is the lower popup, so the count and the blocked menu are the lower popup's own.
    // The scene keeps counting 1, for the lower popup alone.
    Open(upper, lower, POPUP_PARENT_POPUP);
    EXPECT_FALSE(lower->GetButtonMenu()->isEnabled());
    EXPECT_EQ(lower->GetChildPopupCount(), 1);

    BackKey();
    EXPECT_EQ(upper->getParent(), nullptr);
    EXPECT_EQ(lower->getParent(), scene);
    EXPECT_EQ(lower->GetChildPopupCount(), 0);
    EXPECT_TRUE(lower->GetButtonMenu()->isEnabled());
    EXPECT_EQ(scene->m_nChildPopupCount, 1);
    // The scene's menu must stay off after the first back key, since the lower popup still covers
    // it.
    EXPECT_FALSE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_TRUE(events.lines.empty()) << "the scene hears only of its own popups";

    BackKey();
    EXPECT_EQ(lower->getParent(), nullptr);
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_EQ(events.lines, std::vector<std::string>{"notify 100 result 1"});
}

TEST_F(BasePopupTest, BusyPopupStaysOpenWhateverTheCloseButStillReportsTheOutcome) {
    TestPopup* popup = TestPopup::create(kPopupBtn2);
    RecordingDelegate delegate(events);
    delegate.watched = popup;
    popup->SetDelegate(&delegate);
    Open(popup, scene, POPUP_PARENT_SCENE);
    // While busy, the three ways to close that follow leave the popup attached and the scene's
    // input off. SetBusy(false) must come before a close can work again.
    popup->SetBusy(true);

    ItemOf(popup, kTagPopupCloseButton)->activate();
    BackKey();
    ItemOf(popup, kTagPopupStandardButton)->activate();
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(scene->m_nChildPopupCount, 1);
    EXPECT_FALSE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_EQ(popup->GetResult(), POPUP_RESULT_YES);
    // Of the three attempts only the standard button carries an outcome, so one line is recorded.
    // There is no notify line, because the popup did not close.
    EXPECT_EQ(events.lines, std::vector<std::string>{"YES result 4 attached"});

    popup->SetBusy(false);
    BackKey();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled());
}

TEST_F(BasePopupTest, NullSenderDoesNotClose) {
    TestPopup* popup = TestPopup::create();
    Open(popup, scene, POPUP_PARENT_SCENE);
    // A close needs a sender; a null one is ignored, so code that closes a popup itself has to
    // pass something, as other tests pass the popup.
    popup->ClosePopup(nullptr);
    EXPECT_EQ(popup->getParent(), scene);
}

TEST_F(BasePopupTest, OutcomeReachesTheDelegateBeforeTheSceneHearsOfTheClose) {
    struct Case {
        // A pointer to member lets one loop run all four closing methods, each called with the
        // popup as its own sender.
        void (BasePopup::*close)(eng::Ref*);
        const char* heard;
        int result;
    };
    const Case cases[] = {
        {&BasePopup::ClosePopupWithOK, "OK", POPUP_RESULT_OK},
        {&BasePopup::ClosePopupWithCANCEL, "CANCEL", POPUP_RESULT_CANCEL},
        {&BasePopup::ClosePopupWithYES, "YES", POPUP_RESULT_YES},
        {&BasePopup::ClosePopupWithNO, "NO", POPUP_RESULT_NO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        events.lines.clear();
        TestPopup* popup = TestPopup::create();
        // The delegate is a local of this pass and the popup is given its address, so the popup is
        // opened and closed before the pass ends.
        RecordingDelegate delegate(events);
        delegate.watched = popup;
        popup->SetDelegate(&delegate);
        Open(popup, scene, POPUP_PARENT_SCENE);
        (popup->*c.close)(popup);
        const std::string result = std::to_string(c.result);
        // The word "attached" shows that the delegate is called while the popup still has its
        // parent. The scene's line must come second and carry the same result.
        EXPECT_EQ(events.lines,
                  (std::vector<std::string>{std::string(c.heard) + " result " + result + " attached",
                                            "notify 100 result " + result}));
        EXPECT_EQ(scene->m_nChildPopupCount, 0);
    }
}

TEST_F(BasePopupTest, DelegateTypeLeavesTheCountButSwitchesTouchAndHearsTheCloseLast) {
    scene->setTouchEnabled(true);
    TestPopup* popup = TestPopup::create();
    RecordingDelegate delegate(events);
    delegate.watched = popup;
    popup->SetDelegate(&delegate);
    // With this parent type the delegate stands in for the scene's bookkeeping: no count and no
    // menu switch, though the touch of the node it is attached to is still taken and given back.
    Open(popup, scene, POPUP_PARENT_DELEGATE);
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled()) << "only scene and popup parents lose their menus";
    EXPECT_FALSE(scene->isTouchEnabled());

    popup->ClosePopupWithNO(popup);
    EXPECT_TRUE(scene->isTouchEnabled());
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
    // The delegate is called twice, first with the outcome and then with the close itself, both
    // times before the popup is detached.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"NO result 5 attached", "close result 5 attached"}))
        << "no NotifyFromChildPopup for a delegate-type popup";
}

TEST_F(BasePopupTest, PopupOpenedFromADelegateAnswerKeepsTheOpenerWithoutInput) {
    // A delegate that answers YES by opening a follow-up popup on the same scene.
    class FollowUp : public PopupDelegate {
    public:
        explicit FollowUp(ProbeScene* scene) : scene_(scene) {}
        void DelegateClosePopupWithYES(eng::Ref*) override {
            // This runs inside the first popup's close, while that popup is still attached. The
            // first popup then finishes closing and must not give back the input that the new one
            // has just taken.
            next = TestPopup::create();
            Open(next, scene_, POPUP_PARENT_SCENE);
        }
        TestPopup* next = nullptr;

    private:
        ProbeScene* scene_;
    };
    scene->setTouchEnabled(true);
    FollowUp followUp(scene);
    TestPopup* first = TestPopup::create(kPopupBtn2);
    first->SetDelegate(&followUp);
    Open(first, scene, POPUP_PARENT_SCENE);

    ItemOf(first, kTagPopupStandardButton)->activate();
    ASSERT_NE(followUp.next, nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    // The one child left is the follow-up. If closing the first had restored the scene without
    // regard to the count, the two touch checks below would fail.
    EXPECT_EQ(scene->m_nChildPopupCount, 1);
    EXPECT_FALSE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_FALSE(scene->isTouchEnabled());

    BackKey();
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_TRUE(scene->isTouchEnabled());
}

TEST_F(BasePopupTest, ClosingFromItsOwnButtonReleasesThePopupSafely) {
    bool destroyed = false;
    TestPopup* popup = TestPopup::create();
    popup->onDestroy = [&destroyed] { destroyed = true; };
    Open(popup, scene, POPUP_PARENT_SCENE);
    frames(1); // the creation's autorelease is over: the scene holds the only reference

    ItemOf(popup, kTagPopupCloseButton)->activate();
    // The popup is closed from within its own button's call, so it has to survive until that call
    // returns. The frame lets the last references go before the hook's flag is checked.
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
}

TEST_F(BasePopupTest, DestroyWithoutACloseDoesNoParentBookkeeping) {
    bool destroyed = false;
    TestPopup* popup = TestPopup::create();
    popup->onDestroy = [&destroyed] { destroyed = true; };
    Open(popup, scene, POPUP_PARENT_SCENE);
    frames(1);

    // Taking the child away directly skips the close, so the scene gets no notification and its
    // count stays at 1. Code that wants the opener restored must go through a closing method.
    scene->removeChild(popup);
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->m_nChildPopupCount, 1) << "only a close gives the count back";
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(BasePopupTest, ParentTouchSwitchActsOnlyOnceAttached) {
    TestPopup* popup = TestPopup::create();
    scene->setTouchEnabled(true);
    popup->SetEnableParentTouch(false); // not attached yet: nothing
    EXPECT_TRUE(scene->isTouchEnabled());
    // Here addChild is called directly instead of Open, so the scene's touch stays on until the
    // popup's own switch is used.
    scene->addChild(popup);
    popup->SetEnableParentTouch(false);
    EXPECT_FALSE(scene->isTouchEnabled());
    popup->SetEnableDimLayer(false);
    EXPECT_FALSE(popup->GetDimLayer()->isVisible());
}

} // namespace
