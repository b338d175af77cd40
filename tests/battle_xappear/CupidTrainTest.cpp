/*
 * Tests the cupid train: when it appears, what it carries, how it flies and what a pick-up pays.
 * Schedule tests let battle time run until a train comes, while the others call AppearCupid
 * themselves and so skip the wait. Pick-up tests keep the cannon far away until the train is under
 * way, then move it onto one carriage during play. Game data and unit manager are shared by all
 * battles, so tests that show several trains remove each with DisappearCupid before the next.
 */
#include "XmanBattleTest.h"

#include "battle/EffAnim.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

GGUnitManager* Units() {
    return GGUnitManager::sharedUnitManager();
}

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// The effects the battle layer shows, in the order they were added.
std::vector<EffAnim*> Effects(const PlayScene& battle) {
    std::vector<EffAnim*> found;
    for (eng::Node* child : battle.getChildren()) {
        if (auto* eff = dynamic_cast<EffAnim*>(child)) {
            found.push_back(eff);
        }
    }
    return found;
}

} // namespace

// The fifty seconds count from start to start, not from the end of a flight: the first train comes
// at 50, is gone by 72.6, and the second is there at 100. The 550 is the last carriage's starting
// distance, 100 + 50 x 9, so it passes x 1000 after 1550 / 70, about 22.1 seconds.
TEST_F(XmanBattleTest, ExtremeTrainsComeEveryFiftySecondsWhileNoneFlies) {
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    RunCupid(49.9);
    EXPECT_FALSE(Units()->IsCupidActive());
    RunCupid(0.2);
    EXPECT_TRUE(Units()->IsCupidActive());
    // The last carriage is past x 1000 once 70 t - 550 >= 1000.
    RunCupid(22.5);
    EXPECT_FALSE(Units()->IsCupidActive());
    RunCupid(100 - 72.6);
    EXPECT_TRUE(Units()->IsCupidActive());
    EXPECT_EQ(Units()->GetCupidCount(), 2);
}

TEST_F(XmanBattleTest, CampaignShowsTwoTrainsWhileEnemiesAreStillToCome) {
    ASSERT_NE(StartBattle(kStageKind_FirstArea, 1), nullptr);
    // Castle 1 holds eight enemies: four still to come keeps trains coming, three stops them.
    Data()->m_PlayInfo.GenEnemyCount = 5;
    RunCupid(60);
    EXPECT_FALSE(Units()->IsCupidActive());
    // The timer runs on past 50 while the condition fails, which is why a single frame is enough
    // to bring the train once the fourth enemy is still to come.
    EXPECT_GE(Units()->GetCupidTimer(), 50) << "the schedule waits for the condition";
    Data()->m_PlayInfo.GenEnemyCount = 4;
    RunCupid(kDt);
    EXPECT_TRUE(Units()->IsCupidActive());
    // Time enough for the first train to leave and the second to start; the 200 seconds after that
    // would fit further trains if the campaign did not stop at two.
    RunCupid(100);
    EXPECT_EQ(Units()->GetCupidCount(), 2);
    RunCupid(200);
    EXPECT_EQ(Units()->GetCupidCount(), 2) << "never a third";
    EXPECT_FALSE(Units()->IsCupidActive());
}

TEST_F(XmanBattleTest, TheScheduleStartsOverWithEachBattle) {
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    RunCupid(40);
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    EXPECT_EQ(Units()->GetCupidTimer(), 0);
    // 40 + 40 is past the 50 of the schedule, so a timer carried over from the first battle would
    // show a train here.
    RunCupid(40);
    EXPECT_FALSE(Units()->IsCupidActive());
}

