#include "EngineTest.h"

#include "app/GGCommonUtil.h"
#include "app/ShakeAction.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "nodes/Node.h"
#include "nodes/Scene.h"

#include <cmath>
#include <ostream>

namespace {

struct ShakeCase {
    const char* name;
    eng::Vec2 rest;
    float xRange;
    float yRange;
};

void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.name;
}

const ShakeCase kShakes[] = {
    {"AtTheOrigin", {0, 0}, 3, 3},
    {"AwayFromTheOrigin", {120, -40}, 10, 2},
    {"NoRange", {50, 60}, 0, 0},
};

class ShakeActionTest : public testing_support::EngineTest, public ::testing::WithParamInterface<ShakeCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Scene* scene = eng::Scene::create();
        target = eng::Node::create();
        scene->addChild(target.get());
        director().runWithScene(scene);
        frames(1);
    }

    eng::RefPtr<eng::Node> target;
};

// Every frame of the shake puts the target within the ranges of the origin (never around where it
// stood), and the end puts it back where it was.
TEST_P(ShakeActionTest, ShakesAroundTheOriginAndReturns) {
    const ShakeCase& c = GetParam();
    target->setPosition(c.rest);
    ShakeAction* shake = ShakeAction::actionWithDuration(0.25f, c.xRange, c.yRange);
    ASSERT_NE(nullptr, shake);
    target->runAction(shake);
    int shakingFrames = 0;
    for (int i = 0; i < 64 && target->getNumberOfRunningActions() > 0; ++i) {
        frames(1);
        if (target->getNumberOfRunningActions() == 0) {
            break;
        }
        ++shakingFrames;
        EXPECT_LE(std::fabs(target->getPositionX()), c.xRange) << "frame " << i;
        EXPECT_LE(std::fabs(target->getPositionY()), c.yRange) << "frame " << i;
    }
    // 0.25 s of 1/64 s frames: the first step is free, so 16 frames shake and the 17th ends it.
    EXPECT_EQ(16, shakingFrames);
    EXPECT_EQ(0u, target->getNumberOfRunningActions());
    EXPECT_EQ(c.rest.x, target->getPositionX());
    EXPECT_EQ(c.rest.y, target->getPositionY());
}

INSTANTIATE_TEST_SUITE_P(Targets, ShakeActionTest, ::testing::ValuesIn(kShakes),
                         [](const ::testing::TestParamInfo<ShakeCase>& info) { return info.param.name; });

class ShakeDrawTest : public testing_support::EngineTest {};

// A seeded shake is the same every time: x then y, each the common real draw over its own range.
TEST_F(ShakeDrawTest, DrawsXThenYFromTheCommonRandomSource) {
    eng::RefPtr<eng::Node> target(eng::Node::create());
    eng::RefPtr<ShakeAction> shake(ShakeAction::actionWithDuration(1.0f, 10, 2));
    eng::Random::seed(77);
    shake->startWithTarget(target.get());
    shake->step(0);
    const eng::Vec2 shaken = target->getPosition();
    eng::Random::seed(77);
    const float x = GGCommonUtil::fgRangeRand(-10, 10);
    const float y = GGCommonUtil::fgRangeRand(-2, 2);
    EXPECT_EQ(x, shaken.x);
    EXPECT_EQ(y, shaken.y);
}

// The one-range form shakes both axes within that range: the same draws as giving it twice.
TEST_F(ShakeDrawTest, OneRangeServesBothAxes) {
    eng::RefPtr<eng::Node> oneRange(eng::Node::create());
    eng::RefPtr<eng::Node> twoRanges(eng::Node::create());
    eng::RefPtr<ShakeAction> shake(ShakeAction::actionWithDuration(0.5f, 6));
    eng::RefPtr<ShakeAction> reference(ShakeAction::actionWithDuration(0.5f, 6, 6));
    shake->startWithTarget(oneRange.get());
    reference->startWithTarget(twoRanges.get());
    for (int seed = 1; seed <= 20; ++seed) {
        eng::Random::seed(seed);
        shake->step(1.0f / 64);
        eng::Random::seed(seed);
        reference->step(1.0f / 64);
        EXPECT_EQ(twoRanges->getPosition(), oneRange->getPosition()) << "seed " << seed;
        EXPECT_LE(std::fabs(oneRange->getPositionX()), 6);
        EXPECT_LE(std::fabs(oneRange->getPositionY()), 6);
    }
    EXPECT_FLOAT_EQ(0.5f, shake->getDuration());
}

// A copy shakes as the original, from the place of its own target.
TEST_F(ShakeDrawTest, CloneKeepsDurationAndRanges) {
    eng::RefPtr<ShakeAction> shake(ShakeAction::actionWithDuration(0.3f, 0, 0));
    eng::RefPtr<ShakeAction> copy(shake->clone());
    eng::RefPtr<eng::Node> target(eng::Node::create());
    target->setPosition(7, 8);
    copy->startWithTarget(target.get());
    copy->step(0);
    EXPECT_FLOAT_EQ(0.3f, copy->getDuration());
    EXPECT_EQ(0, target->getPositionX());
    EXPECT_EQ(0, target->getPositionY());
    copy->stop();
    EXPECT_EQ(eng::Vec2(7, 8), target->getPosition());
}

} // namespace
