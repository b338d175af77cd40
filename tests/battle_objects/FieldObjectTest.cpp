#include "EngineTest.h"
#include "TempDir.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "battle/GGObject.h"
#include "battle/GGObjectBarrier.h"
#include "battle/GGObjectBombTrap.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"
#include "data/PlayInfo.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"

#include <vector>

namespace {

constexpr float kDt = 1.0f / 64;

} // namespace

// A field of units on a plain layer tagged 1006, with the objects' list kept by the test and walked by the
// battle loop's object step.
class FieldObjectTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::FileUtils::getInstance().setWritablePath(writable.path());
        eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
        GGGameData* data = GGGameData::sharedGameData();
        ASSERT_GT(data->LoadEnemyData(), 0);
        data->PlayInfoClear();
        data->StageKind = kStageKind_FirstArea;
        data->PlayState = kPlayState_Play;
        eng::Scene* scene = eng::Scene::create();
        layer = eng::Layer::create();
        layer->setTag(1006);
        scene->addChild(layer);
        director().runWithScene(scene);
        eng::Random::seed(1234);
        GGUnitManager::sharedUnitManager()->Clear();
        skill.Damage = 30;
        skill.DamageDuration = 1;
        skill.KnockBackDuration = 0.3f;
    }
    void TearDown() override {
        objects.clear();
        GGUnitManager::sharedUnitManager()->Clear();
        GGGameData* data = GGGameData::sharedGameData();
        data->StageKind = kStageKind_None;
        data->PlayState = kPlayState_Idle;
        eng::FileUtils::getInstance().setSearchRoots({});
        EngineTest::TearDown();
    }
    GGUnit* Place(eng::Vec2 at, float hp) {
        GGUnit* unit = GGUnitManager::sharedUnitManager()->AddEnemy(kAnimChar_Enemy_A, kAnimState_Run, true,
                                                                    0, 0, false);
        EXPECT_NE(nullptr, unit);
        if (unit) {
            unit->SetLifeWithHPBar(hp, hp);
            unit->setContentSize(eng::Size(40, 40));
            unit->setPosition(at);
        }
        return unit;
    }
    template <class T> T* Add(T* object, _kAnimObj kind, int tag, eng::Vec2 at, float damage) {
        object->SetInfo(kind, 0, nullptr, 0, damage, 0);
        object->setTag(tag);
        object->SetSkillData(&skill);
        object->setContentSize(eng::Size(60, 60));
        object->setPosition(at);
        layer->addChild(object, 20);
        objects.emplace_back(object);
        return object;
    }
    // One battle frame: the units, the objects' step, the engine's actions.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            GGUnitManager::sharedUnitManager()->update(kDt);
            GGObject::UpdateFieldObjects(objects, kDt);
            frames(1);
        }
    }

    eng::Layer* layer = nullptr;
    std::vector<eng::RefPtr<eng::Node>> objects;
    ListSkillData skill;
    testing_support::TempDir writable;
};

// An arrived barrier holds every walker it touches, for exactly "DamageDuration" seconds.
TEST_F(FieldObjectTest, StandingBarrierStopsWalkersForItsDuration) {
    GGObjectBarrier* barrier =
        Add(GGObjectBarrier::create(), kAnimObj_Barrier, GGObject::kTagBarrier, eng::Vec2(300, 101), 0);
    const eng::RefPtr<GGObjectBarrier> keep(barrier);
    // Without art its arrival ends on the next frame.
    barrier->ChangeAnim(kAnimState_ObjMove, false);
    Step(1);
    ASSERT_EQ(kAnimState_ObjIdle, barrier->GetAnimState());
    EXPECT_FLOAT_EQ(1, barrier->GetLifeTime());
    EXPECT_FLOAT_EQ(1, barrier->getScale());
    GGUnit* held = Place(eng::Vec2(300, 101), 1000);
    GGUnit* free = Place(eng::Vec2(100, 101), 1000);
    held->SetSpeed(64);
    free->SetSpeed(64);
    Step(2);
    const float heldX = held->getPositionX();
    const float freeX = free->getPositionX();
    Step(32);
    EXPECT_FLOAT_EQ(heldX, held->getPositionX());
    EXPECT_FLOAT_EQ(freeX + 32, free->getPositionX());
    EXPECT_FLOAT_EQ(1000, held->GetLife());
    // 1 s from its arrival: still there after 63 frames of standing, gone after 66.
    Step(29);
    EXPECT_FALSE(barrier->IsRemove());
    Step(3);
    EXPECT_TRUE(objects.empty());
    Step(2);
    EXPECT_GT(held->getPositionX(), heldX);
}

