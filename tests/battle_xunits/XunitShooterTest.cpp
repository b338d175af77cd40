#include "XunitField.h"

#include "base/Log.h"
#include "battle/EffAnim.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXAgrius.h"
#include "battle/GGUnitXBolt.h"
#include "battle/GGUnitXFirebug.h"
#include "battle/GGUnitXNina.h"
#include "battle/GGUnitXPumpkinHead.h"
#include "battle/GGUnitXRavensark.h"
#include "battle/GGUnitXSlagter.h"
#include "battle/GGUnitXVictor.h"
#include "battle/GGUnitXVizen.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"

#include <string>

namespace {

struct Shooter {
    const char* name;
    XunitField::Factory make;
    _kAnimChar kind;
    int tag;
    // Weapons that leave together in one shot.
    std::size_t perShot;
    // False for the pendulum, which swings in place instead of flying.
    bool flies;
};

template <class T> XunitField::Factory Make() {
    return [] { return static_cast<GGUnitXBase*>(T::create()); };
}

const Shooter kShooters[] = {
    {"PumpkinHead", Make<GGUnitXPumpkinHead>(), kAnimChar_Xman_PumpkinHead, 225, 1, true},
    {"Slagter", Make<GGUnitXSlagter>(), kAnimChar_Xman_Slagter, 230, 1, true},
    {"Firebug", Make<GGUnitXFirebug>(), kAnimChar_Xman_Firebug, 226, 1, true},
    {"Nina", Make<GGUnitXNina>(), kAnimChar_Xman_Nina, 227, 1, true},
    {"Bolt", Make<GGUnitXBolt>(), kAnimChar_Xman_Bolt, 237, 3, true},
    {"Ravensark", Make<GGUnitXRavensark>(), kAnimChar_Xman_Ravensark, 240, 3, true},
    {"Victor", Make<GGUnitXVictor>(), kAnimChar_Xman_Victor, 241, 1, true},
    {"Vizen", Make<GGUnitXVizen>(), kAnimChar_Xman_Vizen, 242, 1, false},
    {"Agrius", Make<GGUnitXAgrius>(), kAnimChar_Xman_Agrius, 243, 2, true},
};

} // namespace

class XunitShooterTest : public XunitField {
protected:
    // Appear, the end of "_appear" and of "_attack_a", then frames until the first shot leaves (two
    // seconds at most); the weapons of that shot.
    std::vector<EffAnim*> FirstShot(GGUnitXBase* unit, int tag) {
        EndAnim(unit);
        EndAnim(unit);
        for (int frame = 0; frame < 128 && Weapons(tag).empty(); ++frame) {
            Step(unit);
        }
        return Weapons(tag);
    }
};

// A fresh X-Man attacks at once, with its weapon of the right tag, value and damage, handed to the side
// it plays: the alliance one flies left into the field and faces left, the enemy one towards the castle.
TEST_F(XunitShooterTest, FirstAttackLeavesOnItsSideWithTheKindsWeapon) {
    for (const Shooter& shooter : kShooters) {
        for (bool alliance : {true, false}) {
            SCOPED_TRACE(std::string(shooter.name) + (alliance ? " alliance" : " enemy"));
            TearDown();
            SetUp();
            // Ids to draw from, none of them on the field: the aimed shooters throw at their default points.
            GGUnitManager::sharedUnitManager()->GenerateID();
            GGUnitManager::sharedUnitManager()->GenerateID();
            GGUnitXBase* unit = Spawn(shooter.make, shooter.kind, alliance);
            ASSERT_NE(nullptr, unit);
            EXPECT_EQ(alliance, unit->isFlippedX());
            const std::vector<EffAnim*> shot = FirstShot(unit, shooter.tag);
            ASSERT_EQ(shooter.perShot, shot.size());
            EffAnim* weapon = shot.front();
            EXPECT_EQ(6000 + shooter.tag, weapon->GetID());
            EXPECT_FLOAT_EQ(skillRow.Damage, weapon->GetDamage());
            EXPECT_EQ(alliance, weapon->IsAllienceWeapon());
            const float x = weapon->getPositionX();
            const float turn = weapon->getRotation();
            Step(unit, 8);
            if (shooter.flies) {
                EXPECT_EQ(alliance, weapon->getPositionX() < x);
            } else {
                EXPECT_EQ(alliance, weapon->getRotation() > turn);
            }
        }
    }
}

