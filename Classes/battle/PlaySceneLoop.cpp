/*
 * Drives a running battle: each frame Update moves the stage, units, shots, score and spawning
 * forward, in an order where later steps read what earlier ones wrote. PlayState decides how far a
 * frame gets: idle stops early, ready waits for the countdown, and fireballs, score and spawns run
 * only during play. Spawning goes from UpdateSpawning to AddEnemy, which lets the stage kind start
 * a wave when the queue is empty and then takes one enemy from it. Warnings, fireballs and X-Man
 * notices are nodes whose callbacks start the next step, using the node's tag to tell which step
 * has ended. Counters shared with the unit and stage code live in GGGameData.
 */
#include "battle/PlayScene.h"

#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/ActionProgress.h"
#include "actions/ActionScale.h"
#include "actions/Animate.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/EaseElastic.h"
#include "actions/EaseExponential.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "base/Director.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/GGItem.h"
#include "battle/GGNumber.h"
#include "battle/GGObject.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "battle/HeroFrames.h"
#include "battle/UnitPos.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "input/MenuItem.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kCountdownSeconds = 3.0f;
constexpr float kComboWindow = 1.5f;
constexpr float kClimbTop = 510.0f;
constexpr int kOverlayZ = 61;
constexpr int kFireballWarningZ = 50;
constexpr int kFireballZ = 51;
constexpr int kFireballWarningTag = 247;
// Base for the random lanes: lane 0 to 9 is added to it, giving tags 1247 to 1256, and the
// warning's callback subtracts it again to find the height.
constexpr int kFireballLaneTag = 1247;
constexpr int kFireballTag = 165;
constexpr int kFireballTutorial = 8;
constexpr int kTutorialBattleScene = 4;
constexpr float kExtraHoldDelay = 7.0f;
// The enemy X-Man notice: its banner, then the two spawn effects.
constexpr int kXmanNoticeTag = 251;
constexpr int kXmanSpawnTag = 252;
// onFinishAnimEff has no branch for this tag, so the second spawn effect ends the chain.
constexpr int kXmanSpawnEndTag = 253;
constexpr int kXmanNoticeZ = 62;
constexpr int kXmanSpawnZ = 60;
// Tags of the battle items' end effects, one per item slot.
constexpr int kItemEffectTag = 254;
constexpr int kItemButtonTag = 145;
// Items further right are still behind the castle.
constexpr float kItemFieldX = 840;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

void PlaySound(int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, index, false);
}

bool TutorialFinished(int state) {
    // Without a tutorial manager nothing can be waiting on a tutorial.
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    return !tutorial || tutorial->IsTutorialFinish(state, kTutorialBattleScene);
}

bool IsExtremeMode() {
    return GGStageManager::sharedStageManager()->GetStageKind() == kStageKind_Extreme;
}

// Extreme and combo battles read their spawn values from the block wave handed over last; the campaign
// entry holds whatever stage was loaded before.
bool ReadsWaveBlock() {
    const int mode = GGStageManager::sharedStageManager()->GetStageKind();
    return mode == kStageKind_Extreme || mode == kStageKind_Combo;
}

// The interval between two spawns of the extra birds: 0.2 to 0.9 s.
double NextBirdDelay() {
    return (eng::Random::next() % 8 + 2) * 0.1;
}

// Grows to 1.3 and back in 0.3 s.
eng::FiniteTimeAction* Pulse() {
    return eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.3f), eng::ScaleTo::create(0.15f, 1.0f));
}

// Only the dice and the rental cannon are used without a press.
bool IsAutomaticItem(int itemId) {
    const int kind = itemId % 100;
    return itemId > 0 && (kind == kUseItem_Dice || kind == kUseItem_RentalCannon);
}

// The first equipped automatic item whose button is on the board is used; false when none is left.
// The item clears autoItemRunning when it is done.
bool UseAutomaticItem(PlayScene& battle) {
    int* equipped = Data()->m_AccountInfo.ItemSlotIndex;
    for (int slot = 0; slot < 3; ++slot) {
        eng::Node* found = battle.itemMenu ? battle.itemMenu->getChildByTag(kItemButtonTag + slot) : nullptr;
        auto* button = dynamic_cast<eng::MenuItem*>(found);
        if (!IsAutomaticItem(equipped[slot]) || !button) {
            continue;
        }
        const int itemId = equipped[slot];
        // Set before CreateUseItem: from here Update returns at once, and setting it later would
        // overwrite a false written while the item is being created.
        battle.autoItemRunning = true;
        button->setVisible(false);
        button->setEnabled(false);
        // An item that cannot be made must not hold the battle.
        if (!battle.CreateUseItem(itemId, slot)) {
            battle.autoItemRunning = false;
        }
        battle.Request_UseItem(itemId);
        // equipped points into the account data, so this empties the real slot and the item is not
        // found again on the next search.
        equipped[slot] = 0;
        return true;
    }
    return false;
}

