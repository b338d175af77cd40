// The lobby's buttons and what the popups they open tell it when they close.
#include "scenes/PubScene.h"

#include "app/EmptyScene.h"
#include "app/GGSoundManager.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "platform/PlatformManager.h"
#include "popups/cards_shop/XManBookPopup.h"
#include "popups/cards_shop/XManTrainingPopup.h"
#include "popups/social/AchievePopup.h"
#include "popups/social/BuddyPopup.h"
#include "popups/social/EventListPopup.h"
#include "popups/social/GooglePlayPopup.h"
#include "popups/social/MailPopup.h"
#include "popups/social/PuzzlePopup.h"
#include "popups/social/RankingNationPopup.h"
#include "popups/social/RankingPopup.h"
#include "popups/social/SettingPopup.h"
#include "scenes/ComboStagePopup.h"
#include "scenes/EventStagePopup.h"
#include "scenes/ExtremeSelectScene.h"
#include "scenes/IntroScene.h"
#include "scenes/NewStageSelectScene.h"

#include <cstdint>

namespace {

constexpr int kExtremeLevelMessage = 40010027;
const eng::Size kFullScreen(960, 640);

void PlayClick() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
}

void ReplaceScene(eng::Scene* scene) {
    eng::Director::instance().replaceScene(scene);
}

} // namespace

// Accepts null so that callers can pass the result of a create call straight in. The parent type
// and delegate are set before the popup joins the lobby.
void PubScene::OpenPopup(BasePopup* popup, bool delegate) {
    if (!popup) {
        return;
    }
    popup->setPosition(kPopupCenterX, kPopupCenterY);
    popup->SetParentType(this, POPUP_PARENT_SCENE);
    if (delegate) {
        popup->SetDelegate(this);
    }
    addChild(popup, kPopupZOrder);
}

// Takes a function instead of a finished popup, so nothing is built when a copy is already open.
// The tag is only looked up here, not assigned: the popup must carry it itself, or the check finds
// nothing.
void PubScene::OpenBottomPopup(int tag, BasePopup* (*create)()) {
    if (getChildByTag(tag)) {
        return;
    }
    PlayClick();
    OpenPopup(create(), true);
}

void PubScene::menuTrophyCallback(eng::Ref*) {
    // The lambda captures nothing, so it converts to a plain function pointer, and its return type
    // is spelled out to match the parameter.
    OpenBottomPopup(kTagAchievePopup, []() -> BasePopup* { return AchievePopup::create(kFullScreen); });
}

void PubScene::menuBarrackCallback(eng::Ref*) {
    OpenBottomPopup(kTagBuddyPopup, []() -> BasePopup* { return BuddyPopup::create(kFullScreen); });
}

void PubScene::menuMailCallback(eng::Ref*) {
    OpenBottomPopup(kTagMailPopup, []() -> BasePopup* { return MailPopup::create(kFullScreen); });
}

void PubScene::menuSetupCallback(eng::Ref*) {
    OpenBottomPopup(kTagSettingPopup, []() -> BasePopup* { return SettingPopup::create(kFullScreen); });
}

void PubScene::menuRankCallback(eng::Ref*) {
    OpenBottomPopup(kTagRankingPopup, []() -> BasePopup* { return RankingPopup::create(); });
}

// Opened without the lobby as delegate, and without the open-copy check of the bottom buttons.
void PubScene::menuEventCallback(eng::Ref*) {
    PlayClick();
    OpenPopup(EventListPopup::create(eng::Size()), false);
}

void PubScene::menuRankNationCallback(eng::Ref*) {
    PlayClick();
    OpenPopup(RankingNationPopup::create(), true);
}

void PubScene::menuPuzzleCallback(eng::Ref*) {
    PlayClick();
    PuzzlePopup* puzzle = PuzzlePopup::create();
    // Checked here although OpenPopup accepts null, because the pointer is used again after that
    // call.
    if (!puzzle) {
        return;
    }
    OpenPopup(puzzle, false);
    // The board covers the whole tavern: the lobby takes no touch under it.
    puzzle->SetEnableParentTouch(false);
    puzzle->SetEnableDimLayer(true);
}

void PubScene::menuXManFigureCallback(eng::Ref*) {
    if (IsTutorialRunning()) {
        return;
    }
    PlayClick();
    if (BasePopup* showcase = XManBookPopup::create()) {
        OpenPopup(showcase, false);
        // Set after OpenPopup, which has told the popup by then who its parent is.
        showcase->SetEnableParentTouch(false);
    }
}

