#include "XunitField.h"

#include "battle/EffAnim.h"
#include "battle/GGGauge.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBolt.h"
#include "battle/GGUnitXFirebug.h"
#include "battle/GGUnitXSlagter.h"
#include "battle/GGUnitXVizen.h"
#include "nodes/Layer.h"

#include <vector>

namespace {

template <class T> XunitField::Factory Make() {
    return [] { return static_cast<GGUnitXBase*>(T::create()); };
}

constexpr int kSeconds = 64;

} // namespace

using XunitCycleTest = XunitField;

// An alliance X-Man with stamina runs out after that many seconds, showing the time left and ignoring
// damage; one without stamina has no time limit and loses life only from damage.
TEST_F(XunitCycleTest, AllianceLifeIsATimerOnlyWithStamina) {
    skillRow.DamageDelay = 1000;
    enemyRow.Stamina = 30;
    enemyRow.HP = 0;
    GGUnitXBase* timed = Spawn(Make<GGUnitXSlagter>(), kAnimChar_Xman_Slagter, true);
    Step(timed, 10 * kSeconds);
    EXPECT_NEAR(20, timed->GetLife(), 0.01f);
    EXPECT_NEAR(20, timed->GetHPBar()->getValue(), 0.01f);
    timed->SetDamage(50, 1);
    EXPECT_NEAR(20, timed->GetLife(), 0.01f);
    Step(timed, 20 * kSeconds + 1);
    EXPECT_EQ(kAnimState_XmanDisappear, timed->GetAnimState());
    EXPECT_EQ(GGUnitXBase::kPhaseEnded, timed->GetPhase());
    EXPECT_FALSE(timed->GetHPBar()->isVisible());
    EndAnim(timed);
    EXPECT_TRUE(timed->IsRemove());

    enemyRow.Stamina = 0;
    enemyRow.HP = 50;
    GGUnitXBase* sturdy = Spawn(Make<GGUnitXSlagter>(), kAnimChar_Xman_Slagter, true);
    Step(sturdy, 40 * kSeconds);
    EXPECT_FLOAT_EQ(50, sturdy->GetLife());
    sturdy->SetDamage(20, 1);
    EXPECT_FLOAT_EQ(30, sturdy->GetLife());
    EXPECT_NE(kAnimState_XmanDisappear, sturdy->GetAnimState());
}

// An enemy X-Man leaves once its stay time is over: the row's time, or the event stages' 300 s.
TEST_F(XunitCycleTest, EnemyLeavesAfterItsStayTime) {
    struct Case {
        float stay;
        int leaveAfter;
    } cases[] = {{20, 20}, {300, 300}};
    skillRow.DamageDelay = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stay);
        enemyRow.DisappearTime = 20;
        GGUnitXBase* unit = Spawn(Make<GGUnitXSlagter>(), kAnimChar_Xman_Slagter, false);
        unit->SetStayTime(c.stay);
        Step(unit, (c.leaveAfter - 1) * kSeconds);
        EXPECT_NE(kAnimState_XmanDisappear, unit->GetAnimState());
        Step(unit, kSeconds + 1);
        EXPECT_EQ(kAnimState_XmanDisappear, unit->GetAnimState());
        EndAnim(unit);
        EXPECT_TRUE(unit->IsRemove());
    }
}

// Leaving without its "_disappear" art still ends: the X-Man is gone a frame later, as a death without
// art is, and does not stand on the field (or hold its slot) for good.
TEST_F(XunitCycleTest, WithoutItsArtAnXmanStillLeaves) {
    skillRow.DamageDelay = 1000;
    enemyRow.DisappearTime = 2;
    enemyRow.Stamina = 2;
    enemyRow.HP = 0;
    for (bool alliance : {true, false}) {
        SCOPED_TRACE(alliance ? "alliance" : "enemy");
        GGUnitXBase* unit = Spawn(Make<GGUnitXSlagter>(), kAnimChar_Xman_Slagter, alliance);
        unit->SetStayTime(2);
        Step(unit, 2 * kSeconds + 1);
        ASSERT_EQ(kAnimState_XmanDisappear, unit->GetAnimState());
        Step(unit, 2);
        EXPECT_TRUE(unit->IsRemove());
    }
}

