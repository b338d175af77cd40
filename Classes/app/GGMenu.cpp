#include "app/GGMenu.h"

#include "app/BaseScene.h"
#include "base/Create.h"
#include "base/RefPtr.h"
#include "data/TutorialManager.h"

namespace {

// The tutorial manager while a step shows, else null.
TutorialManager* ShownTutorial() {
    TutorialManager* tutorial = TutorialManager::GetInstance();
    return tutorial && tutorial->IsTutorial() ? tutorial : nullptr;
}

// The last touch that advanced a tutorial: every menu under a finger sees its lift, and one lift is one
// step (two steps on one point take two taps). Held, so that no later touch can take its address.
eng::RefPtr<eng::Touch>& AdvancingTouch() {
    static eng::RefPtr<eng::Touch> touch;
    return touch;
}

} // namespace

GGMenu* GGMenu::create() {
    return eng::createAutoreleased<GGMenu>();
}

GGMenu* GGMenu::createWithItem(eng::MenuItem* item) {
    return createWithArray({item});
}

GGMenu* GGMenu::createWithItems(eng::MenuItem* first, va_list others) {
    return createWithArray(UpToNull(first, others));
}

GGMenu* GGMenu::createWithArray(const std::vector<eng::MenuItem*>& items) {
    return eng::createAutoreleased<GGMenu>(items);
}

std::vector<eng::MenuItem*> GGMenu::UpToNull(std::initializer_list<eng::MenuItem*> items) {
    std::vector<eng::MenuItem*> list;
    for (eng::MenuItem* item : items) {
        if (!item) {
            break;
        }
        list.push_back(item);
    }
    return list;
}

std::vector<eng::MenuItem*> GGMenu::UpToNull(eng::MenuItem* first, va_list others) {
    std::vector<eng::MenuItem*> list;
    va_list copy;
    va_copy(copy, others);
    for (eng::MenuItem* item = first; item; item = va_arg(copy, eng::MenuItem*)) {
        list.push_back(item);
    }
    va_end(copy);
    return list;
}

bool GGMenu::init() {
    return init(std::vector<eng::MenuItem*>());
}

bool GGMenu::init(const std::vector<eng::MenuItem*>& items) {
    if (!eng::Menu::init(items)) {
        return false;
    }
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    return true;
}

bool GGMenu::touchBegan(eng::Touch* touch, eng::Event* event) {
    TutorialManager* tutorial = ShownTutorial();
    if (!tutorial) {
        return eng::Menu::touchBegan(touch, event);
    }
    if (!tutorial->IsTouchPoint(touch->getLocation())) {
        return false;
    }
    BaseScene* base = tutorial->GetBaseScene();
    if (base && base->getTag() == kSceneLayerPlay) {
        return eng::Menu::touchBegan(touch, event);
    }
    // Outside the battle the highlighted point is claimed even where no button lies, so that
    // lifting the finger there advances the tutorial.
    eng::Menu::touchBegan(touch, event);
    return true;
}

void GGMenu::touchEnded(eng::Touch* touch, eng::Event* event) {
    if (TutorialManager* tutorial = ShownTutorial()) {
        if (tutorial->IsTouchPoint(touch->getLocation()) && AdvancingTouch().get() != touch) {
            AdvancingTouch() = touch;
            tutorial->NextTutorial();
        }
    }
    // Advancing the tutorial may have taken this menu off the screen.
    if (getParent()) {
        eng::Menu::touchEnded(touch, event);
    }
}