// The pushing items run into the units once they are on the field.
void CollideItems(PlayScene& battle) {
    for (GGItem* item : battle.usedItems) {
        // A slot is null once its item has finished, so the pointer is tested before the position.
        if (item && item->IsItem() && item->getPositionX() <= kItemFieldX) {
            GGUnitManager::sharedUnitManager()->CollisionUnit(item, false);
        }
    }
}

} // namespace

void PlayScene::Update(float dt) {
    // playTime stands still here too, so extra birds and the growth of the fireball volley wait
    // together with the battle.
    if (m_bPause || autoItemRunning) {
        return;
    }
    playTime += dt;
    // Used one after the other: the next is looked for on the first frame after one is done.
    if (autoItemPending && !IsExtremeMode() && !UseAutomaticItem(*this)) {
        autoItemPending = false;
    }
    GGStageManager::sharedStageManager()->update(dt);

    GGGameData* data = Data();
    if (data->PlayState == kPlayState_Idle) {
        return;
    }
    UpdateGauges();
    // The frame on which the countdown ends goes on as a normal play frame, because
    // UpdateCountdown has already switched PlayState by the time it returns true.
    if (!UpdateCountdown(dt)) {
        return;
    }
    UpdateTimeMission(dt);
    if (cannon) {
        cannon->update(dt);
    }
    HeroFrames::Update(*this, dt);
    GGUnitManager::sharedUnitManager()->update(dt);
    // Runs after the units' update so that kills counted by then are paid in the same frame. Kills
    // counted by the later steps stay in m_FrameKillCount until the next frame.
    UpdateCombo();
    // The cannon gets its life from the game data, after the units have had their turn. A dying
    // cannon is left alone.
    if (cannon && cannon->GetAnimState() != kAnimState_Die) {
        cannon->SetLife(data->GetCannonHP());
    }
    // PlayState is read afresh here and again below, because steps in between, such as the time
    // mission, can end the battle within this frame.
    if (data->PlayState == kPlayState_Play) {
        ResolveEnemyFires();
        GGObject::UpdateFieldObjects(objects, dt);
        ResolveObstaclesOnCannon();
        // The loop walks a copy that holds its own references, so a trace may leave traceEffs
        // during its update without upsetting the iteration or being freed under it.
        const NodeList traces = traceEffs;
        for (const eng::RefPtr<eng::Node>& trace : traces) {
            trace->update(dt);
        }
        ResolveAllianceWeapons();
    }
    CollideItems(*this);
    UpdateBullets(dt);
    if (data->PlayState == kPlayState_Play && data->m_ClimbHeight >= kClimbTop) {
        SetGameEnd(false);
    }
    // Once play is over, leftover kills are dropped so that they cannot feed a combo, and no
    // fireball, score change or spawn follows.
    if (data->PlayState != kPlayState_Play) {
        data->m_FrameKillCount = 0;
        return;
    }
    AttackFireBall();
    UpdateScore();
    spawnTimer += dt;
    UpdateExtraBirds();
    UpdateSpawning(dt);
}

// The bars are set only when the current value differs from the one last shown, while the labels
// are written on each call. A maximum of 0 gives an empty bar instead of a division by zero.
void PlayScene::UpdateGauges() {
    GGGameData* data = Data();
    char text[32];
    const float hpMax = data->GetCannonHPMax();
    if (data->GetCannonHP() != shownCannonHP) {
        shownCannonHP = data->GetCannonHP();
        if (hpBar) {
            hpBar->setPercentage(hpMax > 0 ? shownCannonHP / hpMax * 100 : 0);
        }
    }
    if (hpLabel) {
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(shownCannonHP), static_cast<int>(hpMax));
        hpLabel->setString(text);
    }
    const float manaMax = data->GetMaxManaValue();
    if (data->GetCurManaValue() != shownMana) {
        shownMana = data->GetCurManaValue();
        if (manaBar) {
            manaBar->setPercentage(manaMax > 0 ? shownMana / manaMax * 100 : 0);
        }
    }
    if (manaLabel) {
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(shownMana), static_cast<int>(manaMax));
        manaLabel->setString(text);
    }
}

// Returns true in every state but ready, so an ended battle still gets the rest of the frame. In
// ready it holds the frame back until the summed time exceeds three seconds.
bool PlayScene::UpdateCountdown(float dt) {
    GGGameData* data = Data();
    if (data->PlayState != kPlayState_Ready) {
        return true;
    }
    countdownTimer += dt;
    if (countdownTimer <= kCountdownSeconds) {
        return false;
    }
    countdownTimer = 0;
    data->PlayState = kPlayState_Play;
    return true;
}

// Counts down only for mission type 3 outside extreme and event stages. Running out counts as
// success, since SetGameEnd gets true.
void PlayScene::UpdateTimeMission(float dt) {
    GGGameData* data = Data();
    if (data->StageKind == kStageKind_Extreme || data->StageKind == kStageKind_Event || mission.Type != 3) {
        return;
    }
    float& left = data->m_PlayInfo.RemainTime;
    bool runOut = false;
    if (left > 0) {
        left -= dt;
        // runOut is set only on the frame that crosses zero. Later frames find left at 0 and skip
        // this block, so the end is reported once, and a battle that starts with no time left
        // never ends here.
        if (left <= 0) {
            left = 0;
            runOut = true;
        }
    }
    if (timeLabel) {
        // The fraction is cut off: 125.7 seconds become 125 and show as 02:05.
        const int seconds = static_cast<int>(left);
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60, seconds % 60);
        timeLabel->setString(clock);
    }
    if (runOut) {
        SetGameEnd(true);
    }
}

