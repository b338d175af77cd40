/*
 * Ends a battle: settles the outcome, shows a banner, leads on to the next scene and clears up.
 * SetGameEnd sends training and combo stages to their own endings, and gameEnded turns later calls
 * away. ShowEndBanner sets a timer on the layer that calls the next step, which is the reward
 * popup, the road to the result scene or the road to the lobby. EnterNextScene uses sceneLeft to
 * replace the scene once. destroy gives back the units, lists, sounds and textures, including
 * units that an ending has not released yet.
 */
#include "battle/PlayScene.h"

#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/EaseElastic.h"
#include "actions/Sequence.h"
#include "app/EmptyScene.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/MessagePopup.h"
#include "base/Director.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitKang.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitLee.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitYou.h"
#include "battle/MissionData.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "data/TutorialManager.h"
#include "platform/PlatformManager.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"
#include "scenes/PubScene.h"
#include "scenes/ResultScene.h"
#include "scenes/RewardPopup.h"

#include <cstdio>

namespace {

// The combo mode's leaderboard on the platform's game service.
constexpr char kComboLeaderboardId[] = "combo_best";

constexpr int kEndZOrder = 61;
constexpr float kBannerStartX = -960;
constexpr float kBannerMoveSeconds = 0.7f;
// Counted after the slide of 0.7 seconds, so the next step comes 1.7 seconds after the end of a
// battle and 3.7 seconds after a combo game.
constexpr float kBannerWaitSeconds = 1;
constexpr float kComboBannerWaitSeconds = 3;
constexpr float kLayerSettleSeconds = 0.5f;

const eng::Vec2 kGameOverPoint(458, 313);
const eng::Vec2 kSuccessPoint(502, 347);
const eng::Vec2 kCannonLostPoint(463, 352);
const eng::Vec2 kClimbLostPoint(480, 339);
const eng::Vec2 kComboLabelPoint(480, 147);
const eng::Size kRewardPopupSize(621, 318);

constexpr int kSoundEnd = 2;
constexpr int kSoundSuccess = 43;
constexpr int kSoundFail = 44;
constexpr int kSoundGameOver = 45;
// X-Man sounds 0 to 65.
constexpr int kXmanSoundEnd = 66;

// The reward-card tutorial.
constexpr int kRewardTutorial = 32;
constexpr int kRewardTutorialScene = 4;
constexpr int kKestruneEvent = 15;

// Mission types of the stage files.
enum MissionType {
    kMissionNone = 0,
    kMissionKills = 1,
    kMissionCombo = 2,
    kMissionTime = 3,
    kMissionItemsUsed = 4,
    kMissionNoItems = 5,
    kMissionXmanSummoned = 6,
    kMissionNoXman = 7,
    kMissionAnyHero = 8,
    kMissionNoHero = 9,
    kMissionAllHeroes = 10,
};

// destroy removes the frames of these sheets from the cache; a battle sheet left out of the list
// would keep its frames there.
const char* const kBattleSheets[] = {
    "UI1/Play/play_ui_packing.plist",
    "Eff/Fx_highscore_01.plist",
    "Eff/Img/Tr_cannonball.plist",
};

void PlayBattleSound(int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, index, false);
}

void StopSound() {
    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->StopBGM();
    sound->StopAllEff();
}

// Kinds count from 1 and the array from 0, so kind 3 reads KillCount[2]. A kind outside 1 to
// kPlayKillKinds counts as 0 kills, which leaves a mission with a positive target undone.
int KillsOfKind(const PlayInfo& play, int kind) {
    if (kind < 1 || kind > kPlayKillKinds) {
        GGCommonUtil::LOG("mission counts kills of enemy kind %d, which has no counter", kind);
        return 0;
    }
    return play.KillCount[kind - 1];
}

// Takes the pointer by reference to set it to null, so a second call does nothing and the hold is
// given back once.
template <class T> void ReleaseUnit(T*& unit) {
    if (unit) {
        unit->release();
        unit = nullptr;
    }
}

// The hold is given up last, because the release may free the unit that the lines before it still
// use.
template <class T> void DropUnit(T*& unit) {
    if (unit) {
        unit->stopAllActions();
        unit->removeFromParent(true);
        ReleaseUnit(unit);
    }
}

} // namespace

