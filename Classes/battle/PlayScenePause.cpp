/*
 * Stops and restarts the battle around the pause popup, other popups, the back key and app
 * switches. Two separate reasons to pause are tracked: pausePopupHeld for the pause popup and
 * childPopupPause for popups opened on the layer. Each flag pairs one PausePlay(true) with one
 * ResumePlay(true), so repeated open or close notices cannot unbalance them. SetPlayRunning does
 * the switching itself, across nodes, managers, sound and menus.
 */
#include "battle/PlayScene.h"

#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/PopupTypes.h"
#include "base/Director.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitKang.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitLee.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitYou.h"
#include "battle/PausePopup.h"
#include "data/GGGameData.h"
#include "input/KeypadDispatcher.h"
#include "input/MenuItem.h"

namespace {

constexpr int kPopupZ = 63;
// A child the pause button takes away when it is there.
constexpr int kTagPauseRemoved = 327680;
const eng::Vec2 kPopupCenter(480, 320);

void SetNodeRunning(eng::Node* node, bool running) {
    if (!node) {
        return;
    }
    if (running) {
        node->resumeSchedulerAndActions();
    } else {
        node->pauseSchedulerAndActions();
    }
}

void SetMenuEnabled(GGMenu* menu, bool enabled) {
    if (menu) {
        menu->setEnabled(enabled);
    }
}

} // namespace

// --- pause, back key and background ---

void PlayScene::SetPlayRunning(bool running) {
    // The casts give the braced list a single element type. A hero that is not there is null, and
    // SetNodeRunning skips it.
    for (eng::Node* hero : {static_cast<eng::Node*>(cannon), static_cast<eng::Node*>(kang),
                            static_cast<eng::Node*>(you), static_cast<eng::Node*>(lee)}) {
        SetNodeRunning(hero, running);
    }
    for (NodeList* list :
         {&enemyFires, &traceEffs, &allianceWeapons, &retainedEffs, &objects, &fireballWarnings}) {
        for (const eng::RefPtr<eng::Node>& node : *list) {
            SetNodeRunning(node.get(), running);
        }
    }
    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    if (running) {
        GGUnitManager::sharedUnitManager()->ResumeUnitMgr();
        GGStageManager::sharedStageManager()->ResumeStageMgr();
        sound->ResumeBGM();
        sound->ResumeAllEff();
    } else {
        GGUnitManager::sharedUnitManager()->PauseUnitMgr();
        GGStageManager::sharedStageManager()->PauseStageMgr();
        sound->PauseBGM();
        sound->PauseAllEff();
    }
    // pauseMenu is switched off with the others, so onBackKey, which needs it enabled, ignores the
    // key while play is stopped.
    for (GGMenu* menu : {pauseMenu, skillMenu, itemMenu, xmanMenu}) {
        SetMenuEnabled(menu, running);
    }
}

void PlayScene::menuPauseCallback(eng::Ref*) {
    if (getChildByTag(kTagPausePopup)) {
        return;
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
    // The popup is created before anything is paused, so a failed creation leaves no hold that
    // would never be released.
    PausePopup* popup = PausePopup::create(eng::Size());
    if (!popup) {
        GGCommonUtil::LOG("PlayScene: no pause popup; the battle goes on");
        return;
    }
    PausePlay(true);
    pausePopupHeld = true;
    popup->setPosition(kPopupCenter);
    popup->SetParentType(this, POPUP_PARENT_SCENE);
    popup->SetDelegate(this);
    // Later calls find the open popup by this tag, which stops a second one from opening on
    // another press or on entering the background.
    popup->setTag(kTagPausePopup);
    addChild(popup, kPopupZ);
    if (eng::Node* other = getChildByTag(kTagPauseRemoved)) {
        other->removeFromParent(true);
    }
}

// Does nothing without a hold and clears the flag before resuming. Cancel and the closing notice
// can therefore both arrive for one popup, and play still resumes once.
void PlayScene::ReleasePausePopupHold() {
    if (pausePopupHeld) {
        pausePopupHeld = false;
        ResumePlay(true);
    }
}

// Leaves pausePopupHeld set; NotifyFromChildPopup checks exitRequested and then keeps the hold as
// well.
void PlayScene::DelegateClosePopupWithOK(eng::Ref*) {
    // The battle stays paused until the half-second update leaves it.
    exitRequested = true;
}

void PlayScene::DelegateClosePopupWithCANCEL(eng::Ref*) {
    ReleasePausePopupHold();
}

void PlayScene::NotifyFromChildPopup(eng::Node* popup) {
    // The back key closes the pause popup without an answer; play goes on all the same.
    if (popup && popup->getTag() == kTagPausePopup && !exitRequested) {
        ReleasePausePopupHold();
    }
    BaseScene::NotifyFromChildPopup(popup);
}

// Calls with false, false, true give one PausePlay and one ResumePlay, while the base class still
// receives all three.
void PlayScene::SetMenuActive(bool active) {
    // However many popups open on the layer, they count as one reason to pause.
    if (!active && !childPopupPause) {
        childPopupPause = true;
        PausePlay(true);
    } else if (active && childPopupPause) {
        childPopupPause = false;
        ResumePlay(true);
    }
    BaseScene::SetMenuActive(active);
}

void PlayScene::onBackKey() {
    if (IsTutorialRunning() || m_nChildPopupCount > 0 || !pauseMenu || !pauseMenu->isTouchEnabled() ||
        !pauseMenu->isEnabled()) {
        return;
    }
    // The key is taken only after the checks above pass; a refused press stays untaken.
    eng::Director::instance().getKeypadDispatcher().takeBackKey();
    if (pauseButton && pauseButton->isVisible()) {
        menuPauseCallback(pauseButton);
        return;
    }
    BaseScene::onBackKey();
}

bool PlayScene::PausePopupBlocked() const {
    return getChildByTag(kTagPausePopup) || getChildByTag(kTagExitConfirm);
}

void PlayScene::DidEnterBackground() {
    if (PausePopupBlocked()) {
        return;
    }
    // A finished battle gets no pause popup; the base class handles the switch instead.
    if (gameEnded || GGGameData::sharedGameData()->PlayState == kPlayState_End) {
        BaseScene::DidEnterBackground();
        return;
    }
    menuPauseCallback(pauseButton);
}

void PlayScene::WillEnterForeground() {
    if (getChildByTag(kTagPausePopup)) {
        return;
    }
    BaseScene::WillEnterForeground();
}
