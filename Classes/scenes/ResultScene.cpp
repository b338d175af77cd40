/*
 * Builds the screen shown after a battle and steps through its reveal. init chooses sprites,
 * captions, total and stars by stage kind, starts the tick and then sends the result request. The
 * tick idles until m_ready is set, then takes nodes one by one from m_revealList, enables the
 * buttons, opens pending reward and level-up popups while no child popup is open, and ends with
 * the tutorial check and the experience. The button callbacks replace the scene; onExit cuts its
 * ties to the tick, the platform and the result sounds.
 */
#include "scenes/ResultScene.h"

#include "actions/ActionScale.h"
#include "actions/CallbackAction.h"
#include "actions/EaseElastic.h"
#include "actions/Sequence.h"
#include "app/EmptyScene.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/MessagePopup.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "input/KeypadDispatcher.h"
#include "input/MenuItemSprite.h"
#include "platform/PlatformManager.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/LevelUpPopup.h"
#include "scenes/NewStageSelectScene.h"
#include "scenes/PubScene.h"
#include "scenes/ReadyScene.h"
#include "scenes/XManCardSelectPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// init empties the frame cache before it loads these, so a frame the scene creates by name has to
// be in one of these sheets unless something else loads it afterwards.
const char* const kSheets[] = {
    "UI2/Result/result_button_packing.plist",
    "BasicUI/xman_thumb_packing.plist",
    "BasicUI/item_thumb_packing.plist",
    "BasicUI/skill_thumb_01.plist",
    "UI1/Popup/puzzle_01.plist",
    "UI1/Popup/puzzle_02.plist",
    "UI1/Popup/puzzle_03.plist",
    "UI1/Popup/puzzle_04.plist",
    "UI2/Select/extreme_packing.plist",
    "BasicUI/common01_button_packing.plist",
    "BasicUI/popup_button_packing.plist",
};

constexpr int kSceneZOrder = 61;
constexpr float kTickSeconds = 0.2f;
constexpr float kPopInScale = 1.5f;
constexpr float kPopInSeconds = 0.2f;
constexpr int kStarSound = 5;
const eng::Size kMessageSize(340, 230);
constexpr int kVideoFailedMessage = 40030009;
constexpr int kRewardedVideo = 2;
constexpr int kContinueTrackEvent = 40233;
constexpr float kBaseClimbHeight = 70;

// The tutorial's first X-Man, which a player who skipped its step does not keep.
constexpr int kTutorialXman = 72000700;
constexpr int kXmanTutorialState = 0;
constexpr int kXmanTutorialScene = 5;
// The position in this list decides the value TutorialCheck stores: castle 2 gives 1, castle 3
// gives 2, castle 4 gives 4 and castle 5 gives 8. Reordering the list changes those values.
const int kTutorialCastles[] = {2, 3, 4, 5};

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

AccountInfo& Account() {
    return Data()->m_AccountInfo;
}

void PlayClick() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
}

// A missing tutorial manager counts as no tutorial running.
bool TutorialRunning() {
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    return tutorial && tutorial->IsTutorial();
}

void ReplaceScene(eng::Scene* scene) {
    eng::Director::instance().replaceScene(scene);
}

} // namespace

ResultScene::ResultScene() {
    SceneKind = 5;
    // TutorialCheck stores 0, 1, 2, 4 or 8, so -1 marks that no check has run yet.
    m_nPendingTutorialMask = -1;
}

ResultScene::~ResultScene() {
    GGCommonUtil::LOG("ResultScene::~ResultScene()");
}

eng::Scene* ResultScene::scene() {
    return MakeScene<ResultScene>(kSceneLayerResult);
}