// Turns the kills gathered since the last call into a chain. comboCount holds all kills of the
// chain, while the shown combo is one less, so a lone kill shows and pays nothing but still opens
// the window for the next one.
void PlayScene::UpdateCombo() {
    GGGameData* data = Data();
    int kills = data->m_FrameKillCount;
    data->m_FrameKillCount = 0;
    if (kills <= 0) {
        return;
    }
    int& best = data->m_PlayInfo.MaxCombo;
    // Kills within the window join the running chain; otherwise comboCount restarts with this
    // frame's kills, after the old chain has been checked against the best.
    if (m_dTotalTime - lastKillTime < kComboWindow) {
        kills += comboCount;
    } else if (comboCount - 1 > best) {
        best = comboCount - 1;
    }
    lastKillTime = static_cast<float>(m_dTotalTime);
    comboCount = kills;
    const int shown = kills - 1;
    if (shown <= 0) {
        return;
    }
    ShowCombo(shown);
    // A jump over several counts pays each count it passed.
    if (shown - lastScoredCombo >= 2) {
        for (int n = lastScoredCombo + 1; n <= shown; ++n) {
            data->AddComboScore(2 * n);
        }
    } else {
        data->AddComboScore(2 * shown);
    }
    lastScoredCombo = shown;
    // The sounds repeat every ten counts, from 66 to 75: combo 12 plays 68.
    PlaySound(66 + shown % 10);
    if (shown > best) {
        best = shown;
    }
    if (shown > bestCombo) {
        bestCombo = shown;
        if (bestComboLabel) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", shown);
            bestComboLabel->setString(text);
        }
        best = bestCombo;
    }
}

void PlayScene::ShowCombo(int shown) {
    // Every tenth combo gets the big digits. The pulse and the delay add up to 1.5 s, the same
    // length as kComboWindow, and the number then removes itself.
    const NUMBER_TYPE type = shown % 10 == 0 ? NUMBER_TYPE_BIG : NUMBER_TYPE_SMALL;
    eng::Node* number = GGNumber::sharedGameData()->CreateNumberCombo(type, shown, true);
    if (!number) {
        return;
    }
    number->setPosition(eng::Vec2(127, 376));
    number->runAction(
        eng::Sequence::create(Pulse(), eng::Delay::create(1.2f),
                              eng::CallbackAction::create(this, &PlayScene::removeNumberCallback)));
    addChild(number, kOverlayZ);
}

void PlayScene::UpdateScore() {
    GGGameData* data = Data();
    const PlayInfo& play = data->m_PlayInfo;
    const int total = play.Score + play.ComboScore + play.Gold;
    // The level bonus is worked out from the sum of score, combo score and gold, so a change in
    // one of them also moves the bonus.
    const int shown = total + data->GetLevelPoint(data->m_AccountInfo.Level, total);
    if (shown != shownScore) {
        shownScore = shown;
        if (scoreLabel) {
            scoreLabel->runAction(Pulse());
            scoreLabel->setString(GGCommonUtil::AddComma(shown));
        }
    }
    if (highScoreFxArmed && highScore < shownScore) {
        // Disarmed before the effect is built, so the sound and effect are tried once even if the
        // sprite or its animation cannot be made.
        highScoreFxArmed = false;
        PlaySound(61);
        eng::Sprite* fx = eng::Sprite::create();
        eng::Animate* play =
            GGAnimationManager::sharedAnimationManager()->GetEffAnimateName("Fx_highscore_01", 1.0f);
        if (fx && play) {
            fx->setPosition(eng::Vec2(152, 574));
            fx->setScale(2.0f);
            fx->runAction(eng::Sequence::create(
                play, eng::CallbackAction::create(this, &PlayScene::EffectFinishCallback)));
            addChild(fx, kOverlayZ);
        }
    }
}

// Releases at most one bird per call, and the next time is set from now. A long frame therefore
// delays the remaining birds rather than sending several at once. They do not raise waveSpawnCount
// here.
void PlayScene::UpdateExtraBirds() {
    GGGameData* data = Data();
    if (data->m_ExtraBirdCount <= 0 || playTime < data->m_NextExtraBirdTime) {
        return;
    }
    GGUnitManager::sharedUnitManager()->AddEnemy(kAnimChar_Enemy_M, kAnimState_Fly, true, 0, 0, false);
    --data->m_ExtraBirdCount;
    data->m_NextExtraBirdTime = playTime + NextBirdDelay();
}