TEST_F(XmanBattleTest, TheTrainCarriesPotionsOrGoldByMode) {
    for (const auto& [mode, key] : {std::pair{kStageKind_Extreme, 10001}, std::pair{kStageKind_Event, 20001},
                                    std::pair{kStageKind_Training, 1}, std::pair{kStageKind_Combo, 1},
                                    std::pair{kStageKind_FirstArea, 1}}) {
        SCOPED_TRACE(mode);
        ASSERT_NE(StartBattle(mode, key), nullptr);
        Units()->AppearCupid();
        ASSERT_TRUE(Units()->IsCupidActive());
        EXPECT_EQ(Units()->GetCupidUnit(0)->getTag(), 209);
        int gold = 0, heal = 0, mana = 0;
        // Unit 0 is the cupid in front with its own tag 209, so the cargo is counted from 1. Each
        // kind of cargo has two tags, and either one counts.
        for (int i = 1; i < GGUnitManager::kCupidUnits; ++i) {
            const int tag = Units()->GetCupidUnit(i)->getTag();
            gold += tag == 210 || tag == 211;
            heal += tag == 212 || tag == 213;
            mana += tag == 214 || tag == 215;
        }
        if (mode != kStageKind_FirstArea) {
            EXPECT_EQ(heal, 4);
            EXPECT_EQ(mana, 4);
        } else {
            EXPECT_EQ(gold, 8);
        }
        Units()->DisappearCupid();
        EXPECT_FALSE(Units()->IsCupidActive());
        EXPECT_EQ(Units()->GetCupidUnit(0), nullptr);
    }
}

TEST_F(XmanBattleTest, TheTrainFliesOnTheOtherSideOfTheCannonNearTheEdges) {
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    // The distance varies between trains, so each side is tried twenty times. A cannon at 560 gets
    // a train 120 to 149 below it, at 411 to 440; a cannon at 250 gets one as far above, at 370 to
    // 399.
    for (int round = 0; round < 20; ++round) {
        for (const float cannonY : {560.0f, 250.0f}) {
            Data()->m_CannonPos = eng::Vec2(860, cannonY);
            Units()->AppearCupid();
            const float offset = Units()->GetCupidHeight() - cannonY;
            if (cannonY > 400) {
                EXPECT_TRUE(offset <= -120 && offset >= -149) << offset;
            } else {
                EXPECT_TRUE(offset >= 120 && offset <= 149) << offset;
            }
            Units()->DisappearCupid();
        }
    }
}

TEST_F(XmanBattleTest, CarriagesFlyInLineOnASineWave) {
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    // Far to the right of the train, so that no carriage is picked up during the flight.
    Data()->m_CannonPos = eng::Vec2(2000, 300);
    Units()->AppearCupid();
    const float axis = Units()->GetCupidHeight();
    RunCupid(4);
    for (int i = 0; i < GGUnitManager::kCupidUnits; ++i) {
        const eng::Vec2 at = Units()->GetCupidUnit(i)->getPosition();
        // After 4 seconds the front unit is at 280 - 100 - 50 = 130, and each one behind it is 50
        // further left.
        EXPECT_NEAR(at.x, 4 * 70 - 100 - 50 * (i + 1), 1e-3) << i;
        // Each unit trails the one ahead by half a radian. The wave moves y by up to 50 x 5 = 250
        // a second against 70 for x, so a small error in time shows more in y, hence the wider
        // tolerance.
        EXPECT_NEAR(at.y, axis + std::sin(-0.5f * (i + 1) + 5 * 4.0f) * 50, 1e-2) << i;
    }
}

TEST_F(XmanBattleTest, EachPickUpPaysByItsTagOnceDuringPlay) {
    const struct {
        int tag;
        int gold;
        float hpGain;
        float manaGain;
    } cases[] = {
        {209, 0, 0, 0},  {210, 75, 0, 0}, {211, 75, 0, 0}, {212, 0, 30, 0},
        {213, 0, 15, 0}, {214, 0, 0, 30}, {215, 0, 0, 10},
    };
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        Data()->m_PlayInfo.DiceNum = 3;
        Data()->SetGold(0);
        Data()->SetManaValue(100);
        Data()->SetCurManaValue(50);
        // 40 short of the maximum, and mana 50 short, leaves room for the largest gain of 30, so
        // the limit does not hide a wrong amount.
        Data()->SetCannonHP(Data()->GetCannonHPMax() - 40);
        const float hp = Data()->GetCannonHP();
        Data()->m_CannonPos = eng::Vec2(2000, 300);
        // Outside play and with the cannon away nothing can be collected while the train gets
        // under way.
        Data()->PlayState = kPlayState_Ready;
        Units()->AppearCupid();
        RunCupid(1);
        GGUnit* carriage = Units()->GetCupidUnit(4);
        // Overwrites the cargo the train drew, so that the case decides what is paid.
        carriage->setTag(c.tag);
        Data()->m_CannonPos = carriage->getPosition() - eng::Vec2(20, 20);
        Data()->PlayState = kPlayState_Play;
        // Two frames in contact, yet the sums below allow one payment only: a carriage is hidden
        // when taken and pays nothing after that. Tag 209 is hidden too, but pays nothing at all.
        RunCupid(2 * kDt);
        EXPECT_FALSE(carriage->isVisible());
        EXPECT_EQ(Data()->m_PlayInfo.Gold, c.gold);
        EXPECT_FLOAT_EQ(Data()->GetCannonHP(), hp + c.hpGain);
        EXPECT_FLOAT_EQ(Data()->GetCurManaValue(), 50 + c.manaGain);
        Units()->DisappearCupid();
    }
}