// Clamps twice: the raw sum to 0..cap before the level bonus is looked up, and the result to cap
// after the bonus is added. With a cap of 500000, a sum of 490000 and a bonus of 20000 make
// 510000, which comes back as 500000.
int ResultScene::ResultTotal(int cap) {
    GGGameData* data = Data();
    const PlayInfo& play = data->m_PlayInfo;
    // Casting the first operand makes the whole addition 64-bit; three large int values could
    // overflow otherwise.
    const std::int64_t sum = static_cast<std::int64_t>(play.Score) + play.ComboScore + play.Gold;
    const int base = static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(sum, 0), cap));
    const std::int64_t total = static_cast<std::int64_t>(base) + data->GetLevelPoint(Account().Level, base);
    return static_cast<int>(std::min<std::int64_t>(total, cap));
}

// Starts from one star for the win itself, so it is meant for won battles and gives 1 to 3; init
// leaves m_stars at 0 after a loss.
int ResultScene::StageStars(int total) {
    GGGameData* data = Data();
    int stars = 1;
    // The fraction is dropped first, so a height of 70.9 still earns the star and 71 does not.
    if (std::trunc(data->m_ClimbHeight) <= kBaseClimbHeight) {
        ++stars;
    }
    // Equalling the stored high score is enough for this star.
    if (total >= data->GetNormalStageHighScore(data->StageKey)) {
        ++stars;
    }
    return std::min(stars, 3);
}

bool ResultScene::init() {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    // Emptying the cache has to come before the loop below, or it would drop the sheets just
    // loaded.
    frames.removeSpriteFrames();
    for (const char* sheet : kSheets) {
        frames.addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!BaseScene::init()) {
        return false;
    }
    GGGameData* data = Data();
    // The map flag moves the end of both campaigns. Hard castles are numbered 1000 above normal
    // ones, so the last pair is 150 and 1150 with the new map, and 80 and 1080 without it.
    m_lastNormalCastle = data->m_NewMap01 ? 150 : 80;
    m_lastHardCastle = data->m_NewMap01 ? 1150 : 1080;
    m_ready = false;
    m_homeVisible = true;

    if ((m_background = eng::Sprite::create(GGCommonUtil::FilePath_Smart("UI2/Result/result_bg_01.png")))) {
        m_background->setPosition(480, 320);
        addChild(m_background);
    } else {
        // An empty sprite stands in when the picture cannot be created, because the code below
        // adds children to m_background without testing it.
        m_background = eng::Sprite::create();
        addChild(m_background);
    }

    // A lost battle keeps m_total and m_stars at their initial 0, except that an extreme run is
    // totalled whatever its outcome.
    const bool won = data->m_BattleSuccess != 0;
    switch (data->StageKind) {
    case kStageKind_Extreme:
        PlayResultSound(kSoundExtremeEnd);
        for (const auto& [frame, position] :
             {std::make_pair("result_extrememode_01.png", eng::Vec2(674, 472)),
              std::make_pair("result_extrememode_02.png", eng::Vec2(828, 279))}) {
            if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) {
                sprite->setPosition(position);
                m_background->addChild(sprite);
            }
        }
        m_total = ResultTotal(kExtremeTotalCap);
        AddCaption(33010133, eng::Size(260, 21), eng::Vec2(567, 391), this);
        break;
    case kStageKind_Event:
        for (const auto& [frame, position] : {std::make_pair("result_dungeon_01.png", eng::Vec2(674, 472)),
                                              std::make_pair("result_dungeon_02.png", eng::Vec2(674, 278))}) {
            if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) {
                sprite->setPosition(position);
                m_background->addChild(sprite);
            }
        }
        if (won) {
            const PlayInfo& play = data->m_PlayInfo;
            // An event total is the clamped raw sum without the level bonus that ResultTotal adds:
            // 300000 + 150000 + 80000 is 530000 and is stored as 500000.
            const std::int64_t sum = static_cast<std::int64_t>(play.Score) + play.ComboScore + play.Gold;
            m_total = static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(sum, 0), kTotalCap));
            // An event win has a fixed three stars; climb height and high score play no part.
            m_stars = 3;
        }
        PlayResultSound(won ? kSoundVictory : kSoundDefeat);
        AddCaption(33010134, eng::Size(165, 21), eng::Vec2(674, 291), this);
        break;
    default:
        AddCaption(33010133, eng::Size(260, 21), eng::Vec2(567, 391), this);
        AddCaption(33010134, eng::Size(165, 21), eng::Vec2(828, 391), this);
        if (won) {
            m_total = ResultTotal(kTotalCap);
            m_stars = StageStars(m_total);
        }
        PlayResultSound(won ? kSoundVictory : kSoundDefeat);
        if (TutorialRunning()) {
            PlatformManager::sharedPlatformManager()->Save();
        }
        break;
    }
    AddButtons();
    schedule(&ResultScene::Update_HalfSec, kTickSeconds);
    // Comes after the switch, so m_total and m_stars are settled before the outcome is reported.
    // The tick scheduled above does nothing until m_ready is set.
    RequestResult();
    GGSoundManager::sharedSoundManager()->StopBGM();
    PlatformManager::sharedPlatformManager()->CheckReward();
    return true;
}

