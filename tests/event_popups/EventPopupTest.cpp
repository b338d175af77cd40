/*
 * Drives event popups the way a player would, for the test classes that build on this fixture.
 * SetUp signs the account in before it runs the scene, and Open and Popup then work on whichever
 * scene is running at the time. Controls are found by the picture they show, and taps go either to
 * them or to a point of the popup's frame. TurnOn and IsOn work directly on the shared game data,
 * so an event has to be turned on before the step that depends on it.
 */
#include "EventPopupTest.h"

#include "app/GGMenu.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "input/EditBox.h"
#include "input/MenuItemSprite.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

namespace event_popups_test {

void EventPopupTest::SetUp() {
    ScreenTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());
    runScene(BaseScene::MakeScene<TopBarScene>());
    ASSERT_NE(Scene(), nullptr);
}

NewEventPopup* EventPopupTest::Open(int type) {
    NewEventPopup* popup = NewEventPopup::create(type);
    if (!popup) {
        return nullptr;
    }
    popup->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    popup->SetParentType(Scene(), POPUP_PARENT_SCENE);
    Scene()->addChild(popup, kPopupZOrder);
    frames(1);
    return popup;
}

// Gives the first match in child order, so with two event popups open it need not be the latest.
NewEventPopup* EventPopupTest::Popup() const {
    for (eng::Node* child : Scene()->getChildren()) {
        if (auto* popup = dynamic_cast<NewEventPopup*>(child)) {
            return popup;
        }
    }
    return nullptr;
}

// Compares the normal image's frame with the cached one. A frame name missing from the cache
// matches no button, so the result is null just as for an absent button.
eng::MenuItem* EventPopupTest::Button(NewEventPopup* popup, const std::string& frame) {
    const eng::SpriteFrame* shown = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
    return find<eng::MenuItemSprite>(popup->GetButtonMenu(), [&](eng::MenuItemSprite* item) {
        const auto* normal = dynamic_cast<const eng::Sprite*>(item->getNormalImage());
        return shown && normal && normal->isFrameDisplayed(shown);
    });
}

void EventPopupTest::TapOnPicture(NewEventPopup* popup, eng::Vec2 at) {
    // The point is in the frame's own coordinates and is converted first, so tests can use picture
    // positions wherever the popup stands.
    tapAt(popup->GetFrame()->convertToWorldSpace(at));
}

void EventPopupTest::TapClose(NewEventPopup* popup) {
    tap(Button(popup, "common_xbutton_n.png"));
}

void EventPopupTest::Type(NewEventPopup* popup, const std::string& text) {
    eng::EditBox* field = popup->GetEditBox();
    ASSERT_NE(field, nullptr);
    field->setText("");
    field->typeText(text);
}

void EventPopupTest::Answer(MessagePopup* message) {
    ASSERT_NE(message, nullptr);
    // The tap waits until the box's opening animation has ended.
    ASSERT_TRUE(framesUntil([&] { return message->GetFrame()->getNumberOfRunningActions() == 0; }));
    tap(find<eng::MenuItem>(message->GetButtonMenu(),
                            [](eng::MenuItem* item) { return item->getTag() == kTagPopupStandardButton; }));
}

void EventPopupTest::TurnOn(int type, const std::string& data) {
    GGGameData::sharedGameData()->m_mapEventData[type] = EventData{type, type, 0, 0, data};
}

bool EventPopupTest::IsOn(int type) {
    return GGGameData::sharedGameData()->IsEventTypeOn(type);
}

std::vector<eng::JavaCall> EventPopupTest::JavaCalls(const std::string& method) const {
    return java->callsOf("com/Platform/PlatformManager", method);
}

} // namespace event_popups_test
