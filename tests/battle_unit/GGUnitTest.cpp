/*
 * Exercises one battle unit at a time: its state changes, damage, buffs and debuffs, confusion and
 * throw lines. A fixture puts units on a recording layer inside a running scene and resets the
 * shared game data, which the tests then read for pile height and kill counts. Most tests call
 * update() or onFinishAnim() by hand, so a step lasts exactly as long as the test says; a few run
 * real frames where the frame loop itself must do the work. State deaths, finished animations,
 * recoveries and damage amounts are tables of cases run through parameterized fixtures.
 */
#include "EngineTest.h"

#include "base/Random.h"
#include "base/RefPtr.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitEnemyA.h"
#include "battle/UnitBattleLayer.h"
#include "data/GGGameData.h"
#include "data/ListEnemyData.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

#include <string>
#include <vector>

namespace {

// The battle layer as units see it, writing down what they ask of it.
class FakeUnitLayer : public eng::Layer, public UnitBattleLayer {
public:
    ENG_CREATE_FUNC(FakeUnitLayer)
    void EnemyFire(GGUnit*) override { calls.push_back("fire"); }
    // Reorders for real besides recording, because the climbing test reads the unit's resulting z
    // order of 40.
    void ReorderZSort(eng::Node* node, int zOrder) override {
        reorderChild(node, zOrder);
        calls.push_back("reorder " + std::to_string(zOrder));
    }
    void RemoveObject(eng::Node*) override { calls.push_back("remove object"); }
    void onFinishEnemyFire(eng::Node*) override { calls.push_back("fire ended"); }
    // This call and the four below it leave no entry in `calls`, so a test here cannot tell
    // whether a unit made them.
    void NotifyGrade(int) override {}
    void Request_HuntDragon(int) override {}
    void Request_HuntXMan(int, long) override {}
    void PushedByGoat(GGUnit*) override {}
    void NotifyDieAllianceXman(_kAnimChar) override {}
    // Kept in call order. The finish cases look only at the front entry, so anything recorded
    // before a shot would make them fail.
    std::vector<std::string> calls;
};

class UnitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the random draws, and with them any failure, repeat from run to run.
        eng::Random::seed(7);
        // The game data is one shared object that outlives a test, so whatever the tests compare
        // against is put back to a known value below.
        data = GGGameData::sharedGameData();
        data->PlayState = kPlayState_Play;
        data->StageKind = kStageKind_FirstArea;
        // The pile height that the wall tests count from: a unit that climbs raises it, and one
        // that arrives outside play must leave it at 70.
        data->m_ClimbHeight = 70;
        data->m_FrameKillCount = 0;
        // A fresh PlayInfo brings the kill and removal counters back to their starting values, so
        // the tests can compare totals and not differences.
        data->m_PlayInfo = PlayInfo{};
        eng::Scene* scene = eng::Scene::create();
        layer = FakeUnitLayer::create();
        layer->setTag(1006);
        scene->addChild(layer);
        director().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        // Done before the base teardown so that the shared data does not carry a running battle
        // into whatever test comes next.
        data->PlayState = kPlayState_Idle;
        EngineTest::TearDown();
    }

    // A unit of the kind on the layer in `state` at (x, 100), on ground slot 1.
    GGUnit* Add(_kAnimChar kind, _kAnimState state, float x = 100, float hp = 10, float speed = 100) {
        // The order matters to callers: identity, slot, parent and position are all set before the
        // state is entered. With the defaults a unit has 10 life and covers 100 points a second,
        // so update(0.1f) moves it by 10.
        GGUnit* unit = GGUnit::create();
        unit->SetInfo(kind, nextId++, hp, 5, speed);
        unit->SetUnitPos(static_cast<_kUnitPos>(1));
        layer->addChild(unit, 19);
        unit->setPosition(x, 100);
        unit->ChangeAnim(state, false);
        return unit;
    }

    // Counts direct children only. A lookup by tag could show that a bubble exists, but not that
    // there is just one.
    int childrenTagged(int tag) const {
        int count = 0;
        for (const eng::Node* child : layer->getChildren()) {
            count += child->getTag() == tag;
        }
        return count;
    }

    GGGameData* data = nullptr;
    FakeUnitLayer* layer = nullptr;
    // Goes up with each Add, because debuffs are filed under the ID of their source; two sources
    // sharing an ID would look like one.
    int nextId = 1;
};

