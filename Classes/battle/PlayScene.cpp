#include "battle/PlayScene.h"

#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/EffAnimTrace.h"
#include "battle/GGBullet.h"
#include "battle/GGItem.h"
#include "battle/GGObject.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

_kAnimChar g_XMan[3] = {};

namespace {

const char* const kBattleSheets[] = {
    "UI1/Play/play_ui_packing.plist", "BasicUI/xman_thumb_packing.plist", "BasicUI/item_thumb_packing.plist",
    "Eff/Fx_highscore_01.plist",      "Eff/Img/Tr_cannonball.plist",
};

constexpr float kHalfSecond = 0.5f;
constexpr int kRentalCannonItem = 10;
constexpr int kRentalCannonTier = 6;
// Where the cannon stands at the start of every battle.
const eng::Vec2 kCannonStart(797, 320);
// Reward points past which the first enemy X-Man of a battle is announced.
constexpr int kXmanNoticeRewardPoints = 31;

// Campaign castles and event stages carry a mission; the other modes read none.
bool ModeHasMission(int stageKind) {
    return stageKind != kStageKind_Extreme && stageKind != kStageKind_Training &&
           stageKind != kStageKind_Combo;
}

// Only the one-stage loaders read the stage's reward points; the wave blocks carry none.
bool ModeHasRewardPoints(int stageKind) {
    return stageKind != kStageKind_Extreme && stageKind != kStageKind_Combo;
}

const char* Text(int id) {
    const char* text = GGGameData::sharedGameData()->GetStringData(id);
    return text ? text : "";
}

// The mission part of the mission line, by mission type.
std::string MissionPart(const MissionData& mission) {
    char part[256] = "";
    switch (mission.Type) {
    case 1:
        // One text per condition up to 5, one for every condition above.
        std::snprintf(part, sizeof part, "%s",
                      Text(mission.Condition <= 5 ? 39010002 + mission.Condition : 39010008));
        break;
    case 2:
        std::snprintf(part, sizeof part, "%d %s", mission.Value, Text(39010009));
        break;
    case 3:
        std::snprintf(part, sizeof part, "%d %s", mission.Value, Text(39010011));
        break;
    default:
        // Types 4 to 10 are one fixed text each: 39010013 to 39010019.
        if (mission.Type >= 4 && mission.Type <= 10) {
            std::snprintf(part, sizeof part, "%s", Text(39010013 + mission.Type - 4));
        }
        break;
    }
    return part;
}

} // namespace

PlayScene::PlayScene() {
    SceneKind = 4;
}

PlayScene::~PlayScene() {
    // Only what the layer holds itself: a layer that never entered the stage still has its heroes.
    ReleaseHeld();
    GGCommonUtil::LOG("PlayScene::~PlayScene()");
}

void PlayScene::onExit() {
    // The battle's shared state goes when the layer leaves the stage: a reply still on its way keeps
    // the layer alive into the next scene, whose managers, caches and sounds a late teardown would empty.
    destroy();
    BaseScene::onExit();
}

eng::Scene* PlayScene::scene() {
    return MakeScene<PlayScene>(kSceneLayerPlay);
}