// Once spawnTimer reaches m_GenDelay it stays above it through a hold, so holdTimer grows on each
// frame until the hold is over. When a wave has been used up, the queue is found empty, a hold of
// 0.1 s follows, and AddEnemy then starts the next wave and takes its first enemy.
void PlayScene::UpdateSpawning(float dt) {
    GGGameData* data = Data();
    if (spawnTimer < data->m_GenDelay) {
        return;
    }
    if (!spawnHold) {
        if (data->m_PlayInfo.WaveCount == 0) {
            return;
        }
        if (GGUnitManager::sharedUnitManager()->GetWaveQueue().empty()) {
            spawnHold = true;
            spawnHoldDelay = 0.1f;
            return;
        }
    } else {
        holdTimer += dt;
        if (holdTimer < spawnHoldDelay) {
            return;
        }
        // Cleared before AddEnemy, because the extreme stage may set a new hold in there, and
        // clearing it afterwards would wipe that out.
        holdTimer = 0;
        spawnHold = false;
    }
    AddEnemy();
    // Also reset when AddEnemy found nothing to spawn, so the next attempt waits a full
    // m_GenDelay.
    spawnTimer = 0;
    if (!IsExtremeMode()) {
        UpdateWaveGauge();
    }
}

void PlayScene::UpdateWaveGauge() {
    // An empty stage has nothing to measure against.
    const int total = totalEnemyCount;
    if (total <= 0) {
        return;
    }
    const float interval = Data()->m_GenDelay;
    // With 10 of 40 enemies spawned, done is 0.25: the bar runs to 25, the label shows 30 and the
    // marker moves to x 431.5. The motions last m_GenDelay, the wait before the next spawn is due.
    const float done = static_cast<float>(waveSpawnCount) / total;
    if (waveBar) {
        // The previous run has to stop first, or two actions would set the bar's percentage at the
        // same time.
        waveBar->stopAllActions();
        waveBar->runAction(eng::ProgressFromTo::create(interval, waveBar->getPercentage(), done * 100));
    }
    if (waveLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", total - waveSpawnCount);
        waveLabel->setString(text);
    }
    if (waveMarker) {
        waveMarker->runAction(eng::MoveTo::create(interval, eng::Vec2(382 + 198 * done, 627)));
    }
}

void PlayScene::Update_HalfSec(float /*dt*/) {
    GGGameData* data = Data();
    // This timer is not stopped by a pause, so the recharge must not run through one.
    if (data->PlayState == kPlayState_Play && !m_bPause &&
        data->GetCurManaValue() < data->GetMaxManaValue()) {
        if (const StorageData* storage = data->GetAccountStorageRow()) {
            // ChargeAmount is a rate per second and this runs every half second, so an amount of 6
            // adds 3 each time.
            data->SetCurManaValue(data->GetCurManaValue() + storage->ChargeAmount * 0.5f);
        }
    }
    // Lies outside the pause test, so a request to leave is also served while the battle is
    // paused. The flag is cleared first so that leaving happens once per request.
    if (exitRequested) {
        exitRequested = false;
        LeaveBattle();
    }
}

void PlayScene::LeaveBattle() {
    // A battle left this way is not won: the success flag keeps its start value.
    const int kind = Data()->StageKind;
    // The combo score is reported before the scene change starts.
    if (kind == kStageKind_Combo) {
        ReportComboScore();
    }
    EnterNextScene(kind == kStageKind_Training || kind == kStageKind_Combo);
}

// Works in two steps: the stage kind first gets the chance to fill an empty queue or end the
// battle, then one enemy is taken and given a start state that fits its kind.
void PlayScene::AddEnemy() {
    switch (GGStageManager::sharedStageManager()->GetStageKind()) {
    case kStageKind_Extreme:
        AddEnemyForNewExtreamStage();
        break;
    case kStageKind_Event:
        AddEnemyForEventStage();
        break;
    case kStageKind_Combo:
        AddEnemyForComboStage();
        break;
    default:
        AddEnemyForStage();
        break;
    }

    GGGameData* data = Data();
    const bool fromBlock = ReadsWaveBlock();
    const _kAnimChar kind = GGUnitManager::sharedUnitManager()->PopEnemyWaveList();
    if (kind == kAnimChar_UnDefined) {
        // No wave is running (the field still has to be cleared, or a dragon holds the next block back).
        return;
    }
    _kAnimState state = kAnimState_RunWeapon;
    int variant = 0;
    switch (kind) {
    case kAnimChar_Enemy_A: {
        GGStageManager* stage = GGStageManager::sharedStageManager();
        const int invisible = fromBlock ? stage->GetNewExtreamInvARate() : stage->GetInvARate();
        const int super = fromBlock ? stage->GetNewExtreamSuperARate() : stage->GetSuperARate();
        const long roll = eng::Random::next() % 100;
        // One roll from 0 to 99 is split into shares. With rates 20 and 10, rolls 0 to 19 give
        // variant 1, 20 to 29 give variant 2 and the rest 0, so the second rate is added to the
        // first rather than rolled separately.
        variant = roll < invisible ? 1 : roll < invisible + super ? 2 : 0;
        break;
    }
    case kAnimChar_Enemy_E:
        state = kAnimState_FallWeapon;
        break;
    case kAnimChar_Enemy_F:
        state = kAnimState_Run;
        break;
    case kAnimChar_Enemy_G:
    case kAnimChar_Enemy_H:
    case kAnimChar_Enemy_I:
    case kAnimChar_Enemy_J:
        state = kAnimState_Fly;
        PlaySound(77);
        break;
    case kAnimChar_Enemy_K:
    case kAnimChar_Enemy_L:
        state = kAnimState_Appear;
        break;
    case kAnimChar_Enemy_M: {
        GGStageManager* stage = GGStageManager::sharedStageManager();
        state = kAnimState_Fly;
        // Added to the birds still waiting, so a second one of this kind does not cancel the first
        // one's. UpdateExtraBirds sends them out one by one from the time set below.
        data->m_ExtraBirdCount +=
            fromBlock ? stage->GetNewExtreamExtraBirdSpawn() : stage->GetExtraBirdSpawn();
        data->m_NextExtraBirdTime = playTime + NextBirdDelay();
        break;
    }
    case kAnimChar_Enemy_N:
        state = kAnimState_RunWeapon_a;
        break;
    default:
        break;
    }
    // Only an enemy that was really placed counts, since the wave gauge is computed from
    // waveSpawnCount.
    if (GGUnitManager::sharedUnitManager()->AddEnemy(kind, state, true, variant, 0, true)) {
        ++waveSpawnCount;
    }
}