void ResultScene::AddCaption(int stringId, const eng::Size& box, const eng::Vec2& position,
                             eng::Node* parent) {
    if (eng::LabelTTF* caption = Data()->GetStringLabelTTF(stringId, box)) {
        caption->setPosition(position);
        parent->addChild(caption, kSceneZOrder);
    }
}

// Creates the buttons disabled and hands the menu just those that could be created, so the item
// list holds no null. SetMenuActive enables them later.
void ResultScene::AddButtons() {
    std::vector<eng::MenuItem*> items;
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("common_button_home_n.png");
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName("common_button_home_c.png");
    eng::Sprite* disabled = eng::Sprite::createWithSpriteFrameName("common_button_home_d.png");
    if (normal && (m_homeButton = eng::MenuItemSprite::create(normal, pressed, disabled, this,
                                                              &ResultScene::menuHomeCallback))) {
        m_homeButton->setPosition(45, 40);
        m_homeButton->setTag(kTagHomeButton);
        m_homeButton->setEnabled(false);
        items.push_back(m_homeButton);
    }
    if (Data()->StageKind == kStageKind_Extreme) {
        // Off until the result reply is in, as home and next are, so the scene stays while it is out.
        if ((m_freeContinueButton =
                 GGButtonItem::NewCreate(this, "common01_button_14", &ResultScene::menuFreeContinueCallback,
                                         33010354, 0, eng::Vec2(10, -10)))) {
            m_freeContinueButton->setPosition(495, 64);
            m_freeContinueButton->setTag(kTagFreeContinueButton);
            // Whether the button can be seen is settled here; SetMenuActive changes its enabled
            // state and leaves its visibility alone.
            m_freeContinueButton->setVisible(Account().CanFreeVideo != 0);
            m_freeContinueButton->setEnabled(false);
            items.push_back(m_freeContinueButton);
        }
        // Both variants of the next button share one callback, which looks at StageKind again to
        // decide where to go.
        m_nextButton = GGButtonItem::NewCreate(this, "common01_button_05", &ResultScene::menuCombatCallback,
                                               33010353, 0, eng::Vec2(-30, 0));
    } else {
        m_nextButton = GGButtonItem::NewCreate(this, "common01_button_03", &ResultScene::menuCombatCallback,
                                               33010268, 0, eng::Vec2(0, 0));
    }
    if (m_nextButton) {
        m_nextButton->setPosition(794, 64);
        m_nextButton->setTag(kTagNextButton);
        m_nextButton->setEnabled(false);
        items.push_back(m_nextButton);
    }
    m_pMainMenu = GGMenu::createWithArray(items);
    if (m_pMainMenu) {
        m_pMainMenu->setPosition(0, 0);
        addChild(m_pMainMenu, kSceneZOrder);
    }
}

void ResultScene::PlayResultSound(int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Result, index, false);
}

void ResultScene::SetTouchEnable(bool enable) {
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(enable);
    }
}

