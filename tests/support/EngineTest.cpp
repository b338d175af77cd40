#include "EngineTest.h"

#include "base/View.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"

#include <cmath>

namespace testing_support {

void EngineTest::SetUp() {
    eng::Log::setEcho(false);
    eng::Log::clear();
    clock = std::make_shared<eng::FixedStepClock>(1.0 / 64);
    eng::Clock::install(clock);
    director().reset();
    director().getView().setFrameSize(960, 640);
    director().getView().setDesignResolutionSize(960, 640);
    // The art is not in the repo: missing pictures become placeholders; tests of the failure
    // paths turn this off.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::TextureCache::instance().removeAllTextures();
    eng::TextureCache::instance().setPlaceholderMode(true);
}

void EngineTest::TearDown() {
    director().reset();
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        beforeFrame();
        // A picture read on the loader thread lands on the same frame however busy the machine is.
        eng::TextureCache::instance().waitForAsyncLoads();
        director().mainLoop();
    }
}

void EngineTest::seconds(double s) {
    frames(static_cast<int>(std::lround(s / clock->step())));
}

} // namespace testing_support
