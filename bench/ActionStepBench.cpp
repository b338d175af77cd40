#include "BattleBench.h"
#include "MeasuredFrame.h"

#include "actions/ActionMove.h"
#include "actions/ActionRotate.h"
#include "actions/ActionScale.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/Log.h"
#include "nodes/Node.h"
#include "nodes/Scene.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kNodes = 1000;
// Long enough for the battle to spawn, hit, kill and clear up as a played one does.
constexpr int kBattleFrames = 1200;

// One director frame with 1,000 nodes, each running a looping sequence of moves, a scale,
// a rotation, a delay and a call-back: the shape of a busy battle field.
void RunActionFrames(benchmark::State& state) {
    eng::Log::setEcho(false);
    eng::Clock::install(std::make_shared<eng::FixedStepClock>(1.0 / 60));
    auto& director = eng::Director::instance();
    director.reset();
    auto* scene = eng::Scene::create();
    director.runWithScene(scene);
    long callbacks = 0;
    for (int i = 0; i < kNodes; ++i) {
        auto* node = eng::Node::create();
        scene->addChild(node);
        auto* sequence = eng::Sequence::create(
            eng::MoveBy::create(0.5f, eng::Vec2(30, 0)), eng::ScaleTo::create(0.25f, 1.5f),
            eng::RotateBy::create(0.25f, 90), eng::Delay::create(0.1f),
            eng::CallbackAction::create(std::function<void()>([&callbacks] { ++callbacks; })),
            eng::MoveBy::create(0.5f, eng::Vec2(-30, 0)), eng::ScaleTo::create(0.25f, 1.0f));
        node->runAction(eng::RepeatForever::create(sequence));
    }
    for (auto _ : state) {
        MeasuredFrame();
    }
    benchmark::DoNotOptimize(callbacks);
    state.SetItemsProcessed(state.iterations() * kNodes);
    director.reset();
}

// In a process that has run nothing before (run it alone, or first: benchmarks run in the order
// they are listed here).
void BM_FrameWithActionSequencesFresh(benchmark::State& state) {
    RunActionFrames(state);
}
BENCHMARK(BM_FrameWithActionSequencesFresh);

// After a dense battle has been played and torn down in the same process.
void BM_FrameWithActionSequencesAfterBattle(benchmark::State& state) {
    if (PlayScene* layer = BattleBench::StartBattle(BattleBench::TablesAndArt())) {
        for (int frame = 0; frame < kBattleFrames; ++frame) {
            BattleBench::KeepFieldFull(layer, 200);
            eng::Director::instance().mainLoop();
        }
    }
    RunActionFrames(state);
}
BENCHMARK(BM_FrameWithActionSequencesAfterBattle);

} // namespace