// Must run before g_XMan is read, because the X-Men are chosen on the first call and only then.
// True means the queue is used up and the caller may start another wave.
bool PlayScene::BeginWaveControl() {
    if (!enemyXmanChosen) {
        enemyXmanIndex = 0;
        ChooseEnemyXmen();
        enemyXmanChosen = true;
    }
    return GGUnitManager::sharedUnitManager()->GetWaveQueue().empty();
}

void PlayScene::AddEnemyForStage() {
    AddEnemyForQuest(false);
}

void PlayScene::AddEnemyForEventStage() {
    AddEnemyForQuest(true);
}

// waves is a reference to WaveCount, so the lines after AddEnemyWaveForStage see any change that
// call makes to it. If the call starts no wave, the drum, the spawn interval and the banner are
// all skipped.
void PlayScene::AddEnemyForQuest(bool eventStage) {
    if (!BeginWaveControl()) {
        return;
    }
    GGGameData* data = Data();
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    int& waves = data->m_PlayInfo.WaveCount;
    // Once all waves have started, the battle is won only when the field is empty too. Until then
    // each attempt returns without starting anything.
    if (waves >= data->m_StageWaveCount) {
        if (!units->ExistFieldEnemy()) {
            SetGameEnd(true);
        }
        return;
    }
    // Reached once, just before the second wave. The notice flag is cleared even when no X-Man was
    // chosen, so the reward reset below cannot run again.
    if (!eventStage && waves == 1 && firstXmanNotice) {
        TutorialEventCheck();
        if (g_XMan[enemyXmanIndex] != kAnimChar_UnDefined) {
            NotifyAppearXman(g_XMan[enemyXmanIndex]);
        }
        firstXmanNotice = false;
        data->m_AccountInfo.RewardPoint = 0;
    }
    // The wave about to start is waves + 1: with two waves started, an X-Man due in wave 3 is
    // announced now.
    if (eventStage && firstXmanNotice && units->GetXmanAppearWave(enemyXmanIndex) == waves + 1 &&
        g_XMan[enemyXmanIndex] != kAnimChar_UnDefined) {
        NotifyAppearXman(g_XMan[enemyXmanIndex]);
    }
    if (!units->AddEnemyWaveForStage()) {
        return;
    }
    GGStageManager::sharedStageManager()->PlayDrum();
    data->m_GenDelay = GGStageManager::sharedStageManager()->GetGenDelay(0, waves - 1);
    if (waves == data->m_StageWaveCount) {
        ShowLastWaveBanner();
    }
}

void PlayScene::ShowLastWaveBanner() {
    constexpr int kStreaks = 10;
    const eng::Vec2 centre(481, 325);
    for (int j = 0; j <= kStreaks; ++j) {
        eng::Sprite* banner = eng::Sprite::createWithSpriteFrameName("play_lastwave_01.png");
        if (!banner) {
            continue;
        }
        // Streak j fades out in 0.5 + 0.1j s, which is 0.2 s before its growth ends, so it is
        // already invisible when it moves off. The slowest one grows for 1.6 s, the same time the
        // last banner waits at the centre.
        banner->setPosition(eng::Vec2(-960, 325));
        // The last one waits at the centre while the others grow and fade behind it.
        eng::FiniteTimeAction* middle = j == kStreaks
                                            ? static_cast<eng::FiniteTimeAction*>(eng::Delay::create(1.6f))
                                            : eng::Spawn::create(eng::ScaleTo::create(0.7f + 0.1f * j, 2.0f),
                                                                 eng::FadeOut::create(0.5f + 0.1f * j));
        banner->runAction(eng::Sequence::create(
            eng::MoveTo::create(0.7f, centre), middle, eng::MoveTo::create(0.3f, eng::Vec2(1920, 325)),
            eng::CallbackAction::create(this, &PlayScene::EffectFinishCallback)));
        addChild(banner, kOverlayZ);
    }
    PlaySound(42);
}

