#include "base/Clock.h"
#include "base/Director.h"
#include "base/Log.h"
#include "nodes/Node.h"
#include "nodes/Scene.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kNodes = 1000;

class TimedNode : public eng::Node {
public:
    ENG_CREATE_FUNC(TimedNode)
    void tick(float dt) { total += dt; }
    float total = 0;
};

// A running scene on a fixed 1/60 s clock, torn down when the benchmark ends.
class BenchStage {
public:
    BenchStage() {
        eng::Log::setEcho(false);
        eng::Clock::install(std::make_shared<eng::FixedStepClock>(1.0 / 60));
        eng::Director::instance().reset();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
    }
    ~BenchStage() { eng::Director::instance().reset(); }
    eng::Scene* scene;
};

void BM_FrameWithScheduledTimers(benchmark::State& state) {
    BenchStage stage;
    for (int i = 0; i < kNodes; ++i) {
        auto* node = TimedNode::create();
        stage.scene->addChild(node);
        // Mixed intervals, as a battle's units and effects schedule them.
        node->schedule(&TimedNode::tick, (i % 4) * 0.05f);
    }
    for (auto _ : state) {
        eng::Director::instance().mainLoop();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_FrameWithScheduledTimers);

} // namespace
