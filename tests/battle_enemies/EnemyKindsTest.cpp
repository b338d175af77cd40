/*
 * Checks, one table row per enemy kind, the behaviour that sets that kind apart. Each row pairs a
 * test name with a function; the single parameterised test starts the field and hands itself to
 * that function, which spawns a unit and drives it. Frames moves time on, while the checks report
 * the ends of animations by calling onFinishAnim themselves. ExpectThrow and ExpectVolley hold the
 * attack sequences that several kinds share.
 */
#include "EnemyFieldTest.h"

#include "battle/GGGauge.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitEnemyA.h"
#include "battle/GGUnitEnemyF.h"
#include "battle/GGUnitEnemyG.h"
#include "battle/GGUnitEnemyI.h"
#include "battle/GGUnitEnemyJ.h"
#include "battle/GGUnitEnemyL.h"
#include "battle/GGUnitEnemyM.h"
#include "battle/GGUnitEnemyN.h"
#include "battle/GGUnitManager.h"
#include "battle/UnitPos.h"

namespace {

constexpr int kSecond = 64;

// Runs frames until `done` holds, at most `limit`; true when it did.
template <class Test, class Done> bool RunUntil(Test& test, Done done, int limit) {
    // The condition is asked before each frame, so one that already holds costs no frame, and once
    // more after the loop, so a change made by the last allowed frame still counts. It must
    // therefore have no side effects.
    for (int i = 0; i < limit && !done(); ++i) {
        test.Frames(1);
    }
    return done();
}

} // namespace

// What one kind does that the others do not, checked on a unit spawned into the every-kind castle.
struct KindRow {
    const char* name;
    // Writing "class" here declares EnemyKindTest ahead of its definition, which in turn needs
    // KindRow as its parameter type.
    void (*check)(class EnemyKindTest& test);
};

// The check functions are not members, so the using-declarations make protected helpers such as
// Spawn public for them.
class EnemyKindTest : public EnemyFieldTest, public ::testing::WithParamInterface<KindRow> {
public:
    using EnemyFieldTest::FiresTagged;
    using EnemyFieldTest::Frames;
    using EnemyFieldTest::Spawn;

    // The wind-up and release of a thrower: the weapon (tagged `tag`) leaves at the end of the wind-up,
    // and the end of the release leads to `after`.
    void ExpectThrow(GGUnit* unit, int tag, _kAnimState after) {
        unit->ChangeAnim(kAnimState_Attack_a, false);
        // No frame runs between the two counts, so weapons already in flight cannot land and blur
        // the difference.
        const int before = FiresTagged(tag);
        unit->onFinishAnim(unit);
        EXPECT_EQ(kAnimState_Attack_b, unit->GetAnimState());
        EXPECT_EQ(before + 1, FiresTagged(tag));
        unit->onFinishAnim(unit);
        EXPECT_EQ(after, unit->GetAnimState());
    }
    // A hovering dragon's attack: `fires` fires tagged `tag` at the end of its wind-up.
    void ExpectVolley(GGUnit* dragon, int tag, int fires) {
        dragon->ChangeAnim(kAnimState_Fly, true);
        dragon->ChangeAnim(kAnimState_Attack_a, false);
        const int before = FiresTagged(tag);
        dragon->onFinishAnim(dragon);
        EXPECT_EQ(before + fires, FiresTagged(tag));
        EXPECT_EQ(kAnimState_Attack_b, dragon->GetAnimState());
        dragon->onFinishAnim(dragon);
        EXPECT_EQ(kAnimState_Fly, dragon->GetAnimState());
    }
};