void ResultScene::SetMenuActive(bool active) {
    // The popups' closing turns the menus back on; the buttons only come with the end of the reveal.
    const bool buttons = active && m_menuShown;
    // A button may be null here: the free continue exists in extreme mode alone, and onExit clears
    // all three pointers.
    for (eng::MenuItem* button :
         {static_cast<eng::MenuItem*>(m_homeButton), static_cast<eng::MenuItem*>(m_nextButton),
          static_cast<eng::MenuItem*>(m_freeContinueButton)}) {
        if (button) {
            button->setEnabled(buttons);
        }
    }
    // Touch follows active alone, so the menu can have touch on while its buttons are still
    // disabled. onBackKey tests this touch state and not the buttons.
    SetTouchEnable(active);
    BaseScene::SetMenuActive(active);
}

// Does one step per tick and returns, which spaces the reveal out. With eight nodes queued and no
// popup pending, the first eight ticks after m_ready show one node each and the ninth enables the
// buttons and runs the closing step.
void ResultScene::Update_HalfSec(float) {
    if (!m_ready) {
        return;
    }
    if (!m_revealList.empty()) {
        eng::Node* node = m_revealList.front();
        m_revealList.pop_front();
        node->setVisible(true);
        ActionRun(node);
        return;
    }
    if (!m_menuShown) {
        // Must be set before the call below, which reads it; the other way round the buttons would
        // stay disabled.
        m_menuShown = true;
        SetMenuActive(true);
    }
    // During a tutorial the pending popups are passed over but their flags stay set, so they can
    // still open on a later tick once the tutorial has ended, even after m_finished.
    if (m_rewardPending && !TutorialRunning()) {
        // While an earlier popup is open the tick just returns, so the popups come one after
        // another and rewards come before the level-up.
        if (m_nChildPopupCount <= 0) {
            ShowRewardPopup();
        }
        return;
    }
    if (m_levelUpPending && !TutorialRunning()) {
        if (m_nChildPopupCount <= 0) {
            ShowLevelUpPopup();
        }
        return;
    }
    // Runs once. It does not wait for the level-up popup to close; that closing runs TutorialCheck
    // again through NotifyFromChildPopup.
    if (!m_finished) {
        TutorialCheck();
        SetLevelExp();
        m_finished = true;
    }
}

// Shows one queued reward per call. If the popup cannot be opened, the queue and m_rewardPending
// are left as they are and the next tick tries again.
void ResultScene::ShowRewardPopup() {
    XManCardSelectPopup* popup = XManCardSelectPopup::Open(this, POPUP_PARENT_SCENE);
    if (!popup) {
        return;
    }
    if (!m_rewardQueue.empty()) {
        // Copied, because pop_front destroys the entry and a reference to it would dangle.
        const ResultReward reward = m_rewardQueue.front();
        m_rewardQueue.pop_front();
        if (reward.Kind == kResultReward_Gold || reward.Kind == kResultReward_Gem) {
            popup->SetReward(reward.Wave, reward.Kind, reward.Amount);
        } else if (reward.Kind == kResultReward_HeroCards) {
            // The amount can be larger than the number of cards kept in the record: an amount of 6
            // with 4 stored cards shows 4, which keeps the index inside the arrays.
            const int shown = std::min(reward.Amount, reward.StoredCards());
            for (int i = 0; i < shown; ++i) {
                popup->SetXManCard(i, reward.XManBaseIdx[i], reward.XManLevel[i], reward.Wave);
            }
        }
    }
    popup->DisplayResultReward();
    // Stays true while entries remain, so the tick opens the next popup after this one has closed.
    m_rewardPending = !m_rewardQueue.empty();
}

