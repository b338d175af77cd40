/*
 * Drives the unit manager's three enemy X-Man slots and its single allied X-Man through fixture
 * battles, from the choice of kinds to the unit on the field. Starting a battle fills an initial
 * list and an appear list. A kind is then put into a slot with AddXmanAsync, director frames count
 * its picture loads down, and AppearXman turns the slot into a unit; marking that unit for removal
 * and calling update frees the slot. The manager and the game data are shared singletons, so each
 * test starts its own battle, and skill rows, where needed, are written before it.
 */
#include "XmanBattleTest.h"

#include "base/Log.h"
#include "base/Random.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBase.h"
#include "battle/PlayScene.h"
#include "battle/UnitPos.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "net/GGHttpCommunicator.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace {

GGUnitManager* Units() {
    return GGUnitManager::sharedUnitManager();
}

// The kinds are consecutive, 52 for PumpkinHead up to 71, so X-Man number n counted from 0 is kind
// 52 + n.
std::vector<int> AllTwenty() {
    std::vector<int> kinds(20);
    std::iota(kinds.begin(), kinds.end(), static_cast<int>(kAnimChar_Xman_PumpkinHead));
    return kinds;
}

// Works on its own copy, so the manager's list keeps the drawn order that the next check compares.
std::vector<int> Sorted(std::vector<int> kinds) {
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

// Compares addresses only and never reads through the pointer, so it can be asked about a unit
// that update has just taken off the list.
bool InList(const GGUnit* unit) {
    const auto& list = Units()->GetUnitList();
    return std::find(list.begin(), list.end(), unit) != list.end();
}

} // namespace

TEST_F(XmanBattleTest, ExtremeAndComboListAllTwentyInAShuffledOrder) {
    for (const auto& [mode, key] : {std::pair{kStageKind_Extreme, 10001}, std::pair{kStageKind_Combo, 1}}) {
        SCOPED_TRACE(mode);
        ASSERT_NE(StartBattle(mode, key), nullptr);
        EXPECT_EQ(Units()->GetXmanInitialList(), AllTwenty());
        const std::vector<int>& appear = Units()->GetXmanAppearList();
        // Sorted, the list must hold the same twenty kinds, with none lost or doubled; unsorted,
        // it must differ from the plain order. The battle's fixed seed makes the shuffle
        // repeatable.
        EXPECT_EQ(Sorted(appear), AllTwenty());
        EXPECT_NE(appear, AllTwenty()) << "the appear order is drawn, not the list order";
    }
}

TEST_F(XmanBattleTest, EventStageListsItsXmenInOrderWithTheirAppearWaves) {
    ASSERT_NE(StartBattle(kStageKind_Event, 20001), nullptr);
    // EnemyXMan01 73001000 and EnemyXMan02 73001100 are slots 9 and 10; the third is empty.
    const std::vector<int> expected{kAnimChar_Xman_Secondborn, kAnimChar_Xman_Thirdborn};
    EXPECT_EQ(Units()->GetXmanInitialList(), expected);
    EXPECT_EQ(Units()->GetXmanAppearList(), expected);
    // Waves are read by slot, in step with the two kinds above; the slot without an X-Man reads 0.
    EXPECT_EQ(Units()->GetXmanAppearWave(0), 2);
    EXPECT_EQ(Units()->GetXmanAppearWave(1), 3);
    EXPECT_EQ(Units()->GetXmanAppearWave(2), 0);
}

TEST_F(XmanBattleTest, AppearWavesDoNotCarryIntoTheNextBattle) {
    ASSERT_NE(StartBattle(kStageKind_Event, 20001), nullptr);
    // The row is changed in the shared table between two battles of the same stage. The first
    // battle left wave 2 in slot 0, so reading 0 after the second shows that the manager overwrote
    // it, while slot 1 still gets its 3 from the row.
    GGGameData::sharedGameData()->m_mapEventStageValue[20001].AppearWave[0] = 0;
    ASSERT_NE(StartBattle(kStageKind_Event, 20001), nullptr);
    EXPECT_EQ(Units()->GetXmanAppearWave(0), 0);
    EXPECT_EQ(Units()->GetXmanAppearWave(1), 3);
}