// --- state machine ---

TEST_F(UnitTest, WalksToTheWallClimbsAndRaisesThePile) {
    // At speed 100 the first step ends at 810, still short of the wall. The second would end at
    // 820, and the unit is then moved to 915 and climbs.
    GGUnit* unit = Add(kAnimChar_Enemy_A, kAnimState_RunWeapon, 800);
    unit->SetHeightOffset(12);
    unit->update(0.1f);
    EXPECT_EQ(kAnimState_RunWeapon, unit->GetAnimState());
    EXPECT_FLOAT_EQ(810, unit->getPositionX());
    unit->update(0.1f);
    EXPECT_EQ(kAnimState_Climb, unit->GetAnimState());
    EXPECT_FLOAT_EQ(915, unit->getPositionX());
    EXPECT_FLOAT_EQ(70 + 12, unit->getPositionY());
    // The pile grows by 54, from 70 to 124, but the climber stands at 70 + 12 = 82: its own place
    // is taken from the height before it raised the pile.
    EXPECT_FLOAT_EQ(124, data->m_ClimbHeight);
    EXPECT_EQ(40, unit->getZOrder());
    // A climber does not walk on.
    unit->update(0.5f);
    EXPECT_FLOAT_EQ(915, unit->getPositionX());

    unit->SetDamage(100, 155);
    EXPECT_EQ(kAnimState_Die, unit->GetAnimState());
    // Called by hand in place of the end of the death animation; only then is the unit flagged for
    // removal and counted.
    unit->onFinishAnim(unit);
    EXPECT_TRUE(unit->IsRemove());
    EXPECT_EQ(1, data->m_PlayInfo.RemoveUnitCount);
}

TEST_F(UnitTest, ADeathWithoutItsArtStillEndsOnTheNextFrame) {
    GGUnit* unit = Add(kAnimChar_Enemy_C, kAnimState_Run); // no sheet for enemy C here
    unit->SetDamage(100, 155);
    ASSERT_TRUE(GGUnit::IsDeathState(unit->GetAnimState()));
    EXPECT_FALSE(unit->IsRemove());
    // onFinishAnim is deliberately not called here: the removal has to come out of the running
    // frames, or a unit without art would stay dying forever.
    frames(2);
    EXPECT_TRUE(unit->IsRemove());
}

TEST_F(UnitTest, ReachingTheWallOutsidePlayRemovesTheUnit) {
    data->PlayState = kPlayState_End;
    // One step of 10 takes it from 815 to 825, beyond where the climbing test's unit met the wall.
    // Outside play this removes it and leaves the pile alone.
    GGUnit* unit = Add(kAnimChar_Enemy_B, kAnimState_Run, 815);
    unit->update(0.1f);
    EXPECT_TRUE(unit->IsRemove());
    EXPECT_FLOAT_EQ(70, data->m_ClimbHeight);
}

struct DeathCase {
    const char* name;
    _kAnimChar kind;
    _kAnimState state;
    // Replaces the slot 1 given by Add before the hit lands, so that the death is chosen with the
    // unit in its own lane.
    int slot;
    _kAnimState death;
    // The expected RemoveUnitCount once the death has finished. It is 0 for the X-Man, which is
    // flagged for removal like the others but not counted.
    int finishedDying;
};