bool PlayScene::CheckMissionSuccess() {
    const GGGameData* data = GGGameData::sharedGameData();
    if (data->StageKind == kStageKind_Extreme) {
        return true;
    }
    const PlayInfo& play = data->m_PlayInfo;
    // These counters rise on presses, not on casts: PressHeroSkill counts before it compares the
    // mana. One press without enough mana already fails kMissionNoHero and fulfils
    // kMissionAnyHero.
    const bool kang = play.UseKangSkillCount > 0;
    const bool lee = play.UseLeeSkillCount > 0;
    const bool you = play.UseYouSkillCount > 0;
    switch (mission.Type) {
    case kMissionNone:
        return false;
    case kMissionKills:
        // Condition counts enemy kinds from 0 and KillsOfKind from 1: a Condition of 2 asks for
        // kind 3.
        return KillsOfKind(play, mission.Condition + 1) >= mission.Value;
    case kMissionCombo:
        return play.MaxCombo >= mission.Value;
    case kMissionTime:
        return play.RemainTime == 0;
    case kMissionItemsUsed:
        return play.UseItemCount > 0;
    case kMissionNoItems:
        return play.UseItemCount <= 0;
    case kMissionXmanSummoned:
        return play.SummonXManCount > 0;
    case kMissionNoXman:
        return play.SummonXManCount <= 0;
    case kMissionAnyHero:
        return kang || lee || you;
    case kMissionNoHero:
        return !kang && !lee && !you;
    case kMissionAllHeroes:
        return kang && lee && you;
    // An unknown type counts as done, while kMissionNone counts as not done and so brings no
    // reward popup.
    default:
        return true;
    }
}

void PlayScene::SetGameEnd(bool success) {
    GGGameData* data = GGGameData::sharedGameData();
    if (gameEnded || data->PlayState == kPlayState_End) {
        return;
    }
    // The two special endings set gameEnded themselves and give up when it is already set, so they
    // have to be called before it is set below.
    if (data->StageKind == kStageKind_Training) {
        SetGameEndXManTraining();
        return;
    }
    if (data->StageKind == kStageKind_Combo) {
        SetGameEndComboMode();
        return;
    }
    gameEnded = true;
    const bool missionDone = success && CheckMissionSuccess();
    data->m_BattleSuccess = success;
    StopSound();
    PlayBattleSound(kSoundEnd);
    data->PlayState = kPlayState_End;

    const char* banner = nullptr;
    eng::Vec2 target;
    // An Extreme stage is recorded as a success whatever the argument says. The reward below still
    // follows the argument.
    if (data->StageKind == kStageKind_Extreme) {
        data->m_BattleSuccess = 1;
        banner = "UI1/Play/play_gameover_01.png";
        target = kGameOverPoint;
        PlayBattleSound(kSoundGameOver);
    } else if (success) {
        banner = "UI1/Play/play_success_01.png";
        target = kSuccessPoint;
        PlayBattleSound(kSoundSuccess);
    } else {
        // A defeat has two pictures, each with its own resting point: one for a cannon with less
        // than 1 HP, the other for a battle lost with the cannon still standing.
        const bool cannonLost = data->GetCannonHP() < 1;
        banner = cannonLost ? "UI1/Play/play_fail_01.png" : "UI1/Play/play_fail_02.png";
        target = cannonLost ? kCannonLostPoint : kClimbLostPoint;
        PlayBattleSound(kSoundFail);
    }
    // The popup needs a win, a fulfilled mission and a stage that is no event. Every other ending
    // here goes straight to OnGameEndAnimFinish.
    const bool reward = success && missionDone && data->StageKind != kStageKind_Event;
    ShowEndBanner(banner, target, kBannerWaitSeconds,
                  reward ? &PlayScene::OnGameEndRewardPopup : &PlayScene::OnGameEndAnimFinish);
    // The pause menu takes no more touches, so a pause cannot cut into the end sequence.
    if (pauseMenu) {
        pauseMenu->setTouchEnabled(false);
    }
}

// Leaves m_BattleSuccess alone: the end of training is noted as XManTrainingResult in
// OnGameEndXManBuyPopup, which then leaves for the lobby.
void PlayScene::SetGameEndXManTraining() {
    if (gameEnded) {
        return;
    }
    gameEnded = true;
    StopSound();
    PlayBattleSound(kSoundEnd);
    GGGameData::sharedGameData()->PlayState = kPlayState_End;
    ShowEndBanner("UI1/Play/play_gameover_01.png", kGameOverPoint, kBannerWaitSeconds,
                  &PlayScene::OnGameEndXManBuyPopup);
    PlayBattleSound(kSoundGameOver);
    if (pauseMenu) {
        pauseMenu->setTouchEnabled(false);
    }
}

