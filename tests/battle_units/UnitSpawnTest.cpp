/*
 * Checks how the shared unit manager fills, walks and empties its list: a stage's wave goes into a
 * queue, popped kinds become enemies on the battle layer, and updates admit pending units and drop
 * removed ones. Ids, spawn counts, slots and the target search are checked along the way. The
 * managers and the game data are singletons, so a wave is replayed by first resetting units and
 * counters, then setting the stage, then seeding the random source.
 */
#include "UnitFieldTest.h"

#include "base/Log.h"
#include "base/Random.h"
#include "battle/GGStageManager.h"
#include "data/GGGameData.h"

#include <algorithm>
#include <vector>

namespace {

// What spawned and where, copied out so that two runs can be compared after the first run's units
// are cleared. Coordinates are compared exactly, because a replay from the same seed has to give
// identical floats.
struct Spawned {
    int id;
    int kind;
    float x;
    float y;
    bool operator==(const Spawned& o) const { return id == o.id && kind == o.kind && x == o.x && y == o.y; }
};

} // namespace

// Adds the wave replay to the field, and clears the shared stage manager, which the base fixture
// does not touch.
class UnitSpawnTest : public UnitFieldTest {
protected:
    // Spawns the whole first wave of castle 1 from `seed`, in queue order.
    std::vector<Spawned> SpawnFirstWave(long seed) {
        // Clearing also restarts the ids, which a replay compares along with the positions.
        units().Clear();
        GGGameData::sharedGameData()->m_PlayInfo.WaveCount = 0;
        GGGameData::sharedGameData()->m_PlayInfo.GenEnemyCount = 0;
        EXPECT_TRUE(GGStageManager::sharedStageManager()->SetStage(nullptr, kStageKind_FirstArea, 1));
        // Seeded after the stage is set, so random draws made before this point cannot shift the
        // spawns.
        eng::Random::seed(seed);
        EXPECT_TRUE(units().AddEnemyWaveForStage());
        std::vector<Spawned> out;
        // An empty queue returns kAnimChar_UnDefined, which ends the loop.
        for (_kAnimChar kind = units().PopEnemyWaveList(); kind != kAnimChar_UnDefined;
             kind = units().PopEnemyWaveList()) {
            GGUnit* unit = units().AddEnemy(kind, kAnimState_Run, true, 0, 0, true);
            EXPECT_NE(nullptr, unit) << kind;
            if (unit) {
                out.push_back({unit->GetID(), kind, unit->getPosition().x, unit->getPosition().y});
            }
        }
        return out;
    }
    void TearDown() override {
        GGStageManager::sharedStageManager()->Clear();
        UnitFieldTest::TearDown();
    }
};

// The fixture wave spawns in queue order with ids from 1, each at its slot's point (plus its height
// offset), counted as spawned; the same seed spawns the same field.
TEST_F(UnitSpawnTest, FixtureWaveSpawnsInOrderAtItsPointsAndReplaysFromTheSeed) {
    const std::vector<Spawned> first = SpawnFirstWave(99);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(1, GGGameData::sharedGameData()->m_PlayInfo.WaveCount);
    EXPECT_EQ(static_cast<int>(first.size()), GGGameData::sharedGameData()->m_PlayInfo.GenEnemyCount);
    const std::vector<GGUnit*>& list = units().GetUnitList();
    ASSERT_EQ(first.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        GGUnit* unit = list[i];
        EXPECT_EQ(static_cast<int>(i) + 1, unit->GetID());
        EXPECT_EQ(layer, unit->getParent());
        const int slot = unit->GetUnitPos();
        const eng::Vec2 point = GetUnitPosPoint(slot);
        // An enemy A above the ground slots is left out of the point check; its id, parent and
        // layer are still checked.
        if (unit->GetCharType() != kAnimChar_Enemy_A || slot <= kUnitPos_GroundLast) {
            EXPECT_EQ(point.x, unit->getPosition().x) << "unit " << i;
            EXPECT_EQ(point.y + unit->GetHeightOffset(), unit->getPosition().y) << "unit " << i;
        }
        EXPECT_EQ(GGUnitManager::GetUnitLayerByUnitPos(slot), unit->getZOrder()) << "unit " << i;
    }
    // The second run clears the field, so the units looked at above must not be used from here on.
    // The last id then equals the size of one wave, not of two, because the numbering restarted.
    EXPECT_EQ(first, SpawnFirstWave(99));
    EXPECT_EQ(static_cast<int>(first.size()), units().GetLastGenerateID());
}

