/*
 * Runs the progress actions on a timer in a live scene and reads its percentage after each frame
 * step. The fixture puts one timer into the running scene; the tests set a percentage, start an
 * action and advance time with frames(). An action's first step applies time 0, so one lasting n
 * steps needs n + 1 frames to reach its end.
 */
#include "actions/ActionProgress.h"
#include "EngineTest.h"
#include "ResourceTestFiles.h"
#include "nodes/Scene.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"

namespace {

using eng::ProgressFromTo;
using eng::ProgressTimer;
using eng::ProgressTo;

class ActionProgressTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Scene* scene = eng::Scene::create();
        director().runWithScene(scene);
        timer = ProgressTimer::create(eng::Sprite::create(resource_tests::fixture("sheet.png")));
        ASSERT_NE(timer, nullptr);
        scene->addChild(timer);
    }
    ProgressTimer* timer = nullptr;
};

// Durations of 4/64 s: the percentage moves a quarter of the way per frame step after the first.
TEST_F(ActionProgressTest, ProgressToRunsFromTheCurrentPercentage) {
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(4.0f / 64, 100));
    timer->setPercentage(40); // the start value is read when the action starts, which was above
    // Five values for four steps of time: the way from 20 to 100 is 80, so each frame after the
    // first adds 20.
    const float expected[] = {20, 40, 60, 80, 100};
    for (float value : expected) {
        frames(1);
        EXPECT_FLOAT_EQ(timer->getPercentage(), value);
    }
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionProgressTest, ProgressFromToIgnoresTheCurrentPercentageAndCanRunDown) {
    timer->setPercentage(55);
    timer->runAction(ProgressFromTo::create(4.0f / 64, 100, 0));
    const float expected[] = {100, 75, 50, 25, 0};
    for (float value : expected) {
        frames(1);
        EXPECT_FLOAT_EQ(timer->getPercentage(), value);
    }
}

TEST_F(ActionProgressTest, ClonesRunOnAnotherTimer) {
    ProgressTimer* other = ProgressTimer::create(eng::Sprite::create(resource_tests::fixture("sheet.png")));
    director().getRunningScene()->addChild(other);
    other->setPercentage(50);
    ProgressTo* original = ProgressTo::create(2.0f / 64, 0);
    timer->runAction(original);
    // The clone reads its own start value, so this timer goes 50, 25, 0 over the three frames.
    other->runAction(original->clone());
    frames(3);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    EXPECT_FLOAT_EQ(other->getPercentage(), 0);
    timer->runAction(ProgressFromTo::create(2.0f / 64, 10, 30)->clone());
    // Two frames reach t = 0.5, half way from 10 to 30; stopping there shows that the clone
    // carries both ends.
    frames(2);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);
}

} // namespace