void PlayScene::SetGameEndComboMode() {
    if (gameEnded) {
        return;
    }
    gameEnded = true;
    GGGameData* data = GGGameData::sharedGameData();
    StopSound();
    PlayBattleSound(kSoundEnd);
    // Unlike the other endings, this one goes to Idle at once and not to End, so gameEnded alone
    // keeps SetGameEnd from running a second time.
    data->PlayState = kPlayState_Idle;
    // Without the banner picture the score label falls away, but the score report and the timed
    // step to the lobby still go ahead.
    if (eng::Sprite* banner = ShowEndBanner("UI1/Popup/combo_back.png", kGameOverPoint,
                                            kComboBannerWaitSeconds, &PlayScene::OnGameEndComboModePopup)) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", bestCombo);
        if (eng::LabelTTF* label = data->CreateTTF(text, data->m_AccountInfo.RegularFontName, 70,
                                                   eng::Color4B{}, eng::TextHAlignment::Center,
                                                   eng::TextVAlignment::Center, false, eng::Size(280, 100))) {
            label->setPosition(kComboLabelPoint);
            // As a child of the banner the label slides in with it, and its position is measured
            // inside the banner.
            banner->addChild(label);
        }
    }
    PlayBattleSound(kSoundGameOver);
    if (pauseMenu) {
        pauseMenu->setTouchEnabled(false);
    }
    ReportComboScore();
    if (data->IsEventOn(kKestruneEvent)) {
        char user[32];
        char score[16];
        std::snprintf(user, sizeof user, "%ld", static_cast<long>(data->m_AccountInfo.UIDX));
        std::snprintf(score, sizeof score, "%i", bestCombo);
        PlatformManager::sharedPlatformManager()->SendKestrune(user, score, "");
    }
}

// Returns the banner so that the caller can add to it, or null when the picture is missing. The
// timer is started before the picture is loaded, so the ending moves on without it.
eng::Sprite* PlayScene::ShowEndBanner(const char* file, eng::Vec2 target, float wait,
                                      void (PlayScene::*next)(eng::Node*)) {
    // The layer, not the banner, carries the call-back, so the next step is handed the layer.
    runAction(eng::Sequence::create(eng::Delay::create(kBannerMoveSeconds + wait),
                                    eng::CallbackAction::create(this, next)));
    eng::Sprite* banner = eng::Sprite::create(GGCommonUtil::FilePath_Smart(file));
    if (!banner) {
        GGCommonUtil::LOG("end banner %s is missing", file);
        return nullptr;
    }
    // Starts at the target's height, so the slide runs level from the left.
    banner->setPosition(kBannerStartX, target.y);
    addChild(banner, kEndZOrder);
    banner->runAction(
        eng::Sequence::create(eng::EaseElasticOut::create(eng::MoveTo::create(kBannerMoveSeconds, target)),
                              eng::Delay::create(wait)));
    return banner;
}

void PlayScene::OnGameEndXManBuyPopup(eng::Node*) {
    GGGameData* data = GGGameData::sharedGameData();
    data->PlayState = kPlayState_Idle;
    data->m_AccountInfo.XManTrainingResult = 1;
    EnterNextScene(true);
}

void PlayScene::OnGameEndComboModePopup(eng::Node*) {
    GGGameData::sharedGameData()->PlayState = kPlayState_Idle;
    EnterNextScene(true);
}

void PlayScene::OnGameEndRewardPopup(eng::Node*) {
    GGGameData::sharedGameData()->PlayState = kPlayState_Idle;
    TutorialEventCheck();
    RewardPopup* popup = RewardPopup::create(kRewardPopupSize);
    // Without the popup there is no OK button to call OnGameEnd, so the ending has to go on from
    // here.
    if (!popup) {
        GGCommonUtil::LOG("the reward popup cannot be made; leaving for the result scene");
        OnGameEndAnimFinish(this);
        return;
    }
    // An earlier popup is released before the pointer is overwritten. The retain below is matched
    // by the release in ReleaseHeld.
    if (rewardPopup) {
        rewardPopup->release();
    }
    rewardPopup = popup;
    rewardPopup->retain();
    popup->SetOKButtonHendler(this, &PlayScene::OnGameEnd);
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    popup->m_bTutorial = tutorial && !tutorial->IsTutorialFinish(kRewardTutorial, kRewardTutorialScene);
    addChild(popup, kEndZOrder);
}

void PlayScene::OnGameEnd(eng::Ref*) {
    GGGameData::sharedGameData()->PlayState = kPlayState_Idle;
    // The move takes half a second and the wait another half, so the layer is taken down one
    // second after OK.
    runAction(eng::Sequence::create(
        eng::EaseElasticOut::create(eng::MoveTo::create(kLayerSettleSeconds, eng::Vec2(0, 0))),
        eng::Delay::create(kLayerSettleSeconds),
        eng::CallbackAction::create(this, &PlayScene::OnGameEndAnimFinish)));
}