bool PlayScene::init() {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    frames.removeSpriteFrames();
    for (const char* sheet : kBattleSheets) {
        frames.addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    schedule(&PlayScene::Update_HalfSec, kHalfSecond);
    highScoreFxArmed = true;
    if (!BaseScene::init()) {
        return false;
    }
    setTouchEnabled(true);

    GGGameData* data = GGGameData::sharedGameData();
    data->PlayInfoClear();
    data->PlayState = kPlayState_Ready;

    AccountInfo& account = data->m_AccountInfo;
    GGAnimationManager* anims = GGAnimationManager::sharedAnimationManager();
    anims->LoadAnimations();
    anims->LoadEffAnimations();
    anims->LoadKimAnimations(data->m_CannonInfo.BulletTier);
    if (account.KangSkill > 0) {
        anims->LoadKangAnimations(account.KangSkill);
    }
    if (account.LeeSkill > 0) {
        anims->LoadLeeAnimations(account.LeeSkill);
    }
    if (account.YouSkill > 0) {
        anims->LoadYouAnimations(account.YouSkill);
    }
    for (int item : account.ItemSlotIndex) {
        if (item > 0 && item % 100 == kRentalCannonItem) {
            anims->LoadKimAnimations(kRentalCannonTier);
            anims->LoadEffAnim(kAnimEff_Fx_buff_06, 4, 0.4f);
        }
    }

    GGUnitManager::sharedUnitManager()->Clear();
    if (data->StageKind == kStageKind_Door) {
        // Before the stage opens its doors, which hides their pieces.
        InitPetraDoor();
    }
    GGStageManager* stage = GGStageManager::sharedStageManager();
    stageLoaded = stage->SetStage(this, data->StageKind, data->StageKey);
    if (!stageLoaded) {
        // The layer stays so that the end can tell the player and go back to the lobby.
        GGCommonUtil::LOG("PlayScene: stage %d of mode %d failed to load, the battle does not start",
                          data->StageKey, data->StageKind);
        data->PlayState = kPlayState_Idle;
        return true;
    }
    GGUnitManager::sharedUnitManager()->SetXmanInitialList(data->StageKind, data->StageKey);
    mission = ModeHasMission(data->StageKind) ? *stage->GetMissionData() : MissionData();
    if (ModeHasRewardPoints(data->StageKind)) {
        account.RewardPoint += stage->GetRewardPoint();
    }

    switch (data->StageKind) {
    case kStageKind_Extreme:
        ExtremeStageInit();
        break;
    case kStageKind_Event:
        EventStageInit();
        break;
    case kStageKind_Training:
        XManTrainingStageInit();
        break;
    case kStageKind_Combo:
        ComboStageInit();
        break;
    default:
        NormalStageInit();
        break;
    }
    return true;
}

void PlayScene::Reset() {
    GGGameData* data = GGGameData::sharedGameData();
    // Also takes the cannon and the mana from the account's levels, with neutral values and a log line
    // for a level without a table row.
    data->PlayInfoClear();
    data->PlayState = kPlayState_Ready;
    if (cannon) {
        cannon->ChangeAnim(kAnimState_Idle, false);
    }
    data->SetCannonHP(data->GetCannonHPMax());
    ParkBullets();

    ClearFieldNodes();
    for (GGItem*& item : usedItems) {
        if (item) {
            item->stopAllActions();
            item->removeFromParent(true);
            item = nullptr;
        }
    }
    GGUnitManager::sharedUnitManager()->ClearPushingUnit();

    autoItemPending = true;
    autoItemRunning = false;
    exitRequested = false;
    enemyXmanIndex = 0;
    std::fill(std::begin(g_XMan), std::end(g_XMan), kAnimChar_UnDefined);
    DataInit();
}

void PlayScene::DataInit() {
    GGGameData* data = GGGameData::sharedGameData();
    data->PlayState = kPlayState_Ready;
    if (cannon) {
        cannon->ChangeAnim(kAnimState_Idle, false);
        cannon->setPosition(kCannonStart);
        data->m_CannonPos = cannon->getPosition();
    } else {
        data->m_CannonPos = kCannonStart;
    }
    // Every list starts empty (Reset already let go of the last battle's nodes).
    for (NodeList* list :
         {&enemyFires, &objects, &traceEffs, &allianceWeapons, &retainedEffs, &fireballWarnings}) {
        list->clear();
    }
    defenceRects.clear();

    lastBulletIndex = -1;
    dragTouchId = -1;
    std::fill(std::begin(usedItems), std::end(usedItems), nullptr);
    comboCount = 0;
    lastScoredCombo = 0;
    spawnHold = true;
    enemyXmanChosen = false;
    firstXmanNotice = data->m_AccountInfo.RewardPoint > kXmanNoticeRewardPoints;
    cannonConfused = false;
    skillRestricted = false;
    dragBaseY = 0;
    regrabPending = false;
    // The loop's timers and shown values start over with every battle, not once per process.
    lastKillTime = 0;
    shownScore = -1;
    shownCannonHP = -1;
    shownMana = -1;
    countdownTimer = 0;
    spawnTimer = data->m_GenDelay;
    holdTimer = 0;
    waveSpawnCount = 0;
    // Birds the last battle still had to come would otherwise fly into this one.
    data->m_ExtraBirdCount = 0;
    data->m_NextExtraBirdTime = 0;
    pauseDepth = 0;
    dimDepth = 0;
    pausePopupHeld = false;
    childPopupPause = false;
    dragOffset = 0;
    m_bPause = false;
    gameEnded = false;

    if (data->StageKind != kStageKind_Extreme) {
        BuildMissionText();
    }

    if (data->StageKind == kStageKind_Extreme) {
        fireballPeriodEnd = 10;
        fireballPeriod = 10;
        nextFireballTime = static_cast<float>(1 + eng::Random::next() % 10);
    } else {
        const int t = data->StageKind == kStageKind_Event ? data->GetEventStageFireBallTime(data->StageKey)
                                                          : data->GetNormalStageFireBallTime(data->StageKey);
        fireballPeriodEnd = static_cast<float>(t);
        fireballPeriod = static_cast<float>(t);
        nextFireballTime = static_cast<float>(t + 1);
    }
    spawnHoldDelay = 0.1f;
    playTime = 0;
    fireballCount = 0;
}

void PlayScene::BuildMissionText() {
    if (mission.Type == 3) {
        GGGameData::sharedGameData()->m_PlayInfo.RemainTime = static_cast<float>(mission.Value);
        if (timeLabel) {
            char clock[16];
            std::snprintf(clock, sizeof clock, "%02d:%02d", mission.Value / 60, mission.Value % 60);
            timeLabel->setString(clock);
            timeLabel->setVisible(true);
        }
    }
    if (mission.Type == 0 || !missionLabel) {
        return;
    }
    char line[512];
    std::snprintf(line, sizeof line, "%s : %s", Text(39010001), MissionPart(mission).c_str());
    missionLabel->setString(line);
    missionLabel->setHorizontalAlignment(eng::TextHAlignment::Left);
    missionLabel->setAnchorPoint(eng::Vec2(0, 1));
}

void PlayScene::ClearFieldNodes() {
    ClearNodeList(enemyFires, false, true);
    ClearNodeList(objects, true, false);
    ClearNodeList(traceEffs, false, true);
    ClearNodeList(allianceWeapons, false, true);
    ClearNodeList(retainedEffs, false, false);
    ClearNodeList(fireballWarnings, false, false);
}

void PlayScene::ClearNodeList(NodeList& list, bool fieldObjects, bool effects) {
    for (const eng::RefPtr<eng::Node>& entry : list) {
        eng::Node* node = entry.get();
        if (!node) {
            break;
        }
        if (fieldObjects) {
            if (GGObject* object = dynamic_cast<GGObject*>(node)) {
                object->SetRemove(true);
            }
        }
        if (effects) {
            if (EffAnim* eff = dynamic_cast<EffAnim*>(node)) {
                eff->SetRemove(true);
            }
        }
        node->stopAllActions();
        node->removeFromParent(true);
    }
    list.clear();
}

void PlayScene::RemoveFromList(NodeList& list, eng::Node* node) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [node](const eng::RefPtr<eng::Node>& entry) { return entry.get() == node; }),
               list.end());
}

