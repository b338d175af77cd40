#include "EnemyFieldTest.h"

#include "battle/GGUnit.h"
#include "battle/GGUnitEnemyA.h"
#include "battle/GGUnitEnemyI.h"
#include "battle/GGUnitEnemyL.h"
#include "battle/GGUnitEnemyM.h"
#include "battle/GGUnitManager.h"
#include "data/GGGameData.h"

#include <iterator>
#include <numeric>
#include <string>

namespace {

constexpr int kSecond = 64;

int TotalKills() {
    const PlayInfo& play = GGGameData::sharedGameData()->m_PlayInfo;
    return std::accumulate(std::begin(play.KillCount), std::end(play.KillCount), 0);
}

} // namespace

using EnemyFindingsTest = EnemyFieldTest;

// A bird shot down bursts where it is, once: afterwards it counts as down, so no ball targets it and
// a second hit makes no second blast on the cannon. Its burst is not a kill.
TEST_F(EnemyFindingsTest, ShotBirdBurstsOnceWhereItIsAndIsNoTargetAfterwards) {
    StartField();
    auto* bird = static_cast<GGUnitEnemyM*>(Spawn(kAnimChar_Enemy_M, kAnimState_Fly, -1, true));
    ASSERT_NE(nullptr, bird);
    Frames(kSecond / 4);
    ASSERT_EQ(GGUnitEnemyM::kDescend, bird->GetPhase());
    GGGameData* data = GGGameData::sharedGameData();
    const int finished = data->m_PlayInfo.RemoveUnitCount;
    // Birds have no kill counter of their own: no counter moves.
    const int kills = TotalKills();
    const int blasts = FiresTagged(GGUnitEnemyM::kTagBlast);

    bird->SetDamage(9999, 0);
    EXPECT_EQ(GGUnitEnemyM::kDone, bird->GetPhase());
    EXPECT_TRUE(bird->IsRemove());
    EXPECT_TRUE(bird->IsDead());
    EXPECT_EQ(blasts + 1, FiresTagged(GGUnitEnemyM::kTagBlast));
    bird->SetDamage(9999, 0);
    bird->ChangeAnim(kAnimState_Die, false);
    EXPECT_EQ(blasts + 1, FiresTagged(GGUnitEnemyM::kTagBlast));
    EXPECT_NE(bird, GGUnitManager::sharedUnitManager()->FindTargetUnit(bird->GetID()));
    EXPECT_EQ(finished, data->m_PlayInfo.RemoveUnitCount);
    EXPECT_EQ(kills, TotalKills());
}

// Without a battle layer the coffin's AddEnemy has nothing to build on: the coffin skips the revenant
// (and counts none) instead of placing a null unit.
TEST_F(EnemyFindingsTest, CoffinWithoutABattleLayerSpawnsNothingAndGoesOn) {
    eng::RefPtr<GGUnitEnemyL> coffin(GGUnitEnemyL::create());
    ASSERT_NE(nullptr, coffin.get());
    coffin->SetInfo(kAnimChar_Enemy_L, 1, 100, 3, 0);
    coffin->SetAttackRate(0.1f);
    coffin->ChangeAnim(kAnimState_Idle, true);
    for (int i = 0; i < 10; ++i) {
        coffin->update(0.25f);
    }
    EXPECT_EQ(0, coffin->GetSpawnCount());
    EXPECT_EQ(kAnimState_Idle, coffin->GetAnimState());
}

// A dragon that hovers its 20 s out flies off to x -200 and leaves the field alive: no hunt is
// reported for it.
TEST_F(EnemyFindingsTest, DragonThatFliesOffIsRemovedAliveAndNotHunted) {
    StartField();
    GGUnit* dragon = Spawn(kAnimChar_Enemy_G, kAnimState_Fly, 300);
    ASSERT_NE(nullptr, dragon);
    dragon->ChangeAnim(kAnimState_Fly, true);
    const int id = dragon->GetID();
    const std::size_t firstLine = replay.Digest().size();
    bool removedAlive = false;
    for (int i = 0; i < 60 * kSecond && !removedAlive; ++i) {
        // Without art its attacks never end by themselves.
        if (dragon->GetAnimState() == kAnimState_Attack_a || dragon->GetAnimState() == kAnimState_Attack_b) {
            dragon->onFinishAnim(dragon);
        }
        Frames(1);
        removedAlive = dragon->IsRemove() && !dragon->IsDead();
    }
    ASSERT_TRUE(removedAlive);
    EXPECT_LE(dragon->getPositionX(), -200);
    EXPECT_TRUE(dragon->isFlippedX());
    Frames(kSecond);
    EXPECT_EQ(nullptr, GGUnitManager::sharedUnitManager()->GetUnitByID(id));
    for (std::size_t i = firstLine; i < replay.Digest().size(); ++i) {
        EXPECT_EQ(std::string::npos, replay.Digest()[i].find("hunt")) << replay.Digest()[i];
    }
}

// An invisible enemy A that dies on a ledge is seen falling.
TEST_F(EnemyFindingsTest, InvisibleAThatDiesOnALedgeBecomesVisible) {
    StartField();
    auto* a = static_cast<GGUnitEnemyA*>(Spawn(kAnimChar_Enemy_A, kAnimState_Run, 130, true, 1));
    ASSERT_NE(nullptr, a);
    a->SetUnitPos(static_cast<_kUnitPos>(10));
    Frames(1);
    ASSERT_TRUE(a->IsInvisible());
    a->SetDamage(9999, 0);
    EXPECT_EQ(kAnimState_NSDie, a->GetAnimState());
    EXPECT_FALSE(a->IsInvisible());
    EXPECT_EQ(255, a->getOpacity());
}

// Dragon I's burst counter is the kind's, not the dragon's: a burst cut short by the end of its
// animation leaves its count to the next burst, which is that much shorter.
TEST_F(EnemyFindingsTest, CutShortBurstOfDragonICarriesItsCountOver) {
    StartField();
    auto* dragon = static_cast<GGUnitEnemyI*>(Spawn(kAnimChar_Enemy_I, kAnimState_Fly, 300));
    ASSERT_NE(nullptr, dragon);
    dragon->ChangeAnim(kAnimState_Fly, true);
    dragon->ChangeAnim(kAnimState_Attack_a, false);
    dragon->onFinishAnim(dragon);
    Frames(16);
    const int shots = GGUnitEnemyI::GetBurstShots();
    ASSERT_GT(shots, 0);
    ASSERT_LT(shots, 13);
    dragon->onFinishAnim(dragon);
    EXPECT_EQ(kAnimState_Fly, dragon->GetAnimState());
    EXPECT_EQ(shots, GGUnitEnemyI::GetBurstShots());
    EXPECT_EQ(shots, FiresTagged(179));

    dragon->ChangeAnim(kAnimState_Attack_a, false);
    dragon->onFinishAnim(dragon);
    int second = 0;
    for (int i = 0; i < kSecond && dragon->GetAnimState() != kAnimState_Fly; ++i) {
        const int before = GGUnitEnemyI::GetBurstShots();
        Frames(1);
        second += GGUnitEnemyI::GetBurstShots() == 0 ? 13 - before : GGUnitEnemyI::GetBurstShots() - before;
    }
    EXPECT_EQ(13 - shots, second);
}