TEST_F(XmanBattleTest, PotionsStopAtTheMaximum) {
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    for (const int tag : {212, 214}) {
        SCOPED_TRACE(tag);
        Data()->SetManaValue(100);
        Data()->SetCannonHP(Data()->GetCannonHPMax());
        Data()->m_CannonPos = eng::Vec2(2000, 300);
        Data()->PlayState = kPlayState_Ready;
        Units()->AppearCupid();
        RunCupid(1);
        GGUnit* carriage = Units()->GetCupidUnit(2);
        carriage->setTag(tag);
        Data()->m_CannonPos = carriage->getPosition() - eng::Vec2(20, 20);
        Data()->PlayState = kPlayState_Play;
        RunCupid(kDt);
        // A potion is used up even when there is nothing left to fill.
        EXPECT_FALSE(carriage->isVisible());
        EXPECT_FLOAT_EQ(Data()->GetCurManaValue(), 100);
        EXPECT_FLOAT_EQ(Data()->GetCannonHP(), Data()->GetCannonHPMax());
        Units()->DisappearCupid();
    }
}

TEST_F(XmanBattleTest, NothingIsPaidOutsidePlay) {
    ASSERT_NE(StartBattle(kStageKind_FirstArea, 1), nullptr);
    Data()->SetGold(0);
    Data()->m_CannonPos = eng::Vec2(2000, 300);
    Units()->AppearCupid();
    RunCupid(1);
    // In the campaign all eight carriages hold gold, so this contact would pay if play were still
    // on.
    GGUnit* carriage = Units()->GetCupidUnit(3);
    Data()->m_CannonPos = carriage->getPosition() - eng::Vec2(20, 20);
    Data()->PlayState = kPlayState_End;
    RunCupid(kDt);
    EXPECT_TRUE(carriage->isVisible());
    EXPECT_EQ(Data()->m_PlayInfo.Gold, 0);
}

// Calls GetItem directly, without a train, so only the tag decides which effect appears.
TEST_F(XmanBattleTest, APickUpShowsItsEffectAtTheCannonAndTheCupidShowsNone) {
    const struct {
        int tag;
        int effect; // 0: none
    } cases[] = {
        {209, 0},
        {210, kAnimEff_Fx_get_01},
        {211, kAnimEff_Fx_get_01},
        {212, kAnimEff_Fx_get_02},
        {213, kAnimEff_Fx_get_02},
        {214, kAnimEff_Fx_get_03},
        {215, kAnimEff_Fx_get_03},
        {216, 0},
    };
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    ASSERT_NE(battle->cannon, nullptr);
    Data()->m_CannonPos = eng::Vec2(840, 310);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Effects of earlier cases may still be on the layer, so the count is compared with the
        // one just before the call.
        const size_t before = Effects(*battle).size();
        battle->GetItem(c.tag);
        const std::vector<EffAnim*> after = Effects(*battle);
        if (c.effect == 0) {
            EXPECT_EQ(after.size(), before);
            continue;
        }
        ASSERT_EQ(after.size(), before + 1);
        const EffAnim* eff = after.back();
        ASSERT_NE(eff->GetEffAnimData(), nullptr);
        EXPECT_EQ(eff->GetEffAnimData()->Effect, c.effect);
        // 50 above the cannon position set at the start, and one step in front of the cannon in
        // drawing order.
        EXPECT_EQ(eff->getPosition(), eng::Vec2(840, 360));
        EXPECT_FLOAT_EQ(eff->getScale(), 2);
        EXPECT_EQ(eff->getZOrder(), battle->cannon->getZOrder() + 1);
    }
}