void ResultScene::ShowLevelUpPopup() {
    LevelUpPopup* popup = LevelUpPopup::create(eng::Size(0, 0));
    if (!popup) {
        return;
    }
    popup->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    popup->SetParentType(this, POPUP_PARENT_SCENE);
    addChild(popup, kPopupZOrderTop);
    // Cleared only after the popup was added; a failed create returns above with the flag set and
    // is tried again on the next tick.
    m_levelUpPending = false;
}

// A node without children is animated itself. Otherwise its direct children are animated in its
// place, under the parent's tag, so the children need no tag of their own.
void ResultScene::ActionRun(eng::Node* node) {
    if (node->getChildrenCount() == 0) {
        ActionObject(node->getTag(), node);
        return;
    }
    // The loop runs over a copy, so a change to the node's child list cannot disturb it.
    const std::vector<eng::Node*> children = node->getChildren();
    for (eng::Node* child : children) {
        ActionObject(node->getTag(), child);
    }
}

void ResultScene::ActionObject(int tag, eng::Node* node) {
    switch (tag) {
    case kTagRevealNode: {
        // Read before the scale is changed, because it is also the value the action returns to. A
        // label at scale 1 jumps to 1.5 and springs back to 1 in 0.2 s.
        const float scale = node->getScale();
        node->setScale(scale * kPopInScale);
        node->runAction(eng::EaseElasticOut::create(eng::ScaleTo::create(kPopInSeconds, scale)));
        break;
    }
    case kTagStar:
    case kTagEventStamp:
        // Stars and the stamp grow from nothing to scale 1, whatever scale they had before. The
        // sound is first in the sequence, so it starts together with the growth.
        node->setScale(0);
        node->runAction(
            eng::Sequence::create(eng::CallbackAction::create(this, &ResultScene::PlayStarSound),
                                  eng::EaseElasticOut::create(eng::ScaleTo::create(kPopInSeconds, 1.0f))));
        break;
    default:
        break;
    }
}

void ResultScene::PlayStarSound(eng::Node*) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kStarSound, false);
}

void ResultScene::menuHomeCallback(eng::Ref*) {
    PlayClick();
    // Going home drops any continue: 0 replaces the -1 of a paid continue or the -2 of a free one.
    Account().ExtremeContinueKind = 0;
    Data()->SaveClientConfigFile();
    ReplaceScene(EmptyScene<PubScene>::scene());
}

void ResultScene::menuCombatCallback(eng::Ref*) {
    PlayClick();
    GGGameData* data = Data();
    data->SaveClientConfigFile();
    switch (data->StageKind) {
    case kStageKind_Event:
        ReplaceScene(EmptyScene<PubScene>::scene());
        break;
    case kStageKind_Extreme: {
        AccountInfo& account = Account();
        // With 7 gems the continue is paid and 2 remain; with 3 gems the shortage popup opens for
        // the missing 2.
        if (account.Gem >= kContinueGems) {
            account.ExtremeContinueKind = -1;
            account.Gem -= kContinueGems;
            PlatformManager::sharedPlatformManager()->SendTrackEvent(kContinueTrackEvent);
            ReplaceScene(EmptyScene<ReadyScene>::scene());
        } else if (!getChildByTag(kTagNotEnoughPopup)) {
            OpenGemShortage(kContinueGems - account.Gem);
        }
        break;
    }
    default:
        ReplaceScene(EmptyScene<NewStageSelectScene>::scene());
        break;
    }
}

// The sound paused here stays off until EventCallback resumes it.
void ResultScene::menuFreeContinueCallback(eng::Ref*) {
    PlayClick();
    PlatformManager::sharedPlatformManager()->ShowTapjoy(this, kRewardedVideo);
    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->PauseBGM();
    sound->PauseAllEff();
}

// Reached from the video's success and from a popup's confirm button, so it checks the mode itself
// before marking the continue with -2.
void ResultScene::FreeContinue() {
    if (Data()->StageKind != kStageKind_Extreme) {
        return;
    }
    Account().ExtremeContinueKind = -2;
    ReplaceScene(EmptyScene<ReadyScene>::scene());
}