void PlayScene::OnGameEndAnimFinish(eng::Node*) {
    // Leaving drops the scene's hold on the layer; the rest of this call still needs it.
    eng::RefPtr<PlayScene> keepAlive(this);
    // DropUnit sets each pointer to null, so ReleaseHeld in destroy does not release these units a
    // second time.
    DropUnit(cannon);
    DropUnit(kang);
    DropUnit(you);
    DropUnit(lee);
    ClearFieldNodes();
    GGGameData::sharedGameData()->PlayState = kPlayState_Idle;
    stopAllActions();
    removeFromParent(true);
    EnterNextScene(false);
}

void PlayScene::ReportComboScore() {
    PlatformManager::sharedPlatformManager()->SendScore(kComboLeaderboardId, bestCombo);
}

// With `lobby` true the way leads to PubScene, as after training and combo games; otherwise it
// leads to ResultScene.
void PlayScene::EnterNextScene(bool lobby) {
    // The end sequence and the deferred leave must never both replace the scene.
    if (sceneLeft) {
        return;
    }
    sceneLeft = true;
    eng::Director::instance().replaceScene(lobby ? EmptyScene<PubScene>::scene()
                                                 : EmptyScene<ResultScene>::scene());
}

void PlayScene::onEnterTransitionDidFinish() {
    BaseScene::onEnterTransitionDidFinish();
    if (stageLoaded || sceneLeft) {
        return;
    }
    // No result is reported for a battle that never started.
    GGGameData* data = GGGameData::sharedGameData();
    data->PlayState = kPlayState_Idle;
    data->m_BattleSuccess = 0;
    GGCommonUtil::LOG("stage %d of mode %d did not load; back to the lobby", data->StageKey, data->StageKind);
    // Set before the notice is shown, so EnterNextScene does nothing from now on. That is why the
    // fallback below calls the director itself.
    sceneLeft = true;
    MessagePopup* popup = ShowMessagePopup("%s", "This stage could not be loaded.");
    if (!popup) {
        eng::Director::instance().replaceScene(EmptyScene<PubScene>::scene());
        return;
    }
    popup->setPosition(eng::Vec2(480, 320));
    popup->SetDelegate(&failedStageNotice);
    popup->SetParentType(this, POPUP_PARENT_DELEGATE);
    addChild(popup, kPopupZOrder);
}

// Pointers already null are skipped and the others are set to null, so this can follow DropUnit or
// run twice.
void PlayScene::ReleaseHeld() {
    ReleaseUnit(cannon);
    ReleaseUnit(kang);
    ReleaseUnit(you);
    ReleaseUnit(lee);
    if (rewardPopup) {
        rewardPopup->release();
        rewardPopup = nullptr;
    }
}

void PlayScene::destroy() {
    // Touches and the half-second update are switched off first, so that neither works on units
    // and lists already being cleared.
    setTouchEnabled(false);
    unschedule(&PlayScene::Update_HalfSec);
    GGUnitManager::sharedUnitManager()->DisapperAllXman();
    GGUnitManager::sharedUnitManager()->Clear();
    enemyFires.clear();
    objects.clear();
    traceEffs.clear();
    allianceWeapons.clear();
    retainedEffs.clear();
    fireballWarnings.clear();
    // Roads that leave without OnGameEndAnimFinish (pause, combo, training) still hold the heroes.
    ReleaseHeld();
    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->StopAllEff();
    sound->UnLoadEffPlay();
    sound->UnLoadEffIndex(0, kXmanSoundEnd);
    GGStageManager::sharedStageManager()->Clear();
    GGAnimationManager* animations = GGAnimationManager::sharedAnimationManager();
    animations->ClearAnimations();
    animations->ClearXmanAnimation();
    animations->ClearEffAnimation();
    animations->ClearObjAnimations();
    // The children go before the sheet frames and the frames before the textures: a texture still
    // held by a sprite or a frame does not count as unused and would stay in memory.
    removeAllChildren(true);
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (const char* sheet : kBattleSheets) {
        frames.removeSpriteFramesFromFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    eng::TextureCache::instance().removeUnusedTextures();
    GGGameData* data = GGGameData::sharedGameData();
    if (data->m_AccountInfo.IsRecording) {
        PlatformManager::sharedPlatformManager()->StopRecording();
    }
    // Set at the very end, once the clean-up above is done.
    data->m_BattleLeft = 1;
}