class UnitDeathTest : public UnitTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(UnitDeathTest, DiesIntoTheStateOfWhereItWasAndIsRemovedAtTheEnd) {
    const DeathCase c = GetParam();
    GGUnit* unit = Add(c.kind, c.state);
    unit->SetUnitPos(static_cast<_kUnitPos>(c.slot));
    // Exactly the 10 life the unit has, so reaching zero already counts as death.
    unit->SetDamage(10, 155);
    EXPECT_EQ(c.death, unit->GetAnimState());
    EXPECT_EQ(1, data->m_FrameKillCount);
    // Death is final: nothing changes the state again, and the dead neither walk nor tick.
    unit->ChangeAnim(kAnimState_Run, true);
    EXPECT_EQ(c.death, unit->GetAnimState());
    const float x = unit->getPositionX();
    unit->update(1);
    EXPECT_FLOAT_EQ(x, unit->getPositionX());
    EXPECT_FALSE(unit->IsRemove());
    unit->onFinishAnim(unit);
    EXPECT_TRUE(unit->IsRemove());
    EXPECT_EQ(c.finishedDying, data->m_PlayInfo.RemoveUnitCount);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, UnitDeathTest,
    ::testing::Values(
        DeathCase{"ground", kAnimChar_Enemy_B, kAnimState_Run, 1, kAnimState_Die, 1},
        DeathCase{"descending", kAnimChar_Enemy_A, kAnimState_Descend, 34, kAnimState_DieDescend, 1},
        DeathCase{"falling", kAnimChar_Enemy_E, kAnimState_Fall, 48, kAnimState_DieFall, 1},
        DeathCase{"throwingE", kAnimChar_Enemy_E, kAnimState_Attack_a, 48, kAnimState_DieFall, 1},
        DeathCase{"upperLane", kAnimChar_Enemy_A, kAnimState_RunWeapon, 10, kAnimState_NSDie, 1},
        DeathCase{"xman", kAnimChar_Xman_Nina, kAnimState_XmanMove, 79, kAnimState_XmanDie, 0}),
    [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

struct FinishCase {
    const char* name;
    _kAnimChar kind;
    _kAnimState state;
    // A fixed unit stays in the first knockback state when it finishes, where a free one goes on
    // to the second.
    bool fixed;
    _kAnimState next;
    bool fires;
};

class UnitFinishTest : public UnitTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(UnitFinishTest, EndOfAOneShotStateLeadsToTheNext) {
    const FinishCase c = GetParam();
    GGUnit* unit = Add(c.kind, c.state);
    unit->SetFixed(c.fixed);
    unit->onFinishAnim(unit);
    EXPECT_EQ(c.next, unit->GetAnimState());
    // The empty check comes first because front() on an empty vector is undefined. Cases that do
    // not fire pass with no calls at all or with a different first call.
    EXPECT_EQ(c.fires, !layer->calls.empty() && layer->calls.front() == "fire");
}

INSTANTIATE_TEST_SUITE_P(
    States, UnitFinishTest,
    ::testing::Values(
        FinishCase{"firerAttack", kAnimChar_Enemy_C, kAnimState_Attack, false, kAnimState_Run, true},
        FinishCase{"plainAttack", kAnimChar_Enemy_A, kAnimState_Attack, false, kAnimState_Idle, false},
        FinishCase{"goatStays", kAnimChar_Goat, kAnimState_Attack, false, kAnimState_Attack, false},
        FinishCase{"knockback", kAnimChar_Enemy_A, kAnimState_Knockback_a, false, kAnimState_Knockback_b,
                   false},
        FinishCase{"fixedKnockback", kAnimChar_Enemy_A, kAnimState_Knockback_a, true, kAnimState_Knockback_a,
                   false}),
    [](const ::testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

struct RecoveryCase {
    const char* name;
    _kAnimChar kind;
    bool thrown;
    bool fixed;
    _kAnimState next;
};

class UnitRecoveryTest : public UnitTest, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(UnitRecoveryTest, KnockbackRecoversAfterTheDelay) {
    const RecoveryCase c = GetParam();
    GGUnit* unit = Add(c.kind, kAnimState_Knockback_b);
    unit->SetFixed(c.fixed);
    // A throw position of -1 marks enemy A as having thrown: it then recovers into Run, while one
    // still to throw recovers into RunWeapon.
    if (c.thrown) {
        unit->SetThrowPos(-1);
    }
    EXPECT_TRUE(unit->IsRecoveryPending());
    // Together the two steps bracket the delay: at 2.5 seconds the unit is still down, and at 3.0
    // it must be up with nothing pending.
    unit->update(2.5f);
    EXPECT_EQ(kAnimState_Knockback_b, unit->GetAnimState());
    unit->update(0.5f);
    EXPECT_EQ(c.next, unit->GetAnimState());
    EXPECT_FALSE(unit->IsRecoveryPending());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnitRecoveryTest,
    ::testing::Values(RecoveryCase{"thrower", kAnimChar_Enemy_A, false, false, kAnimState_RunWeapon},
                      RecoveryCase{"thrown", kAnimChar_Enemy_A, true, false, kAnimState_Run},
                      RecoveryCase{"enemyK", kAnimChar_Enemy_K, false, false, kAnimState_Run},
                      RecoveryCase{"fixedF", kAnimChar_Enemy_F, false, true, kAnimState_Idle},
                      RecoveryCase{"walkingF", kAnimChar_Enemy_F, false, false, kAnimState_Run}),
    [](const ::testing::TestParamInfo<RecoveryCase>& info) { return std::string(info.param.name); });

TEST_F(UnitTest, KillsCountPerKindOnlyForTheFirstTenKinds) {
    for (int i = 0; i < 10; ++i) {
        Add(kAnimChar_Enemy_C, kAnimState_Run)->SetDamage(100, 155);
    }
    Add(kAnimChar_Enemy_K, kAnimState_Run)->SetDamage(100, 155);
    EXPECT_EQ(10, data->m_PlayInfo.KillCount[2]);
    // Summing every counter shows that enemy K's kill went into none of them, not merely that it
    // missed enemy C's. The frame's kill count still includes it, hence 11 against 10.
    int total = 0;
    for (int count : data->m_PlayInfo.KillCount) {
        total += count;
    }
    EXPECT_EQ(10, total);
    EXPECT_EQ(11, data->m_FrameKillCount);
}

// --- damage ---

struct DamageCase {
    const char* name;
    float life;
    float amount;
    bool restrained;
    bool immortal;
    // Not clamped at zero: 0.95 life hit for 1 must read -0.05.
    float lifeAfter;
    bool dies;
};

class UnitDamageTest : public UnitTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(UnitDamageTest, TakesTheHit) {
    const DamageCase c = GetParam();
    GGUnit* unit = Add(kAnimChar_Enemy_B, kAnimState_Run, 100, c.life);
    unit->SetImmortal(c.immortal);
    // A restrained unit takes double damage: 30 life hit for 10 leaves 30 - 2 * 10 = 10.
    if (c.restrained) {
        unit->AddDeBuff(stDeBuff{unit, kBuffType_Restraint, 0, 5, 1, 0});
    }
    unit->SetDamage(c.amount, 155);
    EXPECT_FLOAT_EQ(c.lifeAfter, unit->GetLife());
    EXPECT_EQ(c.dies, unit->IsDead());
    // A hit on an immortal unit leaves no trace, so even the damage tag stays 0.
    EXPECT_EQ(c.immortal ? 0 : 155, unit->GetLastDamageTag());
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, UnitDamageTest,
    ::testing::Values(DamageCase{"tiny", 10, 0.5f, false, false, 9.5f, false},
                      DamageCase{"tinyNearDeath", 0.95f, 0.1f, false, false, 0.85f, false},
                      DamageCase{"oneNearDeath", 0.95f, 1, false, false, -0.05f, true},
                      DamageCase{"restrainedDouble", 30, 10, true, false, 10, false},
                      DamageCase{"immortal", 10, 50, false, true, 10, false}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(UnitTest, XmanWithStaminaTakesNoDamage) {
    ListEnemyData row;
    row.Stamina = 3;
    GGUnit* unit = Add(kAnimChar_Xman_Bolt, kAnimState_XmanMove);
    unit->SetEnemyData(&row);
    unit->SetDamage(50, 155);
    EXPECT_FLOAT_EQ(10, unit->GetLife());
    // The unit keeps reading the row it was handed, so emptying the stamina here is enough for the
    // next hit to kill. The row must therefore stay alive while the unit can still be hit.
    row.Stamina = 0;
    unit->SetDamage(50, 155);
    EXPECT_EQ(kAnimState_XmanDie, unit->GetAnimState());
}

TEST_F(UnitTest, ABlockerHitHoldsTheUnitForThatFrameOnly) {
    GGUnit* unit = Add(kAnimChar_Enemy_B, kAnimState_Run, 100);
    // The hit carries no damage; its tag alone holds the unit. The first quarter second is lost
    // and the second moves it 100 * 0.25 = 25.
    unit->SetDamage(0, GGUnit::kTagBlocker);
    unit->update(0.25f);
    EXPECT_FLOAT_EQ(100, unit->getPositionX());
    unit->update(0.25f);
    EXPECT_FLOAT_EQ(125, unit->getPositionX());
}

// --- buffs and debuffs ---

TEST_F(UnitTest, SameSourceRenewsTheDurationOtherSourcesStack) {
    GGUnit* unit = Add(kAnimChar_Enemy_B, kAnimState_Run, 100);
    GGUnit* slowA = Add(kAnimChar_Kang, kAnimState_Idle, 900);
    GGUnit* slowB = Add(kAnimChar_Lee, kAnimState_Idle, 900);
    unit->AddDeBuff(stDeBuff{slowA, kBuffType_Speed, 0.5f, 1, 1, 0});
    // Both numbers differ from the first entry to show what renewal does: the duration becomes 2,
    // while the value stays 0.5 and does not become 0.1.
    unit->AddDeBuff(stDeBuff{slowA, kBuffType_Speed, 0.1f, 2, 1, 0});
    ASSERT_EQ(1u, unit->GetDeBuffs().size());
    EXPECT_FLOAT_EQ(0.5f, unit->GetDeBuffs().at(slowA->GetID()).value);
    EXPECT_FLOAT_EQ(2, unit->GetDeBuffs().at(slowA->GetID()).duration);
    unit->AddDeBuff(stDeBuff{slowB, kBuffType_Speed, 0.5f, 1, 1, 0});
    unit->update(0.5f);
    // Slows from two sources multiply: 100 * 0.5 * 0.5 is 25 a second, so half a second ends at
    // 112.5.
    EXPECT_FLOAT_EQ(100 + 100 * 0.5f * 0.5f * 0.5f, unit->getPositionX());

    // B's entry runs out first; A's keeps the type on.
    unit->update(0.5f);
    // Takes the total to 1.125 seconds, past B's duration of 1 but well inside A's 2.
    unit->update(0.125f);
    EXPECT_EQ(1u, unit->GetDeBuffs().size());
    EXPECT_TRUE(unit->CheckDeBuff(kBuffType_Speed));
    unit->update(1);
    unit->update(0.125f);
    EXPECT_TRUE(unit->GetDeBuffs().empty());
    EXPECT_FALSE(unit->CheckDeBuff(kBuffType_Speed));
}

TEST_F(UnitTest, HealTicksAtOnceThenEveryIntervalUpToTheMaximum) {
    GGUnit* unit = Add(kAnimChar_Enemy_B, kAnimState_Idle, 100, 10);
    GGUnit* healer = Add(kAnimChar_Xman_Firstborn, kAnimState_XmanIdle, 900);
    // Lowered after Add, so the unit can be healed back up to the 10 it was created with.
    unit->SetLife(4);
    unit->AddBuff(stBuff{healer, kBuffType_OverTime, 2, 10, 1, 0});
    EXPECT_TRUE(unit->CheckBuff(kBuffType_OverTime));
    unit->update(0.25f);
    EXPECT_FLOAT_EQ(6, unit->GetLife());
    unit->update(0.5f);
    EXPECT_FLOAT_EQ(6, unit->GetLife());
    // The first tick came with the first update, 4 + 2 = 6, and half a second later nothing was
    // due. This step carries the timer over the interval of 1, giving 8.
    unit->update(0.75f);
    EXPECT_FLOAT_EQ(8, unit->GetLife());
    // Two more ticks would make 12; the life must stop at 10.
    unit->update(1);
    unit->update(1);
    EXPECT_FLOAT_EQ(10, unit->GetLife());
}

TEST_F(UnitTest, DamageOverTimePausesWhileStunnedAndSparesItsOwnSource) {
    GGUnit* unit = Add(kAnimChar_Enemy_B, kAnimState_Stun, 100, 10);
    GGUnit* source = Add(kAnimChar_Xman_Firstborn, kAnimState_XmanIdle, 900);
    unit->AddDeBuff(stDeBuff{source, kBuffType_OverTime, 3, 10, 1, 0});
    unit->AddDeBuff(stDeBuff{unit, kBuffType_OverTime, 3, 10, 1, 0});
    unit->update(0.5f);
    EXPECT_FLOAT_EQ(10, unit->GetLife());
    // The stun stops the clock as well as the damage: the full 10 seconds are still left.
    EXPECT_FLOAT_EQ(10, unit->GetDeBuffs().at(source->GetID()).duration);
    unit->ChangeAnim(kAnimState_Idle, true);
    unit->update(0.5f);
    // Only the other unit's entry bites, 10 - 3 = 7. If the unit's own entry counted too, this
    // would be 4.
    EXPECT_FLOAT_EQ(7, unit->GetLife());
}

TEST_F(UnitTest, BubbleLiftsHoldsAndReturnsTheUnitWhenTheLastBubbleEnds) {
    GGUnit* unit = Add(kAnimChar_Enemy_B, kAnimState_Run, 100);
    GGUnit* first = Add(kAnimChar_You, kAnimState_Idle, 900);
    GGUnit* second = Add(kAnimChar_Lee, kAnimState_Idle, 900);
    unit->AddDeBuff(stDeBuff{first, kBuffType_Restraint, 0, 1, 1, 0});
    EXPECT_FLOAT_EQ(150, unit->getPositionY());
    ASSERT_NE(nullptr, layer->getChildByTag(GGUnit::kTagBubble));
    // Added while the unit is already up at 150: a second bubble must not lift it another 50, or
    // the way back down would be wrong.
    unit->AddDeBuff(stDeBuff{second, kBuffType_Restraint, 0, 2, 1, 0});
    EXPECT_FLOAT_EQ(150, unit->getPositionY());
    unit->update(0.5f);
    EXPECT_FLOAT_EQ(100, unit->getPositionX());

    unit->update(0.5f);
    unit->update(0.125f);
    EXPECT_TRUE(unit->CheckDeBuff(kBuffType_Restraint));
    EXPECT_FLOAT_EQ(150, unit->getPositionY());
    unit->update(1);
    // The hold's time ran out during the step before, yet the unit stayed put through it. This
    // update releases the unit and walks it 12.5, all within the same step.
    unit->update(0.125f);
    EXPECT_FALSE(unit->CheckDeBuff(kBuffType_Restraint));
    // Back where it was caught, and free to walk on in the same frame.
    EXPECT_FLOAT_EQ(100, unit->getPositionY());
    EXPECT_FLOAT_EQ(100 + 100 * 0.125f, unit->getPositionX());
}

// The bubble keeps the time of the first bind; binding the bound unit again from the same source would
// hold it on after the bubble burst.
TEST_F(UnitTest, ASecondBindFromTheSameSourceChangesNothing) {
    GGUnit* unit = Add(kAnimChar_Enemy_B, kAnimState_Run, 100);
    GGUnit* binder = Add(kAnimChar_Xman_Onhodrim, kAnimState_XmanIdle, 900);
    unit->AddDeBuff(stDeBuff{binder, kBuffType_Restraint, 0, 1, 1, 0});
    unit->update(0.5f);
    unit->AddDeBuff(stDeBuff{binder, kBuffType_Restraint, 0, 5, 1, 0});
    // What is left of the first bind, 1 - 0.5, and not the 5 that the second one asked for.
    EXPECT_FLOAT_EQ(0.5f, unit->GetDeBuffs().at(binder->GetID()).duration);
    EXPECT_EQ(1, childrenTagged(GGUnit::kTagBubble)) << "no second bubble";

    // Gives the bubble on the layer time to burst. The two updates after it use up the remaining
    // half second of the hold and release the unit; a renewed hold of 5 would outlast them.
    frames(70);
    unit->update(0.5f);
    unit->update(0.125f);
    EXPECT_EQ(0, childrenTagged(GGUnit::kTagBubble)) << "the bubble burst";
    EXPECT_FALSE(unit->CheckDeBuff(kBuffType_Restraint)) << "and the hold ended with it";
    EXPECT_FLOAT_EQ(100, unit->getPositionY());
}

// --- confusion and throw lines ---

TEST_F(UnitTest, ConfusedUnitWalksBackThenOnAndAStunnedOneIgnoresIt) {
    GGUnit* unit = Add(kAnimChar_Enemy_B, kAnimState_Run, 300);
    // For its one second the unit walks backwards, flipped, from 300 to 250. The second update
    // ends the confusion and already moves it 50 forward, back to 300.
    unit->SetConfuse(true, 1);
    EXPECT_TRUE(unit->IsConfuse());
    EXPECT_TRUE(unit->isFlippedX());
    unit->update(0.5f);
    EXPECT_FLOAT_EQ(250, unit->getPositionX());
    // The frame the time runs out already walks on.
    unit->update(0.5f);
    EXPECT_FALSE(unit->IsConfuse());
    EXPECT_FALSE(unit->isFlippedX());
    EXPECT_FLOAT_EQ(300, unit->getPositionX());
    EXPECT_EQ(nullptr, unit->getChildByTag(GGUnit::kTagConfuse));

    GGUnit* stunned = Add(kAnimChar_Enemy_B, kAnimState_Stun);
    stunned->SetConfuse(true, 1);
    EXPECT_FALSE(stunned->IsConfuse());
}

TEST_F(UnitTest, AttackRateDecidesWhetherAGroundThrowerGetsAThrowLine) {
    // The throw line is drawn at random, so a single try would prove little; fifty with rates of 0
    // and 100 cover both extremes.
    for (int i = 0; i < 50; ++i) {
        GGUnitEnemyA* never = GGUnitEnemyA::create();
        // These units are never added to a layer, so the reference is what keeps each alive for
        // its turn of the loop.
        const eng::RefPtr<GGUnit> keepNever(never);
        never->SetInfo(kAnimChar_Enemy_A, i, 10, 1, 10);
        never->SetUnitPos(static_cast<_kUnitPos>(2));
        never->SetAttackRate(0);
        never->DefineThrowPos();
        // The value of a unit that gets no throw line, well outside the 100 to 449 in which a
        // drawn line must fall.
        EXPECT_FLOAT_EQ(960, never->GetThrowPos());

        GGUnitEnemyA* always = GGUnitEnemyA::create();
        const eng::RefPtr<GGUnit> keepAlways(always);
        always->SetInfo(kAnimChar_Enemy_A, i, 10, 1, 10);
        always->SetUnitPos(static_cast<_kUnitPos>(2));
        // The rate has to be set before DefineThrowPos, which decides by it.
        always->SetAttackRate(100);
        always->DefineThrowPos();
        EXPECT_GE(always->GetThrowPos(), 100);
        EXPECT_LE(always->GetThrowPos(), 449);
    }
}

} // namespace
