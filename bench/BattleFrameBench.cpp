#include "AllocationCounter.h"
#include "BattleBench.h"
#include "MeasuredFrame.h"

#include "base/Director.h"
#include "base/Log.h"
#include "battle/PlayScene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTargets = 200;

// One battle frame (the director's step: the battle layer's update, the unit manager and every unit,
// the cannon and its balls) with 200 enemies on the field that balls and effects can touch and all 100
// cannon balls in flight. Outside the timing the field is kept full (see BattleBench::KeepFieldFull),
// so the battle neither ends nor thins out while it is measured. Counters are per frame, but for the
// layer's children at the end.
void RunBattleFrames(benchmark::State& state, const std::vector<std::string>& searchRoots) {
    PlayScene* layer = BattleBench::StartBattle(searchRoots);
    if (!layer) {
        state.SkipWithError("the battle did not start");
        return;
    }
    BattleBench::KeepFieldFull(layer, kTargets);
    long targets = 0;
    long hits = 0;
    long allocations = 0;
    const int killsBefore = BattleBench::CountKills();
    eng::Log::clear();
    for (auto _ : state) {
        const long allocationsBefore = AllocationCounter::Count();
        MeasuredFrame();
        allocations += AllocationCounter::Count() - allocationsBefore;
        state.PauseTiming();
        hits += BattleBench::CountHits(layer);
        BattleBench::KeepFieldFull(layer, kTargets);
        targets += BattleBench::CountTargets();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["targets"] = static_cast<double>(targets) / frames;
    state.counters["hits"] = static_cast<double>(hits) / frames;
    state.counters["deaths"] = (BattleBench::CountKills() - killsBefore) / frames;
    state.counters["allocs"] = static_cast<double>(allocations) / frames;
    state.counters["logs"] = static_cast<double>(eng::Log::lines().size()) / frames;
    // What the battle layer holds at the end: it stays bounded when every effect leaves in the end.
    state.counters["children"] = static_cast<double>(layer->getChildren().size());
    eng::Director::instance().reset();
}

// The densest real wave: units and balls have their frames' sizes, so balls hit, units take damage
// and die, and hits play their effects and sounds.
void BM_BattleFrameDensestWave(benchmark::State& state) {
    RunBattleFrames(state, BattleBench::TablesAndArt());
}
BENCHMARK(BM_BattleFrameDensestWave)->Iterations(2000);

// The same frame without art: nothing has a size, no ball ever connects and the field drains into
// climbers.
void BM_BattleFrameWithoutArt(benchmark::State& state) {
    RunBattleFrames(state, BattleBench::TablesOnly());
}
BENCHMARK(BM_BattleFrameWithoutArt)->Iterations(2000);

} // namespace
