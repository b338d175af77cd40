#include "UnitFieldTest.h"

#include "base/RefPtr.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitXBase.h"
#include "battle/GGUnitXPina.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"

#include <set>

namespace {

constexpr unsigned kEnemyXmanIndex = 1000321;

struct RemovalCase {
    const char* name;
    int mode;
    bool xman;
    bool died;        // dragon: beaten, not flown off
    float stayTime;   // X-Man: time left when it went
    const char* call; // expected call, or null
};

} // namespace

class BattleLayerCallsTest : public UnitFieldTest {
protected:
    void TearDown() override {
        GGStageManager::sharedStageManager()->Clear();
        UnitFieldTest::TearDown();
    }
    ListEnemyData xmanRow;
};

// Only a dragon that died and an enemy X-Man beaten before its stay ran out are hunts, and only in
// campaign battles; they are reported as the unit leaves the list.
TEST_F(BattleLayerCallsTest, BeatenDragonsAndXmenOfCampaignBattlesAreReportedAsTheyLeave) {
    const RemovalCase cases[] = {
        {"campaign dragon beaten", kStageKind_FirstArea, false, true, 0, "hunt dragon"},
        {"campaign dragon flown off", kStageKind_FirstArea, false, false, 0, nullptr},
        {"extreme dragon beaten", kStageKind_Extreme, false, true, 0, nullptr},
        {"door castle X-Man beaten in time", kStageKind_Door, true, true, 5, "hunt xman 321 6"},
        {"campaign X-Man escaped", kStageKind_FirstArea, true, true, -0.1f, nullptr},
        {"event X-Man beaten in time", kStageKind_Event, true, true, 5, nullptr},
        {"training X-Man beaten in time", kStageKind_Training, true, true, 5, nullptr},
        {"combo X-Man beaten in time", kStageKind_Combo, true, true, 5, nullptr},
    };
    xmanRow.Index = kEnemyXmanIndex;
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        units().Clear();
        layer->calls.clear();
        GGGameData::sharedGameData()->StageKind = c.mode;
        GGUnit* unit = nullptr;
        std::string expected = c.call ? c.call : "";
        if (c.xman) {
            GGUnitXBase* xman = GGUnitXBase::create();
            xman->retain();
            xman->SetEnemyData(&xmanRow);
            xman->SetInfo(kAnimChar_Xman_Firstborn, units().GenerateID(), 100, 1, 1);
            EXPECT_FLOAT_EQ(xmanRow.DisappearTime, xman->GetStayTime());
            xman->SetStayTime(c.stayTime);
            xman->AddDamageEffect(2);
            xman->AddDamageEffect(4);
            layer->addChild(xman);
            units().AddUnitList(xman);
            unit = xman;
        } else {
            unit = Place(kAnimChar_Enemy_G, eng::Vec2(400, 400), 100, kAnimState_Fly);
            ASSERT_NE(nullptr, unit);
            if (c.died) {
                unit->SetDamage(1000, 0);
            }
            if (c.call) {
                expected += " " + std::to_string(unit->GetEnemyData()->Index);
            }
        }
        const int id = unit->GetID();
        Step();
        EXPECT_TRUE(layer->calls.empty()) << "reported before it left";
        unit->SetRemove(true);
        Step();
        EXPECT_EQ(nullptr, units().GetUnitByID(id));
        EXPECT_EQ(c.call ? std::vector<std::string>{expected} : std::vector<std::string>{}, layer->calls);
    }
}

// The allied X-Man is updated outside the list; once flagged removed the battle layer hears of its kind
// and another can be summoned. A node tagged like a Pina copy (an enemy Pina's) is not its to take.
TEST_F(BattleLayerCallsTest, TheAlliedXmanLeavesTellingTheBattleLayer) {
    GGUnitXBase* xman = GGUnitXBase::create();
    xman->retain();
    xman->SetInfo(kAnimChar_Xman_Vizen, units().GenerateID(), 100, 1, 1);
    xman->SetAlliance(true);
    layer->addChild(xman);
    layer->addChild(eng::Node::create(), 0, 229);
    ASSERT_TRUE(units().SetAllianceXmanUnit(xman));
    const eng::RefPtr<GGUnitXBase> other(GGUnitXBase::create());
    EXPECT_FALSE(units().SetAllianceXmanUnit(other.get())) << "one allied X-Man at a time";

    Step();
    EXPECT_GT(xman->GetRunningTime(), 0) << "updated by the manager";
    EXPECT_TRUE(units().GetUnitList().empty());
    xman->SetRemove(true);
    Step();
    EXPECT_EQ(std::vector<std::string>{"xman gone " + std::to_string(kAnimChar_Xman_Vizen)}, layer->calls);
    EXPECT_NE(nullptr, layer->getChildByTag(229));
    EXPECT_EQ(nullptr, units().GetAllianceXman());
    EXPECT_TRUE(units().SetAllianceXmanUnit(other.get()));
    other->retain(); // the manager's reference, dropped by Clear
    units().Clear();
    EXPECT_EQ(nullptr, units().GetAllianceXman());
}