// The click sounds even if the popup cannot be built, but touch goes off only once one is open;
// otherwise the lobby would stay deaf with no popup to close.
void PubScene::OpenTouchOffPopup(BasePopup* (*create)()) {
    if (IsTutorialRunning()) {
        return;
    }
    PlayClick();
    if (BasePopup* popup = create()) {
        OpenPopup(popup, false);
        SetTouchEnable(false);
    }
}

void PubScene::menuGooglePopCallback(eng::Ref*) {
    OpenTouchOffPopup([]() -> BasePopup* { return GooglePlayPopup::create(); });
}

void PubScene::menuComoboModeCallback(eng::Ref*) {
    OpenTouchOffPopup([]() -> BasePopup* { return ComboStagePopup::create(eng::Size()); });
}

void PubScene::menuEventStageCallback(eng::Ref*) {
    OpenTouchOffPopup([]() -> BasePopup* { return EventStagePopup::create(eng::Size()); });
}

void PubScene::menuXManTraningCallback(eng::Ref*) {
    OpenTouchOffPopup([]() -> BasePopup* { return XManTrainingPopup::create(eng::Size()); });
}

void PubScene::menuTarvoltCallback(eng::Ref*) {
    if (IsTutorialRunning()) {
        return;
    }
    PlayClick();
    // The user index goes out as the server sees it, unsigned.
    const auto userIndex = static_cast<std::uint32_t>(GGGameData::sharedGameData()->m_AccountInfo.UIDX);
    // The text is a temporary that lives only until this call returns.
    PlatformManager::sharedPlatformManager()->CrossTarvolt(std::to_string(userIndex).c_str());
}

// Level 1 and up goes straight to the new scene; level 0 stays in the lobby and gets a message,
// whose closing comes back through the delegate methods.
void PubScene::menuExtreamCallback(eng::Ref*) {
    PlayClick();
    if (GGGameData::sharedGameData()->m_AccountInfo.Level > 0) {
        ReplaceScene(EmptyScene<ExtremeSelectScene>::scene());
        return;
    }
    OpenPopup(ShowMessagePopup(kExtremeLevelMessage), true);
}

void PubScene::menuStageCallback(eng::Ref*) {
    PlayClick();
    ReplaceScene(EmptyScene<NewStageSelectScene>::scene());
}

void PubScene::menuIntroCallback(eng::Ref*) {
    if (IsTutorialRunning()) {
        return;
    }
    PlayClick();
    ReplaceScene(EmptyScene<IntroScene>::scene());
}

void PubScene::menuGoogleAchievementCallback(eng::Ref*) {
    if (IsTutorialRunning()) {
        return;
    }
    PlayClick();
    PlatformManager::sharedPlatformManager()->ShowAchievement();
}

void PubScene::menuGoogleLeaderboardCallback(eng::Ref*) {
    if (IsTutorialRunning()) {
        return;
    }
    PlayClick();
    // No leaderboard is named: the platform shows all of them, as from the Google Play popup.
    PlatformManager::sharedPlatformManager()->ShowLeaderboard(nullptr);
}

void PubScene::menuChargeButtonCallback(eng::Ref*) {
    PlayClick();
}

// Only a request: SetMenuActive ignores it while start-up popups are still queued.
void PubScene::onClosePopup(eng::Ref*) {
    SetMenuActive(true);
}

// Decides by the tag of the control that closed the popup. A sender that is not a node, or one
// with another tag, leaves the menu as it is.
void PubScene::DelegateClosePopup(eng::Ref* sender) {
    auto* control = dynamic_cast<eng::Node*>(sender);
    if (!control) {
        return;
    }
    // A standard button may have opened a purchase of its own; the lobby stays off while one is open.
    // Those popups hang on the lobby itself, so that is where they are looked for.
    const bool purchaseOpen =
        getChildByTag(kTagNotEnoughPopup) || getChildByTag(kTagBuyPopup) || getChildByTag(kTagUpgradePopup);
    // The close button gives the menu back whatever else is open. The standard button does so only
    // when none of the three purchase popups is a child: with kTagBuyPopup present, the menu stays
    // off.
    if (control->getTag() == kTagPopupCloseButton ||
        (control->getTag() == kTagPopupStandardButton && !purchaseOpen)) {
        SetMenuActive(true);
    }
}

// Only the country notice answers OK: its country-rank button leads on to the country ranking.
void PubScene::DelegateClosePopupWithOK(eng::Ref*) {
    // Opened without the lobby as delegate, unlike from the ranking button, and the menu is not
    // switched on here.
    OpenPopup(RankingNationPopup::create(), false);
}

// A YES gives the menu back without looking at the sender or at open purchase popups.
void PubScene::DelegateClosePopupWithYES(eng::Ref*) {
    SetMenuActive(true);
}
