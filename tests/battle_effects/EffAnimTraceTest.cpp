#include "EffectTestSupport.h"

#include "base/Random.h"
#include "battle/EffAnimTrace.h"
#include "data/GGGameData.h"

namespace {

constexpr float kFrame = 1.0f / 64;
constexpr int kMissile = kAnimEff_Fx_attack_10;
constexpr int kMarkerTag = 200;
constexpr int kExplosionTag = 164;

class EffAnimTraceTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        LoadEffect(kMissile, 2, 8 * kFrame, 64, 64); // its quarter is the hit box on the square
        LoadEffect(kAnimEff_Fx_target_01, 2, 8 * kFrame);
        LoadEffect(kAnimEff_Fx_explosion_missile_01, 2, 8 * kFrame);
    }

    // A missile fired from `from` as the hero fires it: looping, on the battle layer at z-order 51.
    EffAnimTrace* Fire(const eng::Vec2& from) {
        EffAnimTrace* missile = EffAnimTrace::create();
        missile->SetInfo(static_cast<_kAnimEff>(kMissile), 3, 0, 40, 10);
        missile->setTag(171);
        missile->setPosition(from);
        layer->addChild(missile, 51);
        missile->PlayAnim(true);
        return missile;
    }

    // One battle frame: the engine's step, then the layer's loop driving the missile.
    void Step(EffAnimTrace* missile, int count = 1) {
        for (int i = 0; i < count && missile->getParent(); ++i) {
            frames(1);
            missile->update(kFrame);
        }
    }

    eng::Node* Child(int tag) const { return layer->getChildByTag(tag); }
};

TEST_F(EffAnimTraceTest, RegistersWithTheBattleLayerAndAimsAtTheFieldCentre) {
    EffAnimTrace* missile = Fire(eng::Vec2(100, 500));
    ASSERT_EQ(1u, layer->traces.size());
    EXPECT_EQ(missile, layer->traces[0].get());
    EXPECT_EQ(-1, missile->GetTargetID());
    EXPECT_EQ(eng::Vec2(480, 120), missile->GetTargetPos());
    EXPECT_EQ(40, missile->GetDamage());
    EXPECT_EQ(10, missile->GetPercentDamage());
}

// With no enemy the missile searches every second, flies to (480, 120) and explodes on the square
// there, leaving the layer's tracing effects.
TEST_F(EffAnimTraceTest, WithNoEnemyItReaimsEachSecondAndExplodesAtTheFieldCentre) {
    EffAnimTrace* missile = Fire(eng::Vec2(900, 500));
    const eng::RefPtr<EffAnimTrace> watch(missile);

    Step(missile, 63);
    EXPECT_TRUE(units.searches.empty()); // the first second flies to the first aim point, testing nothing
    EXPECT_EQ(layer, missile->getParent());
    Step(missile, 1);
    EXPECT_EQ(std::vector<int>{0}, units.searches);
    EXPECT_EQ(0, missile->GetTargetID());
    EXPECT_EQ(nullptr, Child(kMarkerTag));

    // Already over the square: the first test after the search ends it.
    Step(missile, 64);
    EXPECT_EQ(nullptr, missile->getParent());
    EXPECT_TRUE(missile->IsRemove());
    EXPECT_EQ(1u, units.searches.size());
    EXPECT_TRUE(layer->traces.empty());
    eng::Node* explosion = Child(kExplosionTag);
    ASSERT_NE(nullptr, explosion);
    EXPECT_EQ(eng::Vec2(480, 120), explosion->getPosition());
    EXPECT_EQ(51, explosion->getZOrder());
}

TEST_F(EffAnimTraceTest, KeepsSearchingEverySecondWhileItMissesTheSquare) {
    EffAnimTrace* missile = Fire(eng::Vec2(900, 500));
    Step(missile, 64);
    // Kept away from the square: the flight is stopped and the missile put back each frame.
    for (int second = 2; second <= 4; ++second) {
        for (int i = 0; i < 64; ++i) {
            missile->stopAllActions();
            missile->setPosition(900, 500);
            Step(missile);
        }
        EXPECT_EQ(static_cast<std::size_t>(second), units.searches.size());
    }
    EXPECT_EQ(layer, missile->getParent());
}

TEST_F(EffAnimTraceTest, HomesOnAUnitMarksItAndExplodesWhenTheUnitIsHit) {
    units.hasUnit = true;
    units.first = 4;
    units.last = 4;
    units.unit = {reinterpret_cast<GGUnit*>(0x10), 4, 300, 200};
    EffAnimTrace* missile = Fire(eng::Vec2(100, 500)); // held by the layer and its tracing list only

    Step(missile, 64);
    EXPECT_EQ(std::vector<int>{4}, units.searches);
    EXPECT_EQ(4, missile->GetTargetID());
    EXPECT_EQ(eng::Vec2(300, 200), missile->GetTargetPos());
    eng::Node* marker = Child(kMarkerTag);
    ASSERT_NE(nullptr, marker);
    EXPECT_EQ(eng::Vec2(300, 200), marker->getPosition());
    EXPECT_FLOAT_EQ(1.4f, marker->getScale());

    Step(missile, 3);
    EXPECT_EQ((std::vector<long>{4, 4, 4}), units.unitTests);
    units.hit = true;
    Step(missile, 1); // the missile is gone after this step
    EXPECT_EQ(nullptr, Child(171));
    EXPECT_TRUE(layer->traces.empty());
    eng::Node* explosion = Child(kExplosionTag);
    ASSERT_NE(nullptr, explosion);
    EXPECT_EQ(eng::Vec2(300, 200), explosion->getPosition());
}

TEST_F(EffAnimTraceTest, SearchesFromARandomIdBetweenTheFirstAndTheLastUnit) {
    units.hasUnit = true;
    units.first = 3;
    units.last = 9;
    units.unit = {reinterpret_cast<GGUnit*>(0x10), 5, 300, 200};
    EffAnimTrace* missile = Fire(eng::Vec2(100, 500));
    eng::Random::seed(1234);
    for (int i = 0; i < 20; ++i) {
        missile->FindTarget();
    }
    eng::Random::seed(1234);
    for (int from : units.searches) {
        EXPECT_EQ(3 + eng::Random::next() % 6, from);
    }
}

TEST_F(EffAnimTraceTest, DoesNothingWhileTheBattleIsNotPlaying) {
    EffAnimTrace* missile = Fire(eng::Vec2(900, 500));
    for (int state : {kPlayState_Idle, kPlayState_Ready, kPlayState_End}) {
        GGGameData::sharedGameData()->PlayState = state;
        Step(missile, 200);
        EXPECT_TRUE(units.searches.empty());
        EXPECT_EQ(eng::Vec2(900, 500), missile->getPosition());
    }
    GGGameData::sharedGameData()->PlayState = kPlayState_Play;
    Step(missile, 64);
    EXPECT_EQ(1u, units.searches.size());
}

} // namespace