// Pauses nest: a cut-in, the pause popup and any child popup are separate reasons, and only the last
// resume lets the battle run again. Cut-ins (not from a popup) show the dim layer while any runs.
void PlayScene::PausePlay(bool fromPopup) {
    if (!fromPopup && dimDepth++ == 0 && dimLayer) {
        dimLayer->setVisible(true);
    }
    if (pauseDepth++ == 0) {
        m_bPause = true;
        SetPlayRunning(false);
    }
}

void PlayScene::ResumePlay(bool fromPopup) {
    if (pauseDepth == 0) {
        GGCommonUtil::LOG("PlayScene: resume without a pause, ignored");
        return;
    }
    if (!fromPopup && dimDepth > 0 && --dimDepth == 0 && dimLayer) {
        dimLayer->setVisible(false);
    }
    if (--pauseDepth == 0) {
        m_bPause = false;
        SetPlayRunning(true);
    }
}

void PlayScene::ReorderZSort(eng::Node* node, int zOrder) {
    if (node && node->getParent() == this) {
        reorderChild(node, zOrder);
    }
}

void PlayScene::RemoveObject(eng::Node* node) {
    if (!node) {
        return;
    }
    const eng::RefPtr<eng::Node> keep(node);
    node->stopAllActions();
    node->removeFromParent(true);
    RemoveFromList(objects, node);
}

void PlayScene::PushedByGoat(GGUnit* unit) {
    PushBack(unit);
}

void PlayScene::AddTraceEffAnim(EffAnimTrace* eff) {
    if (eff) {
        traceEffs.emplace_back(eff);
    }
}

void PlayScene::RemoveTraceEffAnim(EffAnimTrace* eff) {
    RemoveFromList(traceEffs, eff);
}

void PlayScene::RemoveAllienceWeapon(EffAnim* weapon) {
    if (!weapon) {
        return;
    }
    // Held for the detach, which may otherwise free it while it is still being looked at.
    eng::RefPtr<eng::Node> keep(weapon);
    weapon->stopAllActions();
    weapon->removeFromParent(true);
    RemoveFromList(allianceWeapons, weapon);
}

namespace {

struct DoorPiece {
    const char* frame;
    eng::Vec2 position;
};

// Row by row from the ground floor up.
const DoorPiece kDoorPieces[] = {
    {"door_09.png", {111, 147}}, {"door_10.png", {272, 151}}, {"door_11.png", {436, 154}},
    {"door_07.png", {205, 274}}, {"door_08.png", {399, 276}},
    {"door_04.png", {66, 392}},  {"door_05.png", {201, 393}}, {"door_06.png", {337, 393}},
    {"door_01.png", {105, 509}}, {"door_02.png", {217, 509}}, {"door_03.png", {362, 509}},
};
constexpr int kDoorRowStart[] = {0, 3, 5, 8, 11};
constexpr int kDoorZOrder = 8;

} // namespace

void PlayScene::InitPetraDoor() {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(
        GGCommonUtil::FilePath_Smart("Stage/07/door_packing.plist"));
    for (std::size_t i = 0; i < std::size(kDoorPieces); ++i) {
        doorSprites[i] = eng::Sprite::createWithSpriteFrameName(kDoorPieces[i].frame);
        if (doorSprites[i]) {
            doorSprites[i]->setPosition(kDoorPieces[i].position);
            addChild(doorSprites[i], kDoorZOrder);
        }
    }
}

void PlayScene::HidePetraDoor(int row, int index) {
    if (row < 1 || row > 4 || index < 1 || index > kDoorRowStart[row] - kDoorRowStart[row - 1]) {
        return;
    }
    if (eng::Sprite* piece = doorSprites[kDoorRowStart[row - 1] + index - 1]) {
        piece->setVisible(false);
    }
}