void PlayScene::AddEnemyForComboStage() {
    if (!BeginWaveControl()) {
        return;
    }
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    // When no block is left and the field is clear, the battle ends with false, unlike a quest
    // stage, which ends with true after its last wave.
    if (!units->AddEnemyWaveForNewExtream()) {
        if (!units->ExistFieldEnemy()) {
            SetGameEnd(false);
        }
        return;
    }
    NotifyBlockXman();
    GGStageManager::sharedStageManager()->PlayDrum();
}

void PlayScene::AddEnemyForNewExtreamStage() {
    if (!BeginWaveControl()) {
        return;
    }
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    // Tested before anything is loaded, so neither a new wave nor the next set of blocks starts
    // while a dragon is on the field.
    if (units->ExistDragon()) {
        return;
    }
    if (units->AddEnemyWaveForNewExtream()) {
        NotifyBlockXman();
        GGStageManager::sharedStageManager()->PlayDrum();
        return;
    }
    if (units->ExistFieldEnemy()) {
        return;
    }
    // Reached only when the loaded blocks are used up and the field is empty. The battle goes on
    // with newly loaded blocks and ends only if that fails.
    if (!GGStageManager::sharedStageManager()->LoadEnemyForNewExtream(-1)) {
        SetGameEnd(false);
        return;
    }
    // UpdateSpawning counts this hold only after m_GenDelay has passed again, so the pause lasts
    // the spawn interval plus seven seconds.
    spawnHold = true;
    spawnHoldDelay = kExtraHoldDelay;
}

// A period end of 0 switches fireballs off. Otherwise each period draws one moment for a volley:
// at 30 s with a period of 15, the period ends at 45 and the moment is drawn from 31 to 45.
void PlayScene::AttackFireBall() {
    if (fireballPeriodEnd == 0) {
        return;
    }
    const float now = static_cast<float>(m_dTotalTime);
    if (fireballPeriodEnd < now) {
        fireballPeriodEnd = now + fireballPeriod;
        // A stage value below a whole second still gives a one-second window rather than a division by 0.
        const long window = std::max(1L, static_cast<long>(fireballPeriod));
        nextFireballTime = now + 1 + static_cast<float>(eng::Random::next() % window);
        return;
    }
    if (now <= nextFireballTime) {
        return;
    }
    if (!TutorialFinished(kFireballTutorial)) {
        // Held back, not lost: it comes once the fireball tutorial is done.
        TutorialEventCheck();
        return;
    }
    // Adding now to the period end puts the next moment beyond this period, so no second volley
    // comes before a new one is drawn. At 38 s in a period ending at 45, it becomes 83.
    nextFireballTime = fireballPeriodEnd + now;
    PlaySound(21);
    // The position is stored when the warning appears, so the fireball heads for where the cannon
    // stood then, even if it moves meanwhile.
    fireballTarget = Data()->m_CannonPos;
    AddFireBallWarning(fireballTarget.y, kFireballWarningTag);

    if (Data()->StageKind != kStageKind_Extreme) {
        return;
    }
    // The volley grows every 180 s of play, up to ten fireballs every 7 s.
    static const struct {
        double until;
        int count;
        float period;
    } kVolleys[] = {{360, 2, 15},  {540, 3, 14},  {720, 4, 13}, {900, 5, 12},
                    {1080, 6, 11}, {1260, 7, 10}, {1440, 8, 9}, {1620, 9, 8}};
    if (playTime > 180) {
        fireballCount = 10;
        fireballPeriod = 7;
        // The first row that fits wins, so the rows must stay in rising order of time. At 400 s
        // the row up to 540 applies: three fireballs, period 14. Past the last row the values set
        // above remain. A new period length counts from the next period on.
        for (const auto& volley : kVolleys) {
            if (playTime <= volley.until) {
                fireballCount = volley.count;
                fireballPeriod = volley.period;
                break;
            }
        }
    }
    // Starts at 1 because the aimed fireball is already part of the count. Lanes are drawn
    // independently, so two may fall on the same height.
    for (int i = 1; i < fireballCount; ++i) {
        const int lane = static_cast<int>(eng::Random::next() % 10);
        AddFireBallWarning(238.0f + 38.0f * lane, kFireballLaneTag + lane);
    }
}

