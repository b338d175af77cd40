#include "MenusTestSupport.h"
#include "app/CustomMenuSprite.h"
#include "app/GGMenu.h"
#include "app/GGMenuItem.h"

namespace {

constexpr eng::Vec2 kAt(300, 200);
constexpr eng::Size kImageSize(80, 40);

eng::Node* Image() {
    eng::Node* image = eng::Node::create();
    image->setContentSize(kImageSize);
    return image;
}

class MenuItemsTest : public menus_test::MenusTest {
protected:
    // The item in a GGMenu of its own on the owner, centred at kAt.
    void Place(eng::MenuItem* item) {
        item->setPosition(kAt);
        GGMenu* menu = GGMenu::createWithItem(item);
        menu->setPosition(0, 0);
        owner->addChild(menu);
    }
};

// A press shows the selected image, the release the normal one and calls the handler with the item;
// a disabled item shows its disabled image and answers no tap.
TEST_F(MenuItemsTest, PlainSpriteItemShowsItsStateAndPresses) {
    eng::Node* normal = Image();
    eng::Node* selected = Image();
    eng::Node* disabled = Image();
    GGMenuItem* item = GGMenuItem::create(normal, selected, disabled, owner, &menus_test::Owner::pressed);
    ASSERT_NE(item, nullptr);
    Place(item);
    EXPECT_EQ(item->getContentSize(), kImageSize);

    down(kAt);
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    up(kAt);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(owner->senders, std::vector<eng::Ref*>{item});

    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    tap(kAt);
    EXPECT_EQ(owner->presses(), 1);
}

// The two-image form has no disabled image (the normal one stays), and the form without a target
// presses nothing; without a normal image there is no item.
TEST_F(MenuItemsTest, PlainSpriteItemOtherForms) {
    eng::Node* normal = Image();
    GGMenuItem* twoImages = GGMenuItem::create(normal, Image(), owner, &menus_test::Owner::pressed);
    ASSERT_NE(twoImages, nullptr);
    EXPECT_EQ(twoImages->getDisabledImage(), nullptr);
    twoImages->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());

    GGMenuItem* inert = GGMenuItem::create(Image(), Image(), Image());
    ASSERT_NE(inert, nullptr);
    Place(inert);
    tap(kAt);
    EXPECT_EQ(owner->presses(), 0);

    EXPECT_EQ(GGMenuItem::create(nullptr, Image(), Image()), nullptr);
}

class CustomMenuSpriteTest : public MenuItemsTest {
protected:
    void SetUp() override {
        MenuItemsTest::SetUp();
        image = Image();
        item = CustomMenuSprite::create(image, owner, &menus_test::Owner::pressed);
        ASSERT_NE(item, nullptr);
        item->setScale(0.8f);
        Place(item);
        frames(1);
    }

    int ScaleActions() const { return item->getActionByTag(CustomMenuSprite::kScaleActionTag) ? 1 : 0; }

    eng::Node* image = nullptr;
    CustomMenuSprite* item = nullptr;
};

// Pressed, the button springs to half its scale; released, back to its own, each in 1.5 s, and the
// release presses it.
TEST_F(CustomMenuSpriteTest, ShrinksWhilePressedAndSpringsBack) {
    EXPECT_EQ(item->GetNormalImage(), image);
    down(kAt);
    seconds(0.75);
    EXPECT_EQ(ScaleActions(), 1);
    seconds(0.8);
    EXPECT_EQ(ScaleActions(), 0);
    EXPECT_FLOAT_EQ(item->getScale(), 0.4f);

    up(kAt);
    EXPECT_EQ(owner->senders, std::vector<eng::Ref*>{item});
    seconds(1.55);
    EXPECT_EQ(ScaleActions(), 0);
    EXPECT_FLOAT_EQ(item->getScale(), 0.8f);
}

// Quick taps: a press during the spring back stops it and shrinks from the scale the button rests at,
// so the button always comes back to its own size.
TEST_F(CustomMenuSpriteTest, QuickTapsDoNotShrinkItForGood) {
    for (int tapIndex = 0; tapIndex < 4; ++tapIndex) {
        down(kAt);
        frames(5);
        up(kAt);
        frames(5);
        EXPECT_EQ(item->getNumberOfRunningActions(), 1u) << "one scale at a time";
        EXPECT_FLOAT_EQ(item->GetRestScale(), 0.8f);
    }
    EXPECT_EQ(owner->presses(), 4);
    seconds(1.55);
    EXPECT_FLOAT_EQ(item->getScale(), 0.8f);

    // At rest, a new scale is the one it comes back to.
    item->setScale(1.2f);
    down(kAt);
    up(kAt);
    seconds(1.55);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
}

} // namespace