// No weapon leaves before or after play; the cycle itself goes on.
TEST_F(XunitShooterTest, NothingLeavesOutsidePlay) {
    for (const Shooter& shooter : kShooters) {
        SCOPED_TRACE(shooter.name);
        TearDown();
        SetUp();
        GGGameData::sharedGameData()->PlayState = kPlayState_Ready;
        GGUnitXBase* unit = Spawn(shooter.make, shooter.kind, false);
        ASSERT_NE(nullptr, unit);
        EXPECT_TRUE(FirstShot(unit, shooter.tag).empty());
        EXPECT_NE(kAnimState_XmanAppear, unit->GetAnimState());
    }
}

// The aimed shooters of the alliance side throw at the unit they drew, where it stood when the shot
// left; Slagter always throws at its fixed point.
TEST_F(XunitShooterTest, AllianceShotsEndWhereTheirTargetStood) {
    struct Case {
        const char* name;
        Factory make;
        _kAnimChar kind;
        int tag;
        bool aimed;
        eng::Vec2 fixedPoint;
    } cases[] = {
        {"PumpkinHead", Make<GGUnitXPumpkinHead>(), kAnimChar_Xman_PumpkinHead, 225, true, {}},
        {"Firebug", Make<GGUnitXFirebug>(), kAnimChar_Xman_Firebug, 226, true, {}},
        {"Nina", Make<GGUnitXNina>(), kAnimChar_Xman_Nina, 227, true, {}},
        {"Slagter", Make<GGUnitXSlagter>(), kAnimChar_Xman_Slagter, 230, false, {-50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GGUnitManager* units = GGUnitManager::sharedUnitManager();
        eng::RefPtr<GGUnit> enemy(GGUnit::create());
        enemy->SetInfo(kAnimChar_Enemy_A, units->GenerateID(), 100, 1, 0);
        units->GenerateID();
        enemy->ChangeAnim(kAnimState_Idle, false);
        enemy->setPosition(eng::Vec2(300, 200));
        enemy->retain();
        units->AddUnitList(enemy.get());
        units->update(kDt);

        GGUnitXBase* unit = Spawn(c.make, c.kind, true);
        std::vector<EffAnim*> shot;
        EndAnim(unit);
        EndAnim(unit);
        for (int frame = 0; frame < 128 && shot.empty(); ++frame) {
            Step(unit);
            shot = Weapons(c.tag);
        }
        ASSERT_FALSE(shot.empty());
        // The target moves off; the shot keeps its aim.
        enemy->setPosition(eng::Vec2(600, 500));
        Step(nullptr, 80);
        const eng::Vec2 end = shot.front()->getPosition();
        const eng::Vec2 expected = c.aimed ? eng::Vec2(300, 200) : c.fixedPoint;
        EXPECT_NEAR(expected.x, end.x, 0.5f);
        EXPECT_NEAR(expected.y, end.y, 0.5f);
    }
}

// With no unit ids to draw from, PumpkinHead and Firebug throw at their default points and Nina throws
// nothing; each says so in the log.
TEST_F(XunitShooterTest, EmptyFieldFallsBackToTheDefaultPointOrNothing) {
    struct Case {
        const char* name;
        Factory make;
        _kAnimChar kind;
        int tag;
        const char* logLine;
        bool throws;
        eng::Vec2 point;
    } cases[] = {
        {"PumpkinHead",
         Make<GGUnitXPumpkinHead>(),
         kAnimChar_Xman_PumpkinHead,
         225,
         "GGUnitXPumpkinHead::Attack() 0, 0",
         true,
         {240, 90}},
        {"Firebug",
         Make<GGUnitXFirebug>(),
         kAnimChar_Xman_Firebug,
         226,
         "GGUnitXNina::Attack() 0, 0",
         true,
         {-50, 100}},
        {"Nina", Make<GGUnitXNina>(), kAnimChar_Xman_Nina, 227, "GGUnitXNina::Attack() 0, 0", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        eng::Log::clear();
        GGUnitXBase* unit = Spawn(c.make, c.kind, true);
        EndAnim(unit);
        EndAnim(unit);
        Step(unit, 20);
        EXPECT_TRUE(eng::Log::contains(c.logLine));
        const std::vector<EffAnim*> shot = Weapons(c.tag);
        ASSERT_EQ(c.throws, !shot.empty());
        if (c.throws) {
            Step(nullptr, 70);
            EXPECT_NEAR(c.point.x, shot.front()->getPositionX(), 0.5f);
            EXPECT_NEAR(c.point.y, shot.front()->getPositionY(), 0.5f);
        }
    }
}
