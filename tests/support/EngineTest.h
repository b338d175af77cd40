#pragma once

#include "base/Clock.h"
#include "base/Director.h"
#include "base/Log.h"

#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

// A fresh director on a 960 x 640 design screen, a fixed-step clock of 1/64 s (binary
// exact), the log kept quiet but recorded, empty sprite-frame and texture caches with the
// texture cache's placeholder mode on. Tests step frames with `frames(n)`.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n whole frames of the director, each after the pictures asked for so far have been read.
    void frames(int n = 1);
    // Called before each frame that frames() runs (the stand-in Java side's turn, for screen tests).
    virtual void beforeFrame() {}
    // Runs frames until `seconds` of frame time have passed.
    void seconds(double s);

    eng::Director& director() { return eng::Director::instance(); }
    std::shared_ptr<eng::FixedStepClock> clock;
};

} // namespace testing_support