TEST_F(XmanBattleTest, CampaignDrawsOneXmanByTheStageWeights) {
    ASSERT_NE(StartBattle(kStageKind_FirstArea, 2), nullptr);
    // Castle 2: slot 0 (kind 52) 3000 wide, slot 2 (54) 3000, slot 3 (55) 4000; castle 3: slot 4 (56)
    // 2500 wide and nothing beyond.
    std::set<std::vector<int>> seen;
    for (unsigned k = 1; k <= 40; ++k) {
        const unsigned seed = k * 104729u;
        // The test makes the draw itself first, then seeds again with the same value so that
        // SetXmanInitialList sees the identical number. This holds only while the choice of the
        // X-Man is the first number that function takes from the random source.
        eng::Random::seed(seed);
        const long draw = eng::Random::next() % 10000;
        for (const int castle : {2, 3}) {
            SCOPED_TRACE(castle);
            // The widths add up to bands. A draw of 4500 is past 3000 but below 6000, so castle 2
            // gives kind 54; for castle 3 the same draw is beyond 2500 and gives nobody. A draw of
            // 7000 gives 55 in castle 2.
            const int expected = castle == 2   ? (draw < 3000   ? 52
                                                  : draw < 6000 ? 54
                                                                : 55)
                                 : draw < 2500 ? 56
                                               : 0;
            eng::Random::seed(seed);
            Units()->SetXmanInitialList(kStageKind_FirstArea, castle);
            const std::vector<int> list = Units()->GetXmanInitialList();
            // An expected 0 means an empty list, not a list holding kind 0.
            EXPECT_EQ(list, expected ? std::vector<int>{expected} : std::vector<int>{}) << seed;
            EXPECT_EQ(Units()->GetXmanAppearList(), list);
            seen.insert(list);
        }
    }
    // The five results are the lists with 52, 54, 55 and 56 alone, and the empty one.
    EXPECT_EQ(seen.size(), 5u) << "forty seeds reach every band and the empty draw";
}

TEST_F(XmanBattleTest, ExtremeStartsANewRoundAfterTheTwentiethButComboEnds) {
    for (const auto& [mode, key] : {std::pair{kStageKind_Extreme, 10001}, std::pair{kStageKind_Combo, 1}}) {
        SCOPED_TRACE(mode);
        ASSERT_NE(StartBattle(mode, key), nullptr);
        std::vector<int> round;
        // SelectXman takes one kind off the appear list per call, so twenty calls use up the list
        // and must return every kind exactly once.
        for (int i = 0; i < 20; ++i) {
            round.push_back(Units()->SelectXman());
        }
        EXPECT_EQ(Sorted(round), AllTwenty());
        const int next = Units()->SelectXman();
        // The twenty-first call meets an empty list. Extreme refills it with twenty kinds and
        // hands one out at once, which leaves 19; combo has nothing more to give and returns
        // kAnimChar_UnDefined.
        if (mode == kStageKind_Extreme) {
            EXPECT_GE(next, kAnimChar_Xman_PumpkinHead);
            EXPECT_EQ(Units()->GetXmanAppearList().size(), 19u);
        } else {
            EXPECT_EQ(next, kAnimChar_UnDefined);
        }
    }
}

TEST_F(XmanBattleTest, KindsOutsideTheXmanRangeAreSkippedWithALogLine) {
    // Kinds follow from the index: 73001000 is slot 9, so 73009900 is slot 98, and 52 + 98 = 150,
    // far above the last kind 71. Only this entry is dropped; the stage's second X-Man stays in
    // the list.
    GGGameData::sharedGameData()->m_mapEventStageValue[20001].EnemyXMan[0] = 73009900;
    ASSERT_NE(StartBattle(kStageKind_Event, 20001), nullptr);
    EXPECT_EQ(Units()->GetXmanInitialList(), std::vector<int>{kAnimChar_Xman_Thirdborn});
    EXPECT_TRUE(eng::Log::contains("enemy X-Man index 73009900 gives kind 150"));

    // 51 and 72 are the direct neighbours of the range 52 to 71, so an off-by-one in either bound
    // shows here; -3 and 150 lie well outside. Both entry points must refuse them and leave slot 0
    // untouched.
    for (int kind : {-3, 51, 72, 150}) {
        Units()->AddXmanInInitialList(kind);
        Units()->AddXmanAsync(static_cast<_kAnimChar>(kind), 0);
    }
    EXPECT_EQ(Units()->GetXmanInitialList(), std::vector<int>{kAnimChar_Xman_Thirdborn});
    EXPECT_EQ(Units()->GetXmanKind(0), kAnimChar_UnDefined);
    EXPECT_EQ(Units()->GetXmanLoadingCount(0), 0);
    EXPECT_TRUE(eng::Log::contains("AddXmanAsync: kind 150 or slot 0 out of range"));
    // Here the kind is valid and the slot is not: slots run from 0 to 2.
    Units()->AddXmanAsync(kAnimChar_Xman_Nina, 3);
    EXPECT_TRUE(eng::Log::contains("AddXmanAsync: kind 58 or slot 3 out of range"));
}

