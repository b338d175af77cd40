/*
 * Sets up a repeatable battle on the game's own singletons and keeps it going for measurement.
 * StartBattle fixes clock, seed and account, then steps the director until play begins;
 * KeepFieldFull is then called between frames to restore the field, and the Count functions read
 * the state a frame left behind. Battle data and units live in shared objects, so there is one
 * battle at a time.
 */
#include "BattleBench.h"

#include "base/Clock.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Random.h"
#include "battle/GGBullet.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <numeric>

namespace BattleBench {
namespace {

// Balls lower than this have met the ground rather than a unit.
constexpr float kGroundY = 100;
// The units walk back to here, left of the field, once they reach the wall.
constexpr int kBackFrom = -400;
constexpr int kBackSpan = 300;

// n is a divisor and must not be 0. The draws come from the generator that StartBattle seeds, so
// an added or dropped roll shifts the later ones.
int Roll(int n) {
    return static_cast<int>(eng::Random::next() % n);
}

} // namespace

std::vector<std::string> TablesOnly() {
    return {BENCH_FIXTURE_DATA_ROOT};
}

std::vector<std::string> TablesAndArt() {
    return {BENCH_FIXTURE_DATA_ROOT, BENCH_FIXTURE_ANIM_ROOT};
}

PlayScene* StartBattle(const std::vector<std::string>& searchRoots) {
    eng::Log::setEcho(false);
    eng::Clock::install(std::make_shared<eng::FixedStepClock>(1.0 / 60));
    eng::TextureCache::instance().setPlaceholderMode(true);
    eng::FileUtils::getInstance().setSearchRoots(searchRoots);
    eng::Random::seed(1234);
    auto& director = eng::Director::instance();
    director.reset();
    GGGameData* data = GGGameData::sharedGameData();
    data->LoadContentTables();
    AccountInfo& account = data->m_AccountInfo;
    account.CanonLevel = 1;
    account.StorageLevel = 1;
    account.KangSkill = account.YouSkill = account.LeeSkill = 0;
    std::fill(std::begin(account.ItemSlotIndex), std::end(account.ItemSlotIndex), 0);
    std::fill(std::begin(account.XmanSlotIndex), std::end(account.XmanSlotIndex), 0);
    data->StageKind = kStageKind_FirstArea;
    data->StageKey = 1;
    director.runWithScene(PlayScene::scene());
    // Gives the battle at most 600 frames, ten seconds at the fixed 1/60 s step, to reach the play
    // state.
    for (int frame = 0; frame < 600 && data->PlayState != kPlayState_Play; ++frame) {
        director.mainLoop();
    }
    eng::Scene* scene = director.getRunningScene();
    auto* layer = scene ? dynamic_cast<PlayScene*>(scene->getChildByTag(kSceneLayerPlay)) : nullptr;
    // The layer can exist before play has begun, so finding it is not enough to report a started
    // battle.
    return data->PlayState == kPlayState_Play ? layer : nullptr;
}

void KeepFieldFull(PlayScene* layer, int targets) {
    GGGameData* data = GGGameData::sharedGameData();
    data->m_ClimbHeight = 0;
    data->SetCannonHP(data->GetCannonHPMax());
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    for (GGUnit* unit : units->GetUnitList()) {
        // Dead units are left as they are; CountTargets skips them, so the loop below adds
        // replacements.
        if (!unit->IsDead() &&
            (unit->GetAnimState() == kAnimState_Climb || unit->getPositionX() >= GGUnit::kWallX)) {
            unit->setPositionX(static_cast<float>(kBackFrom + Roll(kBackSpan)));
            unit->ChangeAnim(kAnimState_Run, true);
        }
    }
    // Recounts after each addition, so a new enemy has to count as a target at once for the loop
    // to advance. It runs after the walk over the unit list, which therefore sees no additions.
    while (CountTargets() < targets) {
        GGUnit* enemy = units->AddEnemy(kAnimChar_Enemy_A, kAnimState_Run, true, 0, 0, false);
        if (!enemy) {
            break;
        }
        // Spreads the newcomers from -400 up to 599, wider than the strip for units sent back,
        // which ends at -101.
        enemy->setPositionX(static_cast<float>(kBackFrom + Roll(1000)));
    }
    for (int i = 0; i < PlayScene::kBulletCount; ++i) {
        GGBullet* ball = layer->GetBullet(i);
        if (ball && !ball->IsUse()) {
            // From a random height of the lift, so that the whole pool is in the air.
            ball->SetUse(true, false, 1.0f, eng::Vec2(767, static_cast<float>(220 + Roll(380))), -30, i % 3);
        }
    }
}

int CountTargets() {
    const auto& list = GGUnitManager::sharedUnitManager()->GetUnitList();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const GGUnit* unit) {
        return !unit->IsRemove() && !unit->IsDead() && unit->GetAnimState() != kAnimState_Climb &&
               !unit->IsImmortal() && unit->isVisible();
    }));
}

// Relies on a ball keeping its last position once it is out of use. A ball at exactly 100 counts
// as grounded, while an idle one never launched would count if it rested higher, so the pool must
// have been launched first.
int CountHits(PlayScene* layer) {
    int hits = 0;
    for (int i = 0; i < PlayScene::kBulletCount; ++i) {
        const GGBullet* ball = layer->GetBullet(i);
        hits += ball && !ball->IsUse() && ball->getPositionY() > kGroundY;
    }
    return hits;
}

// A running total over the entries of KillCount; take a reading before the measured frames and
// subtract it.
int CountKills() {
    const PlayInfo& play = GGGameData::sharedGameData()->m_PlayInfo;
    return std::accumulate(std::begin(play.KillCount), std::end(play.KillCount), 0);
}

} // namespace BattleBench