void ResultScene::EventCallback(int code, const char* data) {
    if (PlatformCode::EventOf(code) == ePLAT_EVENT_TAPJOY) {
        if (PlatformCode::ResultOf(code) == PlatformCode::kResultSuccess) {
            // A success grants the continue only with exactly this text. The null test comes first
            // because strcmp needs a valid string.
            if (data && std::strcmp(data, "apv") == 0) {
                FreeContinue();
            }
        } else if (MessagePopup* popup =
                       MessagePopup::create(kMessageSize, kPopupBtn3, kVideoFailedMessage)) {
            popup->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
            popup->SetParentType(this, POPUP_PARENT_SCENE);
            // Makes the message's answer arrive in DelegateClosePopupWithYES, which grants the
            // continue.
            popup->SetDelegate(this);
            addChild(popup, kPopupZOrderLow);
        }
    }
    // Runs for every event and result, so the sound comes back after a failed video as well.
    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->ResumeBGM();
    sound->ResumeAllEff();
}

void ResultScene::DelegateClosePopupWithYES(eng::Ref* sender) {
    // The answering popup is the scene's child that the pressed button lies in.
    for (auto* node = dynamic_cast<eng::Node*>(sender); node; node = node->getParent()) {
        // Climbs from the pressed button until the parent is this scene. For a button in a menu in
        // a popup, the third node tested is the popup. A sender that is no node, or lies outside
        // the scene, changes nothing.
        if (node->getParent() == this) {
            if (node->getTag() != kTagNotEnoughPopup) {
                FreeContinue();
            }
            return;
        }
    }
}

void ResultScene::NotifyFromChildPopup(eng::Node* popup) {
    BaseScene::NotifyFromChildPopup(popup);
    if (popup && popup->getTag() == kTagLevelUpPopup) {
        TutorialCheck();
    }
}

// Recomputes the pending value from 0 on each call, so running it both at the end of the reveal
// and after the level-up popup does not add up.
void ResultScene::TutorialCheck() {
    m_nPendingTutorialMask = 0;
    GGGameData* data = Data();
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    if (tutorial && !tutorial->IsTutorialFinish(kXmanTutorialState, kXmanTutorialScene) &&
        data->IsAccountXMan(kTutorialXman)) {
        data->RemoveAccountXnamInfo(kTutorialXman);
        // The first slot is emptied along with the removal and before the save, so the saved
        // account does not keep a slot for the removed entry.
        Account().XmanSlotIndex[0] = 0;
        data->SaveAccountInfo();
    }
    int mask = 1;
    for (int castle : kTutorialCastles) {
        const StageInfo* record = data->GetStageInfoWithCastleNum(castle);
        if (record && record->Star > 0) {
            // Assigned and not combined, so the last castle in the list with a star wins: stars at
            // castles 2 and 4 give 4, not 5.
            m_nPendingTutorialMask = mask;
        }
        mask <<= 1;
    }
}

void ResultScene::onBackKey() {
    if (TutorialRunning() || m_nChildPopupCount > 0 || !m_pMainMenu || !m_pMainMenu->isTouchEnabled() ||
        m_requestOut) {
        return;
    }
    eng::Director::instance().getKeypadDispatcher().takeBackKey();
    // Takes the same way as the home button, with its click, the cleared continue and the config
    // save.
    menuHomeCallback(this);
}

void ResultScene::onExit() {
    m_left = true;
    // Stops the platform from calling a scene that is on its way out.
    PlatformManager::sharedPlatformManager()->RemoveDelegate(this);
    unschedule(&ResultScene::Update_HalfSec);
    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->StopAllEff();
    sound->UnLoadEffResult();
    // The list and the button pointers do not own their nodes, so they are cleared before the tree
    // goes; SetMenuActive then skips the null buttons.
    m_revealList.clear();
    m_homeButton = nullptr;
    m_nextButton = nullptr;
    m_freeContinueButton = nullptr;
    BaseScene::onExit();
}