TEST_F(XmanBattleTest, PictureLoadsCountDownByKind) {
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    const struct {
        _kAnimChar kind;
        int pictures;
    } cases[] = {{kAnimChar_Xman_Minimi, 3},
                 {kAnimChar_Xman_Pina, 5},
                 {kAnimChar_Xman_Sleeper, 3},
                 {kAnimChar_Xman_Victor, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Empties slot 1 of the previous kind, so that each case counts from its own number of
        // pictures.
        Units()->DisapperAllXman();
        Units()->AddXmanAsync(c.kind, 1);
        EXPECT_EQ(Units()->GetXmanKind(1), c.kind);
        EXPECT_EQ(Units()->GetXmanLoadingCount(1), c.pictures);
        // Waiting finishes the loading work but does not lower the count; the completions are
        // handed over by the frames that follow, one a frame, hence one frame per picture and one
        // to spare.
        eng::TextureCache::instance().waitForAsyncLoads();
        frames(c.pictures + 1);
        EXPECT_EQ(Units()->GetXmanLoadingCount(1), 0);
    }
}

TEST_F(XmanBattleTest, ALoadThatCompletesAfterItsBattleDoesNothing) {
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    Units()->AddXmanAsync(kAnimChar_Xman_Victor, 0);
    eng::TextureCache::instance().waitForAsyncLoads();
    // Its four completions arrive one a frame: two while the next battle is built, two after.
    ASSERT_NE(StartBattle(kStageKind_FirstArea, 1), nullptr);
    // Same slot as the load of the old battle, so a completion matched by slot number alone would
    // be counted for the new X-Man.
    Units()->AddXmanAsync(kAnimChar_Xman_Minimi, 0);
    eng::TextureCache::instance().waitForAsyncLoads();
    // These two frames deliver Victor's last two completions. Were they counted, Minimi's 3 would
    // already be down to 1; its own three arrive in the three frames after.
    frames(2);
    EXPECT_EQ(Units()->GetXmanKind(0), kAnimChar_Xman_Minimi);
    EXPECT_EQ(Units()->GetXmanLoadingCount(0), 3) << "the old battle's completions counted nothing";
    frames(3);
    EXPECT_EQ(Units()->GetXmanLoadingCount(0), 0);
}

TEST_F(XmanBattleTest, AnEnemyXmanWithoutASkillRowIsNotBuilt) {
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    // GiveXmenSkills is deliberately not called here, so the kind loads into its slot but has no
    // skill row to fight with, and AppearXman gives up without leaving a unit in the list.
    Units()->AddXmanAsync(kAnimChar_Xman_Slagter, 0);
    EXPECT_EQ(Units()->AppearXman(0), nullptr);
    EXPECT_TRUE(eng::Log::contains("AppearXman: no skill row for kind 56"));
    EXPECT_TRUE(Units()->GetUnitList().empty());
    // Nothing was loaded into slot 1, which is a different refusal with its own log line.
    EXPECT_EQ(Units()->AppearXman(1), nullptr);
    EXPECT_TRUE(eng::Log::contains("Selected Xman is kAnimChar_UnDefined"));
}

TEST_F(XmanBattleTest, AnEnemyXmanAppearsAtItsSpotWithTheLevelOfTheMode) {
    GiveXmenSkills(12);
    const struct {
        int mode;
        int key;
        int level;
        float stay;
    } cases[] = {
        {kStageKind_Event, 20001, 2, 300}, // the event row's EnemyXManLevel; event X-Men stay 300 s
        {kStageKind_FirstArea, 3, 2, 3},   // the castle row's EnemyXManLevel; the row's DisappearTime
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_NE(StartBattle(c.mode, c.key), nullptr);
        Units()->DisapperAllXman();
        Units()->AddXmanAsync(kAnimChar_Xman_Slagter, 2);
        // The X-Man is built without waiting for its pictures: no frame has run since the load was
        // asked for.
        GGUnitXBase* xman = Units()->AppearXman(2);
        ASSERT_NE(xman, nullptr);
        const ListEnemyData* row = xman->GetEnemyData();
        ASSERT_NE(row, nullptr);
        // Slagter is X-Man number 4 and its enemy rows start at 73000500, so level 2 must pick row
        // 73000502.
        EXPECT_EQ(row->Index, 73000500u + c.level);
        EXPECT_FLOAT_EQ(xman->GetMaxLife(), static_cast<float>(row->HP));
        // The attack power comes from the skill row written by GiveXmenSkills(12), not from the
        // enemy row.
        EXPECT_FLOAT_EQ(xman->GetAttackPower(), 12);
        EXPECT_FLOAT_EQ(xman->GetStayTime(), c.stay);
        EXPECT_FALSE(xman->IsAlliance());
        EXPECT_EQ(xman->getZOrder(), 45);
        EXPECT_EQ(xman->getPosition().x, GetUnitPosPoint(75).x);
        EXPECT_TRUE(InList(xman));
        EXPECT_EQ(Units()->GetXmanUnit(2), xman);
        EXPECT_EQ(Units()->AppearXman(2), nullptr) << "one X-Man per slot";
    }
}

// Extreme and combo runs load the next X-Man of the appear list into the slot that was freed (slot 1 here
// for the combo, so a load into another slot shows); a campaign stage leaves the slot empty.
TEST_F(XmanBattleTest, ALeavingXmanFreesItsSlotAndExtremeAndComboLoadTheNextIntoIt) {
    GiveXmenSkills(12);
    const struct {
        int mode;
        int key;
        int slot;
        bool loadsNext;
    } cases[] = {
        {kStageKind_Extreme, 10001, 0, true},
        {kStageKind_Combo, 1, 1, true},
        {kStageKind_FirstArea, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_NE(StartBattle(c.mode, c.key), nullptr);
        Units()->AddXmanAsync(kAnimChar_Xman_Nina, c.slot);
        // AddXmanAsync was called by hand and not through SelectXman, so Nina is taken off the
        // appear list here; otherwise she could be the next one loaded and the change of kind
        // would not show.
        Units()->RemoveXmanInAppearList(kAnimChar_Xman_Nina);
        // Copied before update runs, because in extreme and combo the update takes the front entry
        // off the manager's list.
        const std::vector<int> appear = Units()->GetXmanAppearList();
        // The other two slots, wrapping around: for slot 1 these are 2 and 0.
        const _kAnimChar otherSlots[] = {Units()->GetXmanKind((c.slot + 1) % 3),
                                         Units()->GetXmanKind((c.slot + 2) % 3)};
        GGUnitXBase* xman = Units()->AppearXman(c.slot);
        ASSERT_NE(xman, nullptr);
        // Only marks the unit; the update on the next line takes it off the list, frees the slot
        // and, where the mode asks for it, starts the next load.
        xman->SetRemove(true);
        Units()->update(kDt);
        EXPECT_FALSE(InList(xman));
        EXPECT_EQ(Units()->GetXmanUnit(c.slot), nullptr);
        if (c.loadsNext) {
            ASSERT_FALSE(appear.empty());
            EXPECT_EQ(Units()->GetXmanKind(c.slot), appear.front());
            EXPECT_GT(Units()->GetXmanLoadingCount(c.slot), 0);
            EXPECT_EQ(Units()->GetXmanAppearList(), std::vector<int>(appear.begin() + 1, appear.end()));
        } else {
            EXPECT_EQ(Units()->GetXmanKind(c.slot), kAnimChar_UnDefined);
            EXPECT_EQ(Units()->GetXmanAppearList(), appear);
        }
        EXPECT_EQ(Units()->GetXmanKind((c.slot + 1) % 3), otherSlots[0]) << "the other slots keep theirs";
        EXPECT_EQ(Units()->GetXmanKind((c.slot + 2) % 3), otherSlots[1]);
    }
}

TEST_F(XmanBattleTest, OnlyAnXmanBeatenBeforeItsStayRanOutIsReportedHunted) {
    GiveXmenSkills(12);
    for (const float stay : {5.0f, 0.0f}) {
        SCOPED_TRACE(stay);
        ASSERT_NE(StartBattle(kStageKind_FirstArea, 1), nullptr);
        GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
        // Drops whatever the battle's start may have queued, so that a pending hunt request can
        // only come from the removal below.
        server->ClearPendingRequests();
        Units()->AddXmanAsync(kAnimChar_Xman_Nina, 0);
        GGUnitXBase* xman = Units()->AppearXman(0);
        ASSERT_NE(xman, nullptr);
        // The removal is the same in both passes and only the remaining stay differs: with 5 s
        // left the X-Man counts as beaten and is reported, with 0 it has merely left.
        xman->SetStayTime(stay);
        xman->SetRemove(true);
        Units()->update(kDt);
        EXPECT_EQ(server->IsPending(API_HUNT_XMAN), stay > 0);
        server->ClearPendingRequests();
    }
}

// Where each kind stands: XmanPlacementTest.
TEST_F(XmanBattleTest, TheAlliedXmanIsOneAtATimeAndOutsideTheUnitList) {
    // Without skill rows SetAllianceXman would refuse even the first X-Man.
    GiveXmenSkills(7);
    ASSERT_NE(StartBattle(kStageKind_FirstArea, 1), nullptr);
    ASSERT_TRUE(Units()->SetAllianceXman(kAnimChar_Xman_Donguus, false));
    GGUnitXBase* xman = Units()->GetAllianceXman();
    ASSERT_NE(xman, nullptr);
    EXPECT_TRUE(xman->IsAlliance());
    EXPECT_FALSE(InList(xman));
    EXPECT_FALSE(Units()->SetAllianceXman(kAnimChar_Xman_Nina, false)) << "one allied X-Man at a time";
    EXPECT_EQ(Units()->GetAllianceXman(), xman);
}

TEST_F(XmanBattleTest, TrainingSummonsTheLevelFiveRow) {
    GiveXmenSkills(7);
    ASSERT_NE(StartBattle(kStageKind_Training, 1), nullptr);
    ASSERT_TRUE(Units()->SetAllianceXman(kAnimChar_Xman_Vizen, true));
    // Vizen is X-Man number 16, so its allied rows start at 72001700 and level 5 is 72001705. The
    // test account is given no record of Vizen; in a campaign battle an X-Man not owned comes at
    // level 1.
    EXPECT_EQ(Units()->GetAllianceXman()->GetEnemyData()->Index, 72001705u);
}

TEST_F(XmanBattleTest, WithoutASkillRowNoAlliedXmanIsKept) {
    ASSERT_NE(StartBattle(kStageKind_FirstArea, 1), nullptr);
    EXPECT_FALSE(Units()->SetAllianceXman(kAnimChar_Xman_Victor, false));
    EXPECT_EQ(Units()->GetAllianceXman(), nullptr);
    EXPECT_TRUE(eng::Log::contains("SetAllianceXman: no skill row for kind 67"));
    // Kind 40 lies below the first X-Man kind, 52, so it is refused whatever skill rows exist.
    EXPECT_FALSE(Units()->SetAllianceXman(static_cast<_kAnimChar>(40), false));
}

TEST_F(XmanBattleTest, ANoticeWithoutItsSpawnAnimationStillBringsTheXmanAndResumes) {
    GiveXmenSkills(12);
    ASSERT_NE(StartBattle(kStageKind_FirstArea, 3), nullptr);
    Units()->DisapperAllXman();
    Units()->AddXmanAsync(kAnimChar_Xman_Slagter, 0);
    // Sets by hand what the notice needs to find its X-Man: the slot number and the kind in that
    // slot. Slot 0 was loaded above, so the end of the notice can build the unit from it.
    battle->enemyXmanIndex = 0;
    g_XMan[0] = kAnimChar_Xman_Slagter;
    battle->NotifyAppearXman(kAnimChar_Xman_Slagter);
    ASSERT_EQ(battle->pauseDepth, 1);
    // The notice slides in and out in 1.3 s; the fixtures have no spawn sheet.
    frames(2 * 64);
    EXPECT_EQ(battle->pauseDepth, 0) << "the battle does not stay paused";
    EXPECT_NE(Units()->GetXmanUnit(0), nullptr);
}