TEST_F(UnitSpawnTest, EmptyQueuePopsNothingAndUnknownKindsBuildNothing) {
    EXPECT_EQ(kAnimChar_UnDefined, units().PopEnemyWaveList());
    EXPECT_EQ(nullptr, units().AddEnemy(kAnimChar_Kim, kAnimState_Run, true, 0, 0, true));
    EXPECT_EQ(nullptr, units().AddEnemy(kAnimChar_Xman_Pina, kAnimState_Run, true, 0, 0, true));
    EXPECT_TRUE(units().GetUnitList().empty());
    EXPECT_EQ(0, GGGameData::sharedGameData()->m_PlayInfo.GenEnemyCount);
}

TEST_F(UnitSpawnTest, WithoutABattleLayerNothingIsBuiltOrCounted) {
    // The scene keeps running but no longer holds a battle layer. The refused spawn must not use
    // up an id either.
    layer->removeFromParent();
    EXPECT_EQ(nullptr, units().AddEnemy(kAnimChar_Enemy_A, kAnimState_Run, true, 0, 0, true));
    EXPECT_EQ(0, units().GetLastGenerateID());
    EXPECT_EQ(0, GGGameData::sharedGameData()->m_PlayInfo.GenEnemyCount);
}

// A super enemy A: five times the hit points, two and a half times the speed, 13 lower, scale 0.7.
TEST_F(UnitSpawnTest, SuperEnemyA) {
    GGGameData::sharedGameData()->StageKind = 2;
    ASSERT_TRUE(GGStageManager::sharedStageManager()->SetStage(nullptr, kStageKind_FirstArea, 1));
    const float hp = GGStageManager::sharedStageManager()->GetEnemyHP(kAnimChar_Enemy_A);
    const float speed = GGStageManager::sharedStageManager()->GetEnemySpeed(kAnimChar_Enemy_A);
    eng::Random::seed(5);
    GGUnit* plain = units().AddEnemy(kAnimChar_Enemy_A, kAnimState_Run, true, 0, 0, true);
    // Seeding alike before both spawns gives them the same random draws, so the 13 between their
    // heights comes from the fourth argument, where 2 makes a super enemy.
    eng::Random::seed(5);
    GGUnit* super = units().AddEnemy(kAnimChar_Enemy_A, kAnimState_Run, true, 2, 0, true);
    ASSERT_TRUE(plain && super);
    EXPECT_FLOAT_EQ(hp * 5, super->GetMaxLife());
    EXPECT_FLOAT_EQ(speed * 2.5f, super->GetSpeed());
    EXPECT_FLOAT_EQ(0.7f, super->getScale());
    EXPECT_FLOAT_EQ(plain->getPosition().y - 13, super->getPosition().y);
}

// The update stops at the first removed unit, which leaves; a second removed unit leaves in the next
// frame, and the units behind each wait.
TEST_F(UnitSpawnTest, TwoUnitsRemovedInOneFrameLeaveInTwoConsecutiveFrames) {
    std::vector<GGUnit*> four;
    for (int i = 0; i < 4; ++i) {
        four.push_back(Place(kAnimChar_Enemy_B, eng::Vec2(100.0f + 50 * i, 101)));
    }
    Step();
    const float ranBefore = four[3]->GetRunningTime();
    // Ids are taken now, because the pointers must not be used once the units have left the list.
    const int secondId = four[1]->GetID();
    const int thirdId = four[2]->GetID();
    four[1]->SetRemove(true);
    four[2]->SetRemove(true);

    units().update(1.0f / 64);
    EXPECT_EQ(nullptr, units().GetUnitByID(secondId));
    EXPECT_NE(nullptr, units().GetUnitByID(thirdId));
    EXPECT_EQ(3u, units().GetUnitList().size());
    EXPECT_EQ(ranBefore, four[3]->GetRunningTime()) << "the unit behind waits";

    units().update(1.0f / 64);
    EXPECT_EQ(nullptr, units().GetUnitByID(thirdId));
    EXPECT_EQ(2u, units().GetUnitList().size());
    EXPECT_EQ(ranBefore, four[3]->GetRunningTime());

    // With no removed unit left, the update reaches the end of the list again and the last unit's
    // time moves on.
    units().update(1.0f / 64);
    EXPECT_GT(four[3]->GetRunningTime(), ranBefore);
}

