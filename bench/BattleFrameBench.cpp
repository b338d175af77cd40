#include "base/Clock.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Random.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <iterator>
#include <memory>

namespace {

constexpr int kEnemies = 200;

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

// One battle frame (the director's step: the battle layer's update, the unit manager and every
// unit) with 200 enemies spread over the field. The cannon's balls join this field once the
// cannon exists. Outside the timing the field is topped up, the climbing pile kept low and the
// cannon mended, so the battle neither ends nor thins out while it is measured.
void BM_BattleFrameWithTwoHundredEnemies(benchmark::State& state) {
    StartBattle();
    GGGameData* data = GGGameData::sharedGameData();
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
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
    for (auto _ : state) {
        eng::Director::instance().mainLoop();
        state.PauseTiming();
        data->m_ClimbHeight = 0;
        data->SetCannonHP(data->GetCannonHPMax());
        fillField();
        state.ResumeTiming();
    }
    state.counters["units"] = static_cast<double>(units->GetUnitList().size());
    state.counters["playing"] = data->PlayState == kPlayState_Play;
    eng::Director::instance().reset();
}
BENCHMARK(BM_BattleFrameWithTwoHundredEnemies)->Iterations(2000);

} // namespace