// Vizen's alliance swing is a second shorter than its enemy swing, and never negative.
TEST_F(XunitCycleTest, VizenSwingTime) {
    struct Case {
        float duration;
        bool alliance;
        float swing;
    } cases[] = {{3, true, 2}, {3, false, 3}, {0.5f, true, 0}, {0.5f, false, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << (c.alliance ? " alliance" : " enemy"));
        skillRow.DamageDuration = c.duration;
        auto* vizen =
            static_cast<GGUnitXVizen*>(Spawn(Make<GGUnitXVizen>(), kAnimChar_Xman_Vizen, c.alliance));
        EXPECT_FLOAT_EQ(c.swing, vizen->SwingTime());
    }
}

// Bolt drops its first three bombs on the first frame of every attack phase, then one drop per interval
// until its drops are done.
TEST_F(XunitCycleTest, BoltDropsAtOnceThenPerInterval) {
    skillRow.DamageInterval = 0.5f;
    skillRow.DamageRepeat = 2;
    skillRow.DamageDelay = 0.25f;
    // Alliance bombs stay on this field when they land, so every drop can be counted.
    GGUnitXBase* bolt = Spawn(Make<GGUnitXBolt>(), kAnimChar_Xman_Bolt, true);
    EndAnim(bolt);
    EndAnim(bolt);
    for (int phase = 0; phase < 2; ++phase) {
        SCOPED_TRACE(phase);
        ASSERT_EQ(GGUnitXBase::kPhaseAttack, bolt->GetPhase());
        const std::size_t before = Weapons(237).size();
        Step(bolt);
        EXPECT_EQ(before + 3, Weapons(237).size());
        Step(bolt, 31);
        EXPECT_EQ(before + 3, Weapons(237).size());
        Step(bolt, 2);
        EXPECT_EQ(before + 6, Weapons(237).size());
        EXPECT_EQ(GGUnitXBase::kPhaseWait, bolt->GetPhase());
        // The wait, then the next attack.
        Step(bolt, 17);
        ASSERT_EQ(kAnimState_XmanAttack_a, bolt->GetAnimState());
        EndAnim(bolt);
    }
}

// The shot timer the Firebugs share starts afresh with each battle, so the same battle fires on the
// same frames however the one before it ended.
TEST_F(XunitCycleTest, SharedShotTimerRestartsWithTheBattle) {
    skillRow.DamageInterval = 0.3f;
    skillRow.DamageRepeat = 10;
    auto run = [this](int frames) {
        GGUnitXBase* firebug = Spawn(Make<GGUnitXFirebug>(), kAnimChar_Xman_Firebug, true);
        EndAnim(firebug);
        EndAnim(firebug);
        std::vector<int> shotFrames;
        std::size_t seen = Weapons(226).size();
        for (int frame = 0; frame < frames; ++frame) {
            Step(firebug);
            if (Weapons(226).size() > seen) {
                seen = Weapons(226).size();
                shotFrames.push_back(frame);
            }
        }
        firebug->removeFromParent(true);
        return shotFrames;
    };
    const std::vector<int> first = run(50);
    ASSERT_FALSE(first.empty());
    GGUnitManager::sharedUnitManager()->Clear();
    EXPECT_EQ(first, run(50));
}

// A weapon in flight holds the X-Man that threw it, so its end never reaches a unit that has gone.
TEST_F(XunitCycleTest, WeaponInFlightKeepsItsThrowerAlive) {
    GGUnitXBase* slagter = Spawn(Make<GGUnitXSlagter>(), kAnimChar_Xman_Slagter, false);
    EndAnim(slagter);
    EndAnim(slagter);
    ASSERT_EQ(1u, Weapons(230).size());
    slagter->retain();
    slagter->removeFromParent(true);
    EXPECT_GE(slagter->referenceCount(), 2u);
    slagter->release();
    Step(nullptr, 40);
    EXPECT_TRUE(Weapons(230).empty());
}