namespace {

void InvisibleA(EnemyKindTest& t) {
    auto* a = static_cast<GGUnitEnemyA*>(t.Spawn(kAnimChar_Enemy_A, kAnimState_RunWeapon, 125, false, 1));
    ASSERT_NE(nullptr, a);
    a->SetThrowPos(-1);
    t.Frames(1);
    EXPECT_TRUE(a->IsInvisible());
    t.Frames(2 * kSecond + 8);
    EXPECT_FALSE(a->GetHPBar()->isVisible());
    // The unit reacts to its new place in its next update, hence the single frame. It then gives
    // up variant 1 for variant 0 and shows its gauge again.
    a->setPositionX(575);
    t.Frames(1);
    EXPECT_FALSE(a->IsInvisible());
    EXPECT_EQ(0, a->GetVariant());
    EXPECT_TRUE(a->GetHPBar()->isVisible());
}

void ThrowerB(EnemyKindTest& t) {
    GGUnit* b = t.Spawn(kAnimChar_Enemy_B, kAnimState_RunWeapon, 300);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(53, b->GetHeightOffset());
    t.ExpectThrow(b, 157, kAnimState_Run);
    EXPECT_EQ(35, b->GetSpeed());
}

void RunnerC(EnemyKindTest& t) {
    GGUnit* c = t.Spawn(kAnimChar_Enemy_C, kAnimState_RunWeapon, 200);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(40, c->GetSpeed());
    t.ExpectThrow(c, 158, kAnimState_Run);
    EXPECT_EQ(100, c->GetSpeed());
    const float x = c->getPositionX();
    // 64 frames of 1/64 s at speed 100 add 64 × 100/64 = 100 points to x.
    t.Frames(kSecond);
    EXPECT_NEAR(x + 100, c->getPositionX(), 0.01);
}

void HeavyD(EnemyKindTest& t) {
    GGUnit* d = t.Spawn(kAnimChar_Enemy_D, kAnimState_RunWeapon, 300);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(60, d->GetHeightOffset());
    t.ExpectThrow(d, 159, kAnimState_Run);
    // Asked a second time because the throw must leave the offset unchanged.
    EXPECT_EQ(60, d->GetHeightOffset());
}

void DropE(EnemyKindTest& t) {
    GGUnit* e = t.Spawn(kAnimChar_Enemy_E, kAnimState_FallWeapon, 300);
    ASSERT_NE(nullptr, e);
    const float startY = e->getPositionY();
    ASSERT_TRUE(RunUntil(
        t, [e] { return e->GetAnimState() != kAnimState_FallWeapon; }, 40 * kSecond));
    EXPECT_LT(e->getPositionY(), startY);
    // The throw height decides the path. At 150 or below no throw in the air is expected, and the
    // first change of state must already be the landing into kAnimState_Run.
    if (e->GetThrowHeight() > 150) {
        // It throws in the air and falls on without its weapon.
        EXPECT_EQ(kAnimState_Attack_a, e->GetAnimState());
        // The fall goes in whole frame steps, so the throw may start a little below the height but
        // not above it.
        EXPECT_LE(e->getPositionY(), e->GetThrowHeight());
        e->onFinishAnim(e);
        e->onFinishAnim(e);
        EXPECT_EQ(kAnimState_Fall, e->GetAnimState());
        ASSERT_TRUE(RunUntil(
            t, [e] { return e->GetAnimState() == kAnimState_Run; }, 40 * kSecond));
    }
    EXPECT_EQ(kAnimState_Run, e->GetAnimState());
    EXPECT_EQ(kUnitPos_GroundFirst, e->GetUnitPos());
    EXPECT_FLOAT_EQ(GetUnitPosPoint(kUnitPos_GroundFirst).y + 30, e->getPositionY());
}

void StationaryF(EnemyKindTest& t) {
    // Starting at x 0 puts it short of the lowest possible stand line, 100, so it has to walk to
    // its line.
    auto* f = static_cast<GGUnitEnemyF*>(t.Spawn(kAnimChar_Enemy_F, kAnimState_Run, 0));
    ASSERT_NE(nullptr, f);
    EXPECT_GE(f->GetStandLine(), 100);
    EXPECT_LE(f->GetStandLine(), 299);
    ASSERT_TRUE(RunUntil(
        t, [f] { return f->GetAnimState() == kAnimState_Attack_a; }, 20 * kSecond));
    const float x = f->getPositionX();
    EXPECT_GE(x, f->GetStandLine());
    // A frame's step may carry it past the line, but by less than one point.
    EXPECT_LT(x, f->GetStandLine() + 1);
    t.ExpectThrow(f, 161, kAnimState_Idle);
    // The cast drops any fraction of a frame, and the two extra frames make up for it: a period of
    // 1.5 s would give 96 + 2 = 98 frames.
    const int frames = static_cast<int>(f->GetAttackPeriod() * kSecond) + 2;
    ASSERT_TRUE(RunUntil(
        t, [f] { return f->GetAnimState() == kAnimState_Attack_a; }, frames));
    // Compared exactly, because it must not move at all between two throws.
    EXPECT_EQ(x, f->getPositionX());
}

void DragonG(EnemyKindTest& t) {
    GGUnit* g = t.Spawn(kAnimChar_Enemy_G, kAnimState_Fly, 300);
    ASSERT_NE(nullptr, g);
    t.ExpectVolley(g, 166, 4);
}

void DragonH(EnemyKindTest& t) {
    GGUnit* h = t.Spawn(kAnimChar_Enemy_H, kAnimState_Fly, 300);
    ASSERT_NE(nullptr, h);
    t.ExpectVolley(h, 178, 3);
}

void DragonI(EnemyKindTest& t) {
    auto* i = static_cast<GGUnitEnemyI*>(t.Spawn(kAnimChar_Enemy_I, kAnimState_Fly, 300));
    ASSERT_NE(nullptr, i);
    i->ChangeAnim(kAnimState_Fly, true);
    i->ChangeAnim(kAnimState_Attack_a, false);
    i->onFinishAnim(i);
    EXPECT_EQ(4, i->GetPhase());
    // The burst itself brings the dragon back to kAnimState_Fly, so the end of the animation is
    // not reported a second time.
    ASSERT_TRUE(RunUntil(
        t, [i] { return i->GetAnimState() == kAnimState_Fly; }, kSecond));
    EXPECT_EQ(13, t.FiresTagged(179));
    EXPECT_EQ(1, i->GetPhase());
    // The counter is shared by the whole kind; anything left in it would shorten the next burst.
    EXPECT_EQ(0, GGUnitEnemyI::GetBurstShots());
}

void DragonJ(EnemyKindTest& t) {
    auto* j = static_cast<GGUnitEnemyJ*>(t.Spawn(kAnimChar_Enemy_J, kAnimState_Fly, 300));
    ASSERT_NE(nullptr, j);
    j->ChangeAnim(kAnimState_Fly, true);
    j->ChangeAnim(kAnimState_Attack_a, false);
    j->onFinishAnim(j);
    EXPECT_EQ(4, j->GetPhase());
    ASSERT_TRUE(RunUntil(
        t, [j] { return j->GetPhase() == 1; }, kSecond));
    EXPECT_EQ(4, t.FiresTagged(180));
    // The burst ends the phase, not the animation.
    EXPECT_EQ(kAnimState_Attack_b, j->GetAnimState());
}

void RevenantK(EnemyKindTest& t) {
    GGUnit* k = t.Spawn(kAnimChar_Enemy_K, kAnimState_Appear2, 300);
    ASSERT_NE(nullptr, k);
    k->setPositionX(300);
    t.Frames(kSecond);
    // The 64 frames carry it from 300 to 300 + 36; the end of the crawl is then reported by hand.
    EXPECT_FLOAT_EQ(336, k->getPositionX());
    k->onFinishAnim(k);
    EXPECT_EQ(kAnimState_Run, k->GetAnimState());
}

void CoffinL(EnemyKindTest& t) {
    auto* l = static_cast<GGUnitEnemyL*>(t.Spawn(kAnimChar_Enemy_L, kAnimState_Idle, -1));
    ASSERT_NE(nullptr, l);
    EXPECT_GE(l->GetCoffinPos(), kUnitPos_CoffinFirst);
    EXPECT_LE(l->GetCoffinPos(), kUnitPos_CoffinLast);
    // 190 frames stop just short of the 3 s period of 192, and the three below pass it, so the
    // first revenant must come out in frame 191, 192 or 193.
    t.Frames(3 * kSecond - 2);
    EXPECT_EQ(0, l->GetSpawnCount());
    t.Frames(3);
    EXPECT_EQ(1, l->GetSpawnCount());
    // Ten seconds have room for three more periods, so a count that stops at 2 shows the limit at
    // work and not a lack of time.
    t.Frames(10 * kSecond);
    // Its attack power, 2, is the number of revenants.
    EXPECT_EQ(2, l->GetSpawnCount());
}

void BirdM(EnemyKindTest& t) {
    auto* m = static_cast<GGUnitEnemyM*>(t.Spawn(kAnimChar_Enemy_M, kAnimState_Fly, -1));
    ASSERT_NE(nullptr, m);
    // Read from the bird's assigned position, so that the end of the descent can be compared with
    // it.
    const float hoverY = GetUnitPosPoint(m->GetBirdPos()).y;
    ASSERT_TRUE(RunUntil(
        t, [m] { return m->GetPhase() == GGUnitEnemyM::kHover; }, 10 * kSecond));
    EXPECT_FLOAT_EQ(hoverY, m->getPositionY());
    ASSERT_TRUE(RunUntil(
        t, [m] { return m->GetAnimState() == kAnimState_Attack_a; }, 3 * kSecond));
    m->onFinishAnim(m);
    EXPECT_EQ(kAnimState_Attack_b, m->GetAnimState());
    EXPECT_EQ(GGUnitEnemyM::kDive, m->GetPhase());
    // Stops on the frame that flags the bird for removal, while it can still be read; running
    // further frames first could take it out of the unit list.
    ASSERT_TRUE(RunUntil(
        t, [m] { return m->IsRemove(); }, 20 * kSecond));
    EXPECT_EQ(GGUnitEnemyM::kDone, m->GetPhase());
    EXPECT_EQ(1, t.FiresTagged(GGUnitEnemyM::kTagBlast));
}

void WalkerN(EnemyKindTest& t) {
    auto* n = static_cast<GGUnitEnemyN*>(t.Spawn(kAnimChar_Enemy_N, kAnimState_RunWeapon_a, 200));
    ASSERT_NE(nullptr, n);
    // Kept in a local because the unit replaces its line on reaching it: the first lies within 270
    // to 479, the next, for the walk back left, within 80 to 289.
    const float turn = n->GetTurnLine();
    EXPECT_GE(turn, 270);
    EXPECT_LE(turn, 479);
    ASSERT_TRUE(RunUntil(
        t, [n] { return n->GetAnimState() == kAnimState_Attack_a; }, 20 * kSecond));
    EXPECT_GE(n->getPositionX(), turn);
    EXPECT_FALSE(n->IsMovingRight());
    EXPECT_GE(n->GetTurnLine(), 80);
    EXPECT_LE(n->GetTurnLine(), 289);
    const int before = t.FiresTagged(162);
    n->onFinishAnim(n);
    // The three weapons leave one after another, and 58 frames, about 0.9 s, must be enough for
    // all of them.
    t.Frames(58);
    EXPECT_EQ(before + 3, t.FiresTagged(162));
    n->onFinishAnim(n);
    EXPECT_EQ(kAnimState_RunWeapon_b, n->GetAnimState());
    const float x = n->getPositionX();
    t.Frames(8);
    EXPECT_LT(n->getPositionX(), x);
}

// A new kind needs a check function above and a row here. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
const KindRow kKinds[] = {
    {"A_InvisibleVariantHidesMidFieldAndShowsNearTheWall", InvisibleA},
    {"B_ThrowsOnceAndWalksOnAtItsOwnSpeed", ThrowerB},
    {"C_RunsAt100AfterItsThrow", RunnerC},
    {"D_ThrowsWithItsHeavyOffset", HeavyD},
    {"E_DropsFromTheSkyAndLandsOnTheGround", DropE},
    {"F_StopsAtItsStandLineAndThrowsEveryPeriod", StationaryF},
    {"G_BreathesFourFires", DragonG},
    {"H_BreathesThreeFires", DragonH},
    {"I_BurstsThirteenFires", DragonI},
    {"J_BurstsFourFires", DragonJ},
    {"K_CrawlsOut36PointsAndRuns", RevenantK},
    {"L_SpawnsItsAttackPowerOfRevenants", CoffinL},
    {"M_HoversDivesAndExplodes", BirdM},
    {"N_TurnsAtItsLineAndThrowsThreeTimes", WalkerN},
};

} // namespace

TEST_P(EnemyKindTest, DoesWhatOnlyItsKindDoes) {
    // Must come first, as every check spawns its unit into the running battle.
    StartField();
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EnemyKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindRow>& info) {
                             // Names each test after its row; without this the tests would be told
                             // apart only by index.
                             return std::string(info.param.name);
                         });