TEST_F(UnitSpawnTest, PendingUnitsJoinAtTheNextUpdate) {
    GGUnit* hatched = GGUnit::create();
    hatched->retain();
    hatched->SetInfo(kAnimChar_Enemy_K, units().GenerateID(), 10, 1, 1);
    units().AddUnitList(hatched);
    EXPECT_EQ(nullptr, units().GetUnitByID(hatched->GetID()));
    units().update(1.0f / 64);
    EXPECT_EQ(hatched, units().GetUnitByID(hatched->GetID()));
    EXPECT_EQ(hatched->GetID(), units().GetFirstGenerateID());
}

// Five coffin spots: a sixth coffin logs and shares a spot; giving spots back never lists one twice.
TEST_F(UnitSpawnTest, SixthCoffinSharesASpotAndSpotsComeBackOnce) {
    std::vector<int> slots;
    for (int i = 0; i < 5; ++i) {
        slots.push_back(units().GetUnitInitPoint(kAnimChar_Enemy_L));
    }
    // Which spots are handed out is fixed here, their order is not, hence the sorting.
    std::vector<int> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ((std::vector<int>{55, 56, 57, 58, 59}), sorted);
    EXPECT_FALSE(eng::Log::contains("Over 5 coffine!"));
    const int shared = units().GetUnitInitPoint(kAnimChar_Enemy_L);
    EXPECT_TRUE(eng::Log::contains("Over 5 coffine!"));
    EXPECT_GE(shared, 55);
    EXPECT_LE(shared, 59);
    units().ReturnCoffinPos(shared);
    units().ReturnCoffinPos(shared);
    EXPECT_EQ((std::vector<int>{shared}), units().GetFreeCoffinPos());

    // Spots 61 to 70 make ten, so ten requests drain the free list; the eleventh logs and shares
    // one of them.
    for (int i = 0; i < 10; ++i) {
        units().GetUnitInitPoint(kAnimChar_Enemy_M);
    }
    EXPECT_TRUE(units().GetFreeBirdPos().empty());
    const int bird = units().GetUnitInitPoint(kAnimChar_Enemy_M);
    EXPECT_TRUE(eng::Log::contains("Over 10 bird!"));
    EXPECT_GE(bird, 61);
    EXPECT_LE(bird, 70);
}

// Targets go round-robin from an id; past every id the search starts from the list's start; units at
// x 100 or less are never chosen.
TEST_F(UnitSpawnTest, FindTargetUnitWrapsToTheStart) {
    // It stands first in the list, so both the search from 0 and the wrapped one would return it
    // if its x of 90 did not rule it out.
    GGUnit* near = Place(kAnimChar_Enemy_A, eng::Vec2(90, 101));
    GGUnit* a = Place(kAnimChar_Enemy_B, eng::Vec2(200, 101));
    GGUnit* b = Place(kAnimChar_Enemy_C, eng::Vec2(300, 101));
    (void)near;
    EXPECT_EQ(a, units().FindTargetUnit(0));
    // The search includes the id it starts from: b's own id gives b, while ten past it matches no
    // unit and wraps to a.
    EXPECT_EQ(b, units().FindTargetUnit(b->GetID()));
    EXPECT_EQ(a, units().FindTargetUnit(b->GetID() + 10));
    // The query interface has to agree with the manager, handing out an id and a position instead
    // of a unit pointer.
    EffUnitQuery::Target target;
    ASSERT_TRUE(EffUnitQuery::Installed()->FindTargetUnit(b->GetID(), &target));
    EXPECT_EQ(b->GetID(), target.id);
    EXPECT_EQ(300, target.x);
}
