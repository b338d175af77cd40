/*
 * Checks that a tap goes through overlapping menus to the layers beneath, and that the
 * variable-length create function stops reading items at a null.
 */
#include "app/GGMenu.h"
#include "MenusTestSupport.h"

using menus_test::Button;

namespace {

class GGMenuTest : public menus_test::MenusTest {};

// Records the touches that reach the layers below the menus.
class Below : public eng::Layer {
public:
    ENG_CREATE_FUNC(Below)
    void touchesBegan(const eng::TouchSet&, eng::Event*) override { ++began; }
    int began = 0;
};

TEST_F(GGMenuTest, OverlappingMenusAndTheLayersBelowAllSeeOneTouch) {
    const eng::Vec2 at(300, 300);
    GGMenu* first = GGMenu::create(Button(owner, at), nullptr);
    GGMenu* second = GGMenu::createWithItem(Button(owner, at));
    for (GGMenu* menu : {first, second}) {
        menu->setPosition(0, 0);
        owner->addChild(menu);
    }
    Below* below = Below::create();
    below->setTouchEnabled(true);
    scene->addChild(below);

    tap(at);
    // One press from each menu: the first does not keep the touch from the second, nor from the
    // layer below.
    EXPECT_EQ(owner->presses(), 2);
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(first->getTouchPriority(), 0);
    EXPECT_FALSE(first->swallowsTouches());
}

TEST_F(GGMenuTest, TheItemListEndsAtTheFirstNull) {
    eng::MenuItem* a = Button(owner, eng::Vec2(100, 100));
    eng::MenuItem* b = Button(owner, eng::Vec2(300, 100));
    eng::MenuItem* c = Button(owner, eng::Vec2(500, 100));
    // The item after the null is a valid button, so its absence among the children shows that the
    // list was cut there and not filtered.
    GGMenu* menu = GGMenu::create(a, b, nullptr, c);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildren(), (std::vector<eng::Node*>{a, b}));
}

} // namespace
