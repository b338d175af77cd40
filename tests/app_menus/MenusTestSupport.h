#pragma once

#include "EngineTest.h"
#include "base/RefPtr.h"
#include "data/TutorialManager.h"
#include "input/MenuItem.h"
#include "input/TouchDispatcher.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

#include <vector>

namespace menus_test {

// The screen that owns the buttons; its handler counts presses and records the senders.
class Owner : public eng::Layer {
public:
    ENG_CREATE_FUNC(Owner)
    void pressed(eng::Ref* sender) { senders.push_back(sender); }
    int presses() const { return static_cast<int>(senders.size()); }

    std::vector<eng::Ref*> senders;
};

// A plain 100 x 50 button of the owner, centred at `at` in its menu's space.
inline eng::MenuItem* Button(Owner* owner, eng::Vec2 at, eng::Size size = eng::Size(100, 50)) {
    eng::MenuItem* item = eng::MenuItem::create(owner, &Owner::pressed);
    item->setContentSize(size);
    item->setPosition(at);
    return item;
}

// A running scene holding an owner layer (kept alive for the whole test), no tutorial manager, and one-finger
// touches in design units.
class MenusTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TutorialManager::PurgeInstance();
        scene = eng::Scene::create();
        director().runWithScene(scene);
        owner = Owner::create();
        keepOwner = owner;
        scene->addChild(owner);
    }

    eng::TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    void down(eng::Vec2 at) { touches().touchesBegan({1}, {at}); }
    void move(eng::Vec2 to) { touches().touchesMoved({1}, {to}); }
    void up(eng::Vec2 at) { touches().touchesEnded({1}, {at}); }
    void tap(eng::Vec2 at) {
        down(at);
        up(at);
    }
    // Down at `from`, up at `to`, with one move in between.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        down(from);
        move(to);
        up(to);
    }

    eng::Scene* scene = nullptr;
    Owner* owner = nullptr;
    // Tests that run scenes of their own replace the one holding the owner.
    eng::RefPtr<Owner> keepOwner;
};

} // namespace menus_test
