/*
 * Shows a small popup with two buttons that open the platform's achievements and leaderboards, and
 * takes sign-in answers while it is open. Its init loads the button pictures, builds the frame and
 * then the menu; setPosition starts the slide into view. Answers from the platform arrive in
 * EventCallback and are passed on to the shared sign-in handling, and leaving the scene ends that
 * link.
 */
#include "popups/social/GooglePlayPopup.h"

#include "actions/ActionMove.h"
#include "actions/EaseElastic.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "input/MenuItemSprite.h"
#include "platform/PlatformManager.h"
#include "platform/SignInAnswer.h"
#include "popups/social/AccountChangePopup.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

namespace {

const eng::Size kSize(321, 186);
const eng::Vec2 kSlideFrom(0, 320);
const eng::Vec2 kSlideTo(480, 320);
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlidePeriod = 1.0f;
constexpr int kCaption = 40030032;
const eng::Size kCaptionBox(247, 27);
const eng::Vec2 kCaptionPosition(160, 149);

// Taps do nothing while a tutorial step shows.
bool TutorialShowing() {
    // A missing tutorial manager counts as no tutorial, so the buttons work.
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    return tutorial && tutorial->IsTutorial();
}

eng::MenuItem* PlatformButton(const char* stem, const eng::Vec2& position, GooglePlayPopup* popup,
                              void (GooglePlayPopup::*handler)(eng::Ref*)) {
    const std::string name = stem;
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(name + "_n.png");
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName(name + "_c.png");
    // Without the normal picture there is no button and the result is null; the pressed picture is
    // not checked here.
    eng::MenuItem* button = normal ? eng::MenuItemSprite::create(normal, pressed, popup, handler) : nullptr;
    if (button) {
        button->setPosition(position);
    }
    return button;
}

} // namespace

bool GooglePlayPopup::init() {
    // Loaded before the buttons are made, since PlatformButton looks its pictures up by frame
    // name.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(
        GGCommonUtil::FilePath_Smart("BasicUI/Pub/pub_button_packing.plist"));
    if (!BasePopup::initWithSize(kSize, "UI1/Popup/popup_googleplay.png", kPopupBtn10, true)) {
        return false;
    }
    if (eng::LabelTTF* caption = GGGameData::sharedGameData()->GetStringLabelTTF(kCaption, kCaptionBox)) {
        caption->setPosition(kCaptionPosition);
        m_frame->addChild(caption);
    }
    AddButtonMenu({AddCloseButton(),
                   PlatformButton("pub_button_googleplay_01", eng::Vec2(70, 65), this,
                                  &GooglePlayPopup::achievementCallBack),
                   PlatformButton("pub_button_googleplay_02", eng::Vec2(251, 65), this,
                                  &GooglePlayPopup::leaderboardCallBack)});
    return true;
}

// The caller's position is ignored. The popup is placed at (0, 320) and its frame moves to (480,
// 320) in half a second, swinging past the end point before it settles.
void GooglePlayPopup::setPosition(const eng::Vec2&) {
    BasePopup::setPosition(kSlideFrom);
    if (m_frame) {
        m_frame->runAction(
            eng::EaseElasticOut::create(eng::MoveTo::create(kSlideSeconds, kSlideTo), kSlidePeriod));
    }
}

void GooglePlayPopup::SetMenuActive(bool active) {
    if (m_menu) {
        m_menu->setTouchEnabled(active);
    }
    BasePopup::SetMenuActive(active);
}

void GooglePlayPopup::achievementCallBack(eng::Ref*) {
    // Checked before the sound, so a tap during a tutorial step is silent as well as without
    // effect.
    if (TutorialShowing()) {
        return;
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
    PlatformManager::sharedPlatformManager()->ShowAchievement();
}

void GooglePlayPopup::leaderboardCallBack(eng::Ref*) {
    if (TutorialShowing()) {
        return;
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
    // No id: every leaderboard.
    PlatformManager::sharedPlatformManager()->ShowLeaderboard(nullptr);
}

// OfferTo may return null, and then nothing opens. Otherwise the account popup becomes a child of
// this one, with this popup as its parent of the popup kind, not the scene.
void GooglePlayPopup::GamecenterLogin() {
    AccountChangePopup* change = AccountChangePopup::OfferTo(ePLAT_LOGIN_GAMECENTER);
    if (!change) {
        return;
    }
    change->setPosition(kPopupCenterX, kPopupCenterY);
    change->SetParentType(this, POPUP_PARENT_POPUP);
    addChild(change, kPopupZOrderOverPopup);
}

// Only the code is used; the text that comes with it is dropped.
void GooglePlayPopup::EventCallback(int code, const char*) {
    SignInAnswer::Answer(code, this);
}

void GooglePlayPopup::onExit() {
    // Unregistered on the way out, so that a late platform answer does not reach a popup that has
    // left the scene.
    PlatformManager::sharedPlatformManager()->RemoveDelegate(this);
    BasePopup::onExit();
}