// The allied Pina's copy follows the cannon outside every unit list and leaves with its Pina; an enemy
// Pina's copy (same node tag, and first on the layer here) stays to be beaten.
TEST_F(BattleLayerCallsTest, TheAlliedPinaTakesOnlyItsOwnCopyAlong) {
    const eng::RefPtr<GGUnitXPina> enemyCopy(GGUnitXPina::create());
    layer->addChild(enemyCopy.get(), 0, GGUnitXPina::kTagCopy);
    GGUnitXPina* pina = GGUnitXPina::create();
    pina->retain(); // the manager's reference
    pina->SetInfo(kAnimChar_Xman_Pina, units().GenerateID(), 100, 1, 1);
    pina->SetAlliance(true);
    layer->addChild(pina);
    ASSERT_TRUE(units().SetAllianceXmanUnit(pina));
    pina->AppearIllusion();
    const eng::RefPtr<GGUnitXPina> ownCopy(pina->GetCopy(0));
    ASSERT_TRUE(ownCopy);
    ASSERT_EQ(layer, ownCopy->getParent());

    pina->SetRemove(true);
    Step();
    EXPECT_EQ(nullptr, units().GetAllianceXman());
    EXPECT_EQ(nullptr, ownCopy->getParent());
    EXPECT_EQ(layer, enemyCopy->getParent());
}

// Each extreme wave handed over is announced, recorded as reached and takes its spawn interval; a used
// up block hands over nothing and announces nothing.
TEST_F(BattleLayerCallsTest, ExtremeWavesAreHandedOverAndAnnouncedUntilTheBlockIsUsedUp) {
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = kStageKind_Extreme;
    ASSERT_TRUE(GGStageManager::sharedStageManager()->LoadEnemyForNewExtream(95));
    std::vector<std::string> grades;
    size_t queued = 0;
    for (int wave = 95; wave <= 100; ++wave) {
        SCOPED_TRACE(wave);
        data->m_PlayInfo.WaveCount = 7;
        data->m_GenDelay = 0;
        ASSERT_TRUE(units().AddEnemyWaveForNewExtream());
        grades.push_back("grade " + std::to_string(wave));
        EXPECT_EQ(grades, layer->calls);
        EXPECT_GT(units().GetWaveQueue().size(), queued);
        queued = units().GetWaveQueue().size();
        EXPECT_EQ(wave, data->m_AccountInfo.LastExtreamWave);
        EXPECT_EQ(1.0f, data->m_GenDelay);
        EXPECT_EQ(1, data->m_PlayInfo.WaveCount);
    }
    data->m_PlayInfo.WaveCount = 7;
    EXPECT_FALSE(units().AddEnemyWaveForNewExtream());
    EXPECT_EQ(grades, layer->calls);
    EXPECT_EQ(queued, units().GetWaveQueue().size());
    EXPECT_EQ(7, data->m_PlayInfo.WaveCount);
}

// In the door castle each kind comes out of its own floors: enemy A from every floor's ground or open
// doors, B to D and K from floor 1's open ground, F and N from the grounds of floors 1 to 4.
TEST_F(BattleLayerCallsTest, DoorCastleSpawnSlotsByKind) {
    GGGameData::sharedGameData()->StageKind = kStageKind_Door;
    GGStageManager::sharedStageManager()->InitPetraDoor(3, 2, 3, 3); // every door open
    struct SlotCase {
        _kAnimChar kind;
        std::set<int> slots;
    };
    const std::set<int> everySlotA = {4, 5, 6, 7, 8, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    const SlotCase cases[] = {
        {kAnimChar_Enemy_A, everySlotA},
        {kAnimChar_Enemy_B, {4, 5}},
        {kAnimChar_Enemy_C, {4, 5}},
        {kAnimChar_Enemy_D, {4, 5}},
        {kAnimChar_Enemy_K, {4, 5}},
        {kAnimChar_Enemy_F, {4, 5, 15, 16, 19, 23}},
        {kAnimChar_Enemy_N, {4, 5, 15, 16, 19, 23}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.kind);
        std::set<int> seen;
        for (int i = 0; i < 600; ++i) {
            seen.insert(units().GetUnitInitPoint(c.kind));
        }
        EXPECT_EQ(c.slots, seen);
    }
}
