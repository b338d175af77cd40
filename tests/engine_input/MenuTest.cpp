/*
 * Drives menus with simulated touches and checks which item gets selected, which handler runs and
 * what other touch receivers still hear. The first fixture puts an owner in the scene with a
 * two-item menu under it; taps go to the touch dispatcher, from there to the menu and on to the
 * item's handler, which writes a line to the shared journal. Tests compare the whole journal, so a
 * missing, extra or misplaced call fails them. The second fixture needs no touches: it sets item
 * states directly and looks at the images, colours and sizes that result.
 */
#include "InputTestSupport.h"

#include "base/RefPtr.h"
#include "base/View.h"
#include "input/Menu.h"
#include "input/MenuItemImage.h"
#include "input/MenuItemLabel.h"
#include "input/MenuItemSprite.h"
#include "resources/TextureCache.h"

using namespace eng;
using input_test::journal;
using input_test::StandardLayer;

namespace {

using Lines = std::vector<std::string>;

// A popup-like owner of menus whose handlers are virtual members, as game screens have them.
class Owner : public Layer {
public:
    ENG_CREATE_FUNC(Owner)
    ~Owner() override { journal().push_back("owner:destroyed"); }
    // The tag in the line tells which item was pressed, so the journal alone identifies the
    // sender.
    virtual void pressed(Ref* sender) {
        journal().push_back("owner:pressed " + std::to_string(static_cast<Node*>(sender)->getTag()));
    }
    void closeSelf(Ref*) {
        removeFromParent();
        // Still alive: the item keeps its target for the length of the call.
        journal().push_back("owner:closed, children " + std::to_string(getChildrenCount()));
    }
};

// Writes a different line from its base, so the journal shows which override a handler stored as
// &Owner::pressed reached.
class DerivedOwner : public Owner {
public:
    ENG_CREATE_FUNC(DerivedOwner)
    void pressed(Ref*) override { journal().push_back("derived:pressed"); }
};

// A plain 100 x 50 item; the menu stands at the window's centre (480, 320) unless moved.
MenuItem* item(Owner* owner, int tag, Vec2 position) {
    // A pointer to a virtual member is stored, so the function that runs is picked by the target's
    // class at the time of the call.
    auto* it = MenuItem::create(owner, &Owner::pressed);
    it->setContentSize(Size(100, 50));
    // The position is relative to the menu. With the menu at (480, 320), an item at (-100, 0) is
    // centred on (380, 320) and reaches to x 430 and y 345.
    it->setPosition(position);
    it->setTag(tag);
    return it;
}

class MenuTest : public input_test::InputTest {
protected:
    // The base SetUp must run first because it provides the scene. A table test below also calls
    // this again for a fresh start, so it has to rebuild all four pointers.
    void SetUp() override {
        InputTest::SetUp();
        owner = Owner::create();
        scene->addChild(owner);
        left = item(owner, 1, Vec2(-100, 0));
        right = item(owner, 2, Vec2(100, 0));
        menu = Menu::createWithArray({left, right});
        owner->addChild(menu);
    }
    // Window positions of the two item centres: 480 - 100 and 480 + 100. kNowhere is 220 below the
    // menu's centre, far outside items that reach 25 up and down.
    static constexpr Vec2 kLeft{380, 320};
    static constexpr Vec2 kRight{580, 320};
    static constexpr Vec2 kNowhere{480, 100};

public: // the case tables below reach these through the fixture
    // Plain pointers that hold no reference: the scene's tree keeps these objects alive. A test
    // that takes one out of the tree must hold a RefPtr if it goes on using it.
    Owner* owner = nullptr;
    MenuItem* left = nullptr;
    MenuItem* right = nullptr;
    Menu* menu = nullptr;
};

TEST_F(MenuTest, AnUnplacedMenuStandsAtTheWindowCentreAndSwallowsAtItsDefaultPriority) {
    EXPECT_EQ(menu->getPosition(), Vec2(480, 320));
    EXPECT_EQ(menu->getTouchPriority(), Menu::kDefaultTouchPriority);
    // Hears a touch only when the menu lets it through. The tap on the item leaves no line from
    // it, while the tap on empty ground gives both of its lines.
    auto* below = StandardLayer::create();
    below->setTouchEnabled(true);
    scene->addChild(below);
    tap(kLeft);
    tap(kNowhere);
    EXPECT_EQ(journal(), (Lines{"owner:pressed 1", "standard:began1", "standard:ended"}));
}

TEST_F(MenuTest, ATapNeedsEverySwitchOnAndEveryNodeOnTheWayVisible) {
    // Seven rows, each changing one thing. `registered` separates the two ways of being deaf: with
    // the touch switch off the menu leaves the dispatcher, in the other rows it stays registered
    // and turns the touch down itself.
    const struct {
        const char* what;
        std::function<void(MenuTest&)> change;
        bool registered;
    } cases[] = {
        {"all on", [](MenuTest&) {}, true},
        {"menu disabled", [](MenuTest& t) { t.menu->setEnabled(false); }, true},
        {"touch switch off", [](MenuTest& t) { t.menu->setTouchEnabled(false); }, false},
        {"menu hidden", [](MenuTest& t) { t.menu->setVisible(false); }, true},
        {"owner hidden", [](MenuTest& t) { t.owner->setVisible(false); }, true},
        {"item hidden", [](MenuTest& t) { t.left->setVisible(false); }, true},
        {"item disabled", [](MenuTest& t) { t.left->setEnabled(false); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the scene for each row, so a switch turned off by one row cannot silence the
        // next. The empty journal expected below also depends on this pair clearing what the row
        // before wrote.
        TearDown();
        SetUp();
        c.change(*this);
        EXPECT_EQ(touches().isRegistered(static_cast<TargetedTouchDelegate*>(menu)), c.registered);
        tap(kLeft);
        // The expected result hangs on the text of the first row, so renaming that row means
        // changing this comparison too.
        const bool pressed = std::string(c.what) == "all on";
        EXPECT_EQ(journal(), pressed ? Lines{"owner:pressed 1"} : Lines{});
    }
}

TEST_F(MenuTest, TheTouchSwitchRegistersAndUnregistersAndEnabledDoesNot) {
    auto* key = static_cast<TargetedTouchDelegate*>(menu);
    menu->setEnabled(false);
    EXPECT_TRUE(touches().isRegistered(key));
    menu->setEnabled(true);
    menu->setTouchEnabled(false);
    EXPECT_FALSE(touches().isRegistered(key));
    menu->setTouchEnabled(true);
    EXPECT_TRUE(touches().isRegistered(key));
    // Being registered is not enough: the tap shows that the menu works again after both switches
    // went off and on.
    tap(kRight);
    EXPECT_EQ(journal(), (Lines{"owner:pressed 2"}));
}

TEST_F(MenuTest, TheItemActivatesOnlyWhenTheFingerLiftsOnIt) {
    // The left item's corner is (380 + 50, 320 + 25) = (430, 345), and the edge counts as inside;
    // one unit further, at x 431, the lift is a miss. The cancelled row stays on the item, so the
    // cancel alone is what prevents the press.
    const struct {
        const char* what;
        Vec2 liftAt;
        bool cancelled;
        Lines expected;
    } cases[] = {
        {"lift on it", kLeft, false, {"owner:pressed 1"}},
        {"lift on its edge", Vec2(430, 345), false, {"owner:pressed 1"}},
        {"lift beside it", Vec2(431, 320), false, {}},
        {"lift on the other item", kRight, false, {}},
        {"cancelled on it", kLeft, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one menu, so the journal is emptied by hand, and the checks after the
        // lift make sure that no selection is carried into the next row.
        journal().clear();
        down(kLeft);
        EXPECT_EQ(menu->getSelectedItem(), left);
        EXPECT_TRUE(left->isSelected());
        c.cancelled ? cancel(c.liftAt) : up(c.liftAt);
        EXPECT_EQ(journal(), c.expected);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
        EXPECT_FALSE(left->isSelected());
        EXPECT_FALSE(right->isSelected());
    }
}

// The menu keeps the touch it claimed even while the finger is on no item. That is why returning
// to the right item selects it again, and why the lift presses item 2 although the finger went
// down on item 1.
TEST_F(MenuTest, MovingTheFingerMovesTheSelection) {
    down(kLeft);
    move(kRight);
    EXPECT_EQ(menu->getSelectedItem(), right);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    move(kNowhere);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_FALSE(right->isSelected());
    move(kRight);
    up(kRight);
    EXPECT_EQ(journal(), (Lines{"owner:pressed 2"}));
}

TEST_F(MenuTest, ATouchMissingEveryItemIsNotClaimedAndASecondFingerIsRefused) {
    auto* below = StandardLayer::create();
    below->setTouchEnabled(true);
    scene->addChild(below);
    down(kNowhere, 1);
    down(kLeft, 2);
    down(kRight, 3); // the menu is busy with finger 2
    EXPECT_EQ(menu->getSelectedItem(), left);
    up(kRight, 3);
    up(kLeft, 2);
    // Fingers 1 and 3 reach the layer below, finger 2 stays with the menu. Finger 3 lifts before
    // finger 2, hence the layer's end before the press.
    EXPECT_EQ(journal(), (Lines{"standard:began1", "standard:began1", "standard:ended", "owner:pressed 1"}));
}

TEST_F(MenuTest, APressCutOffByTheTouchSwitchDoesNotLeaveTheMenuDeaf) {
    down(kLeft);
    // Unregisters the menu in mid-press, so it never hears the lift on the next line. It has to
    // forget the finger at this point, or it would count as busy and refuse the later tap.
    menu->setTouchEnabled(false);
    up(kLeft);
    menu->setTouchEnabled(true);
    EXPECT_FALSE(left->isSelected());
    tap(kRight);
    EXPECT_EQ(journal(), (Lines{"owner:pressed 2"}));
}

TEST_F(MenuTest, AMenuLeavingTheSceneMidPressLetsGoOfItsItem) {
    // Removal drops the tree's reference to the menu; this one keeps the menu, and with it the
    // item inspected below, alive.
    RefPtr<Menu> keep(menu);
    down(kLeft);
    menu->removeFromParent();
    EXPECT_FALSE(left->isSelected());
    up(kLeft);
    EXPECT_TRUE(journal().empty());
}

TEST_F(MenuTest, AnOwnerRemovingItselfInItsHandlerSurvivesUntilTheHandlerReturns) {
    left->setTarget(owner, &Owner::closeSelf);
    frames(1); // the pool lets go: the scene's tree holds the only references
    tap(kLeft);
    // The one child is the menu, still attached while the handler runs. The destruction comes
    // after that line, and within the tap itself, as no frame has run since.
    EXPECT_EQ(journal(), (Lines{"owner:closed, children 1", "owner:destroyed"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(1);
}

TEST_F(MenuTest, HandlersTakeTheItemAsSenderAndDispatchOnTheTargetsClass) {
    auto* derived = DerivedOwner::create();
    right->setTarget(derived, &Owner::pressed);
    Ref* seen = nullptr;
    // Replaces the owner as the item's target: the tap on the left item adds nothing to the
    // journal.
    left->setCallback([&](Ref* sender) { seen = sender; });
    tap(kRight);
    tap(kLeft);
    EXPECT_EQ(journal(), (Lines{"derived:pressed"}));
    EXPECT_EQ(seen, left);
}

TEST_F(MenuTest, PriorityAndSwallowingAreSettable) {
    auto* other = Owner::create();
    scene->addChild(other);
    // Lies exactly over the left item of the first menu, since both menus stand at the window's
    // centre. Priority and swallowing alone then decide who hears the tap.
    auto* over = item(other, 9, Vec2(-100, 0));
    auto* second = Menu::createWithItem(over);
    other->addChild(second);
    // At equal priority the menu registered first wins and swallows. At -200 the second is asked
    // before the default priority and swallows in its turn. At 0 it comes later and hears the tap
    // because the first menu lets it pass.
    const struct {
        int secondPriority;
        bool firstSwallows;
        Lines expected;
    } cases[] = {
        {Menu::kDefaultTouchPriority, true, {"owner:pressed 1"}},
        {-200, true, {"owner:pressed 9"}},
        {0, false, {"owner:pressed 1", "owner:pressed 9"}},
    };
    for (const auto& c : cases) {
        journal().clear();
        second->setTouchPriority(c.secondPriority);
        menu->setSwallowsTouches(c.firstSwallows);
        tap(kLeft);
        EXPECT_EQ(journal(), c.expected) << "priority " << c.secondPriority;
    }
}

TEST_F(MenuTest, ATapInFramePixelsLandsOnTheItemUnderIt) {
    // Twice the 960 x 640 design size, so one design unit is two pixels.
    director().getView().setFrameSize(1920, 1280);
    // Design (580, 320) is pixel (1160, 640) with y down.
    director().getView().handleTouchesBegin({1}, {Vec2(1160, 640)});
    director().getView().handleTouchesEnd({1}, {Vec2(1160, 640)});
    EXPECT_EQ(journal(), (Lines{"owner:pressed 2"}));
}

TEST_F(MenuTest, NullItemsAreLeftOut) {
    auto* m = Menu::createWithArray({nullptr, item(owner, 3, Vec2())});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getChildrenCount(), 1u);
    EXPECT_TRUE(Log::contains("Menu: null item skipped"));
}

class MenuItemTest : public testing_support::EngineTest {};

// Which image of a sprite item shows.
TEST_F(MenuItemTest, ASpriteItemShowsTheImageOfItsState) {
    // Being disabled outranks being selected, and a state without an image of its own falls back
    // to the normal one: row three is selected but has no selected image, so image 0 shows.
    const struct {
        bool enabled, selected, withSelected, withDisabled;
        int shown; // 0 normal, 1 selected, 2 disabled
    } cases[] = {
        {true, false, true, true, 0},  {true, true, true, true, 1},  {true, true, false, true, 0},
        {false, false, true, true, 2}, {false, true, true, true, 2}, {false, false, true, false, 0},
    };
    for (const auto& c : cases) {
        RefPtr<Node> images[3] = {Node::create(), Node::create(), Node::create()};
        // The other two images keep no size of their own, so the item's size can be traced to the
        // normal image.
        images[0]->setContentSize(Size(40, 30));
        RefPtr<MenuItemSprite> it =
            MenuItemSprite::create(images[0].get(), c.withSelected ? images[1].get() : nullptr,
                                   c.withDisabled ? images[2].get() : nullptr);
        ASSERT_TRUE(it);
        EXPECT_EQ(it->getContentSize(), Size(40, 30));
        it->setEnabled(c.enabled);
        c.selected ? it->selected() : it->unselected();
        for (int i = 0; i < 3; ++i) {
            // An image that was not handed to the item has no parent, and its visibility says
            // nothing about the item.
            if (images[i]->getParent()) {
                EXPECT_EQ(images[i]->isVisible(), i == c.shown) << "image " << i << " case " << (&c - cases);
            }
        }
    }
}

TEST_F(MenuItemTest, ASpriteItemNeedsANormalImage) {
    // A selected image is given, to show that it does not stand in for the normal one.
    EXPECT_EQ(MenuItemSprite::create(nullptr, Node::create()), nullptr);
    EXPECT_TRUE(Log::contains("MenuItemSprite: no normal image"));
}

TEST_F(MenuItemTest, ADisabledLabelItemWearsTheDisabledColourAndGetsItsOwnBack) {
    auto* label = Node::create();
    label->setColor(Color3B{10, 20, 30});
    label->setContentSize(Size(80, 20));
    RefPtr<MenuItemLabel> it = MenuItemLabel::create(label);
    EXPECT_EQ(it->getContentSize(), Size(80, 20));
    it->setEnabled(false);
    EXPECT_EQ(label->getColor(), MenuItemLabel::kDefaultDisabledColor);
    // Changing the colour while disabled repaints at once, yet must not replace the remembered
    // label colour, which comes back on enabling.
    it->setDisabledColor(Color3B{1, 2, 3});
    EXPECT_EQ(label->getColor(), (Color3B{1, 2, 3}));
    it->setEnabled(true);
    EXPECT_EQ(label->getColor(), (Color3B{10, 20, 30}));
}

TEST_F(MenuItemTest, AnImageItemMakesSpritesOfItsFilesAndNeedsTheNormalOne) {
    // With placeholders a missing file still yields a texture of this size, so no image files are
    // needed. Unequal sides would reveal swapped width and height.
    TextureCache::instance().setPlaceholderSize(64, 32);
    RefPtr<MenuItemImage> it = MenuItemImage::create("missing_n.png", "missing_c.png");
    ASSERT_TRUE(it);
    EXPECT_EQ(it->getContentSize(), Size(64, 32));
    EXPECT_NE(it->getSelectedImage(), nullptr);
    EXPECT_EQ(it->getDisabledImage(), nullptr);
    TextureCache::instance().setPlaceholderSize(64, 64);

    // Without placeholders a missing normal image makes creation fail. The names differ from those
    // above, so nothing loaded under those can answer.
    TextureCache::instance().setPlaceholderMode(false);
    EXPECT_EQ(MenuItemImage::create("absent_n.png", "absent_c.png"), nullptr);
}

} // namespace
