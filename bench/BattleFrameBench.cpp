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
#include <benchmark/benchmark.h>
#include <iterator>
#include <memory>

namespace {

constexpr int kEnemies = 200;
// Every ball of the pool.
constexpr int kBallsInFlight = PlayScene::kBulletCount;

// Sets up fixture castle 1 with a plain account and runs the countdown.
void StartBattle() {
    eng::Log::setEcho(false);
    eng::Clock::install(std::make_shared<eng::FixedStepClock>(1.0 / 60));
    eng::TextureCache::instance().setPlaceholderMode(true);
    eng::FileUtils::getInstance().setSearchRoots({BENCH_FIXTURE_DATA_ROOT});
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
    for (int frame = 0; frame < 600 && data->PlayState != kPlayState_Play; ++frame) {
        director.mainLoop();
    }
}

// Launches every ball of the pool that has come down, from a random height of the lift, so that the
// whole pool is in the air.
void RelaunchBalls(PlayScene* layer) {
    for (int i = 0; i < kBallsInFlight; ++i) {
        GGBullet* ball = layer->GetBullet(i);
        if (ball && !ball->IsUse()) {
            const float y = static_cast<float>(220 + eng::Random::next() % 380);
            ball->SetUse(true, false, 1.0f, eng::Vec2(767, y), -30, i % 3);
        }
    }
}

// One battle frame (the director's step: the battle layer's update, the unit manager and every
// unit, the cannon and its balls) with 200 enemies spread over the field and all 100 cannon balls in
// flight. Outside the timing the field is topped up, the landed balls are launched again, the
// climbing pile kept low and the cannon mended, so the battle neither ends nor thins out while it is
// measured.
void BM_BattleFrameWithTwoHundredEnemiesAndAHundredBalls(benchmark::State& state) {
    StartBattle();
    GGGameData* data = GGGameData::sharedGameData();
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    auto* layer =
        dynamic_cast<PlayScene*>(eng::Director::instance().getRunningScene()->getChildByTag(kSceneLayerPlay));
    if (!layer) {
        state.SkipWithError("no battle layer");
        return;
    }
    const auto fillField = [units] {
        while (units->GetUnitList().size() < static_cast<std::size_t>(kEnemies)) {
            GGUnit* enemy = units->AddEnemy(kAnimChar_Enemy_A, kAnimState_Run, true, 0, 0, false);
            if (!enemy) {
                break;
            }
            enemy->setPositionX(static_cast<float>(-400 + eng::Random::next() % 1000));
        }
    };
    fillField();
    RelaunchBalls(layer);
    for (auto _ : state) {
        eng::Director::instance().mainLoop();
        state.PauseTiming();
        data->m_ClimbHeight = 0;
        data->SetCannonHP(data->GetCannonHPMax());
        fillField();
        RelaunchBalls(layer);
        state.ResumeTiming();
    }
    int balls = 0;
    for (int i = 0; i < kBallsInFlight; ++i) {
        balls += layer->GetBullet(i) && layer->GetBullet(i)->IsUse();
    }
    state.counters["units"] = static_cast<double>(units->GetUnitList().size());
    state.counters["balls"] = balls;
    state.counters["playing"] = data->PlayState == kPlayState_Play;
    eng::Director::instance().reset();
}
BENCHMARK(BM_BattleFrameWithTwoHundredEnemiesAndAHundredBalls)->Iterations(2000);

} // namespace