// An armed trap waits a second; then the first unit touching it takes the trap's damage and the trap is gone.
TEST_F(FieldObjectTest, BombTrapExplodesOnTheFirstTouchAfterOneSecond) {
    GGObjectBombTrap* trap =
        Add(GGObjectBombTrap::create(), kAnimObj_Trap, GGObject::kTagBombTrap, eng::Vec2(840, 240), 40);
    trap->ChangeAnim(kAnimState_ObjMove, true);
    Step(24);
    EXPECT_FLOAT_EQ(GGObjectBombTrap::TRAP_POSX[0], trap->getPositionX());
    ASSERT_EQ(kAnimState_ObjIdle, trap->GetAnimState());
    GGUnit* enemy = Place(trap->getPosition(), 1000);
    enemy->SetSpeed(0);
    Step(60);
    EXPECT_EQ(kAnimState_ObjIdle, trap->GetAnimState());
    EXPECT_FLOAT_EQ(1000, enemy->GetLife());
    Step(6);
    EXPECT_FLOAT_EQ(1000 - 40 - 30, enemy->GetLife());
    EXPECT_TRUE(objects.empty());
}

TEST_F(FieldObjectTest, AnArmedTrapNoUnitTouchesStaysArmed) {
    GGObjectBombTrap* trap =
        Add(GGObjectBombTrap::create(), kAnimObj_Trap, GGObject::kTagBombTrap, eng::Vec2(840, 240), 40);
    trap->ChangeAnim(kAnimState_ObjMove, true);
    Place(eng::Vec2(700, 101), 1000)->SetSpeed(0);
    Step(64 * 10);
    EXPECT_EQ(kAnimState_ObjIdle, trap->GetAnimState());
    EXPECT_EQ(1u, objects.size());
    EXPECT_GT(trap->GetTrapTime(), 9);
}

// An object with a life time and no owner leaves the layer and the list once it runs out; an object that
// hits enemies explodes on the first one in its idle state.
TEST_F(FieldObjectTest, LifeTimeAndEnemyHits) {
    GGObject* timed = GGObject::create();
    Add(timed, kAnimObj_Balloon, GGObject::kTagBalloon, eng::Vec2(100, 400), 0);
    timed->SetLifeTime(0.5f);
    timed->SetUseLifeTime(true);
    timed->ChangeAnim(kAnimState_ObjIdle, true);
    GGObject* note = GGObject::create();
    const eng::RefPtr<GGObject> keepNote(note);
    const eng::RefPtr<GGObject> keepTimed(timed);
    Add(note, kAnimObj_Note_a, GGObject::kTagNoteFirst, eng::Vec2(500, 101), 25);
    note->SetHitEnemies(true);
    note->ChangeAnim(kAnimState_ObjIdle, true);
    GGUnit* enemy = Place(eng::Vec2(500, 101), 1000);
    enemy->SetSpeed(0);
    Step(2);
    EXPECT_FLOAT_EQ(975, enemy->GetLife());
    EXPECT_EQ(kAnimState_ObjAttack, note->GetAnimState());
    Step(40);
    EXPECT_TRUE(objects.empty());
    EXPECT_EQ(nullptr, timed->getParent());
}

struct TouchCase {
    const char* name;
    bool hitsEnemies;
    bool hitsBirds;
    _kAnimChar touching;
    bool pops;
    float damage;
};

// What an idle object does to the first unit touching it, by its flags: a note hurts any enemy by its
// damage, a balloon only a bird (by 1000), a plain object nobody.
TEST_F(FieldObjectTest, AnIdleObjectHitsTheUnitItsFlagsName) {
    const TouchCase cases[] = {
        {"note on a walker", true, false, kAnimChar_Enemy_A, true, 25},
        {"balloon on a bird", false, true, kAnimChar_Enemy_M, true, 1000},
        {"balloon on a walker", false, true, kAnimChar_Enemy_A, false, 0},
        {"plain object on a walker", false, false, kAnimChar_Enemy_A, false, 0},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        objects.clear();
        GGUnitManager::sharedUnitManager()->Clear();
        GGObject* object = GGObject::create();
        const eng::RefPtr<GGObject> keep(object);
        Add(object, kAnimObj_Balloon, GGObject::kTagBalloon, eng::Vec2(500, 300), 25);
        object->SetHitEnemies(c.hitsEnemies);
        object->SetHitBirds(c.hitsBirds);
        object->ChangeAnim(kAnimState_ObjIdle, true);
        GGUnit* unit =
            GGUnitManager::sharedUnitManager()->AddEnemy(c.touching, kAnimState_Idle, true, 0, 0, false);
        ASSERT_NE(nullptr, unit);
        unit->SetLifeWithHPBar(5000, 5000);
        unit->setContentSize(eng::Size(40, 40));
        unit->setPosition(eng::Vec2(500, 300));
        unit->SetSpeed(0);
        GGObject::UpdateFieldObjects(objects, kDt);
        EXPECT_EQ(c.pops ? kAnimState_ObjAttack : kAnimState_ObjIdle, object->GetAnimState());
        EXPECT_FLOAT_EQ(5000 - c.damage, unit->GetLife());
        // A popped object hits nothing more.
        GGObject::UpdateFieldObjects(objects, kDt);
        EXPECT_FLOAT_EQ(5000 - c.damage, unit->GetLife());
    }
}