// The tag is more than a label: the callback works out the fireball's height from it, so it has to
// match y.
void PlayScene::AddFireBallWarning(float y, int tag) {
    const float width = eng::Director::instance().getWinSize().width;
    eng::Node* warning = eng::Node::create();
    warning->setPosition(eng::Vec2(width / 2, y));
    warning->setTag(tag);
    if (eng::Sprite* band = eng::Sprite::create(GGCommonUtil::FilePath_Smart("Eff/Fx_caution_b.png"))) {
        band->setPosition(eng::Vec2(0, 0));
        if (band->getContentSize().width > 0) {
            band->setScaleX(width / band->getContentSize().width);
        }
        warning->addChild(band);
    }
    if (eng::Sprite* sign = eng::Sprite::create(GGCommonUtil::FilePath_Smart("Eff/Fx_caution_a.png"))) {
        sign->setPosition(eng::Vec2(-width / 4, 0));
        warning->addChild(sign);
    }
    warning->runAction(
        eng::Sequence::create(eng::Delay::create(1.0f),
                              eng::CallbackAction::create(this, &PlayScene::FireBallWarningEffectCallback)));
    addChild(warning, kFireballWarningZ);
    fireballWarnings.emplace_back(warning);
}

void PlayScene::FireBallWarningEffectCallback(eng::Node* node) {
    if (!node) {
        return;
    }
    const int tag = node->getTag();
    // Tag 1250 means lane 3, at height 238 + 38 × 3 = 352. The aimed warning uses the stored
    // target instead.
    const float y = tag == kFireballWarningTag ? fireballTarget.y : 238.0f + 38.0f * (tag - kFireballLaneTag);
    // The list and the parent both give up the node below; this reference keeps it alive until the
    // callback is through with it.
    eng::RefPtr<eng::Node> keep(node);
    RemoveFromList(fireballWarnings, node);
    node->removeFromParent(true);

    EffAnim* fireball = EffAnim::create();
    fireball->SetInfo(kAnimEff_Fx_attack_02, 0, 99999, 0);
    fireball->setTag(kFireballTag);
    fireball->SetMultiHit(true);
    fireball->setScale(2.0f);
    fireball->setPosition(eng::Vec2(-100, y));
    PlaySound(22);
    addChild(fireball, kFireballZ);
    // Playing the effect restarts the sprite's actions, so the flight goes on after it.
    fireball->PlayAnim(true);
    fireball->runAction(eng::Sequence::create(
        eng::Delay::create(0.5f), eng::MoveTo::create(2.0f, eng::Vec2(fireballTarget.x + 200, y)),
        eng::CallbackAction::create(this, &PlayScene::FireBallEffectCallback)));
    // Listed here so that ResolveEnemyFires has it to work on; FireBallEffectCallback takes it off
    // again at the end of the flight.
    enemyFires.emplace_back(fireball);
}

void PlayScene::FireBallEffectCallback(eng::Node* node) {
    if (!node) {
        return;
    }
    eng::RefPtr<eng::Node> keep(node);
    RemoveFromList(enemyFires, node);
    node->stopAllActions();
    node->removeFromParent(true);
}

void PlayScene::EffectFinishCallback(eng::Node* node) {
    if (node) {
        node->removeFromParent(true);
    }
}

void PlayScene::removeNumberCallback(eng::Node* node) {
    if (node) {
        node->stopAllActions();
        node->removeFromParent(true);
    }
}

void PlayScene::TutorialCheck() {
    // -1 stands for no tutorial pending and remains for stages outside the first area or with
    // other keys.
    m_nPendingTutorialMask = -1;
    GGGameData* data = Data();
    if (data->StageKind != kStageKind_FirstArea) {
        return;
    }
    switch (data->StageKey) {
    case 2:
        m_nPendingTutorialMask = 1;
        break;
    case 3:
        m_nPendingTutorialMask = 2;
        break;
    case 4:
        m_nPendingTutorialMask = 4;
        break;
    default:
        break;
    }
}

// Later tests overwrite earlier ones, so a won battle takes precedence over an X-Man and an X-Man
// over the fireball. If none applies, the previous mask is kept.
void PlayScene::TutorialEventCheck() {
    if (!TutorialFinished(kFireballTutorial)) {
        m_nPendingTutorialMask = 8;
    }
    const int ch = g_XMan[enemyXmanIndex];
    // A range test on the enum, so it depends on the X-Man values between these two staying
    // together.
    if (ch >= kAnimChar_Xman_PumpkinHead && ch <= kAnimChar_Xman_Noton) {
        m_nPendingTutorialMask = 16;
    }
    if (Data()->m_BattleSuccess) {
        m_nPendingTutorialMask = 32;
    }
}

void PlayScene::NotifyAppearXman(_kAnimChar ch) {
    // The pause lasts beyond the notice: onFinishAnimEff resumes play only after the first spawn
    // effect that follows it.
    PausePlay(false);
    char file[64];
    std::snprintf(file, sizeof file, "UI1/Play/play_spawntab_%02d.png",
                  GGGameData::GetXmanSlotNumByAnimchar(ch));
    eng::Sprite* banner = eng::Sprite::create(GGCommonUtil::FilePath_Smart(file));
    if (!banner) {
        // Without its picture the notice cannot end itself; the battle must not stay paused.
        GGCommonUtil::LOG("PlayScene: no X-Man notice picture %s", file);
        ResumePlay(false);
        return;
    }
    // Half sizes: a picture 400 wide slides from x -200 to 200 and back the same way.
    const float w = banner->getContentSize().width / 2;
    const float h = banner->getContentSize().height / 2;
    banner->setTag(kXmanNoticeTag);
    SlideNotice(banner, -w, w, h, kXmanNoticeZ);
    if (eng::Sprite* streak = eng::Sprite::createWithSpriteFrameName("play_item_appear_01.png")) {
        streak->setScale(4.0f);
        // The streak gets no tag here, so when its slide ends it is simply removed. Only the
        // banner leads on to the spawn effect.
        SlideNotice(streak, -960, w, h, kOverlayZ);
    }
    PlaySound(40);
}

void PlayScene::SlideNotice(eng::Sprite* sprite, float fromX, float w, float h, int zOrder) {
    sprite->setPosition(eng::Vec2(fromX, h));
    sprite->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.2f, eng::Vec2(w / 2, h)),
        eng::EaseElasticOut::create(eng::MoveTo::create(0.5f, eng::Vec2(w, h))), eng::Delay::create(0.1f),
        eng::EaseExponentialInOut::create(eng::MoveTo::create(0.5f, eng::Vec2(fromX, h))),
        eng::CallbackAction::create(this, &PlayScene::onFinishAnimEff)));
    addChild(sprite, zOrder);
}

// The end of the notice starts the first spawn effect at the X-Man's place. The end of that effect
// resumes the battle, brings in the X-Man and plays the second effect. Item effects use the same
// callback to free their slot.
void PlayScene::onFinishAnimEff(eng::Node* node) {
    if (!node) {
        return;
    }
    eng::RefPtr<eng::Node> keep(node);
    const int tag = node->getTag();
    if (tag == kXmanNoticeTag || tag == kXmanSpawnTag) {
        // The X-Man's spawn slot is taken from the unit manager once the X-Man appearance is built.
        const eng::Vec2 at =
            GetUnitPosPoint(GGUnitManager::sharedUnitManager()->GetUnitInitPoint(g_XMan[enemyXmanIndex]));
        const bool first = tag == kXmanNoticeTag;
        if (!first) {
            ResumePlay(false);
            GGUnitManager::sharedUnitManager()->AppearXman(enemyXmanIndex);
        }
        EffAnim* eff = EffAnim::create();
        eff->SetInfo(first ? kAnimEff_Fx_spawnType1_a : kAnimEff_Fx_spawnType1_b, first ? 6223 : 6224, 0, 0);
        eff->setScale(2.0f);
        eff->setPosition(at);
        eff->setTag(first ? kXmanSpawnTag : kXmanSpawnEndTag);
        addChild(eff, kXmanSpawnZ);
        if (first && eff->CopyAnimInfo()) {
            eff->PlayAnim(false, this, &PlayScene::onFinishAnimEff);
        } else if (first) {
            // Without its animation the spawn effect cannot end itself: the X-Man comes at once rather
            // than leave the battle paused.
            GGCommonUtil::LOG("PlayScene: no X-Man spawn animation; the X-Man appears at once");
            onFinishAnimEff(eff);
        } else {
            eff->PlayAnim(false);
            // Comes after AppearXman, which still needs the current enemyXmanIndex. Only event
            // stages go on to a further X-Man.
            if (GGStageManager::sharedStageManager()->GetStageKind() == kStageKind_Event) {
                NextEventXmanNotice();
            }
        }
    } else if (tag >= kItemEffectTag && tag < kItemEffectTag + 3) {
        // A reference to the slot itself, tag 255 being slot 1, so assigning null below empties it
        // and CollideItems skips it. The item's type has to be read before that.
        GGItem*& item = usedItems[tag - kItemEffectTag];
        // The pushing items hid the gate to run out through it.
        if (item && (item->GetItemType() == kUseItem_Goat || item->GetItemType() == kUseItem_Pig)) {
            GGStageManager::sharedStageManager()->ShowCastleGate(true);
        }
        item = nullptr;
    }
    node->stopAllActions();
    node->removeFromParent(true);
}

void PlayScene::NotifyGrade(int wave) {
    char text[32];
    if (waveNoticeLabel) {
        std::snprintf(text, sizeof text, "Wave%d", wave);
        waveNoticeLabel->setString(text);
        waveNoticeLabel->stopAllActions();
        // The drop is relative, so the start height must be restored after an interrupted notice,
        // or the label would end up lower each time. It falls from 740 to 540, and the reversed
        // move takes it back up.
        waveNoticeLabel->setPosition(eng::Vec2(480, 740));
        eng::ActionInterval* drop =
            eng::EaseElasticOut::create(eng::MoveBy::create(0.7f, eng::Vec2(0, -200)));
        waveNoticeLabel->runAction(
            eng::Sequence::create(drop, eng::Delay::create(0.5f), drop->reverse(), eng::Delay::create(0.5f)));
    }
    // In extreme mode this label shows the wave number. Elsewhere UpdateWaveGauge writes the
    // number of enemies still to come into it.
    if (waveLabel && IsExtremeMode()) {
        std::snprintf(text, sizeof text, "WAVE %02d", wave);
        waveLabel->setString(text);
    }
}
