#include "EnemyFireTest.h"
#include "battle/EffAnim.h"
#include "battle/GGObject.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"

#include <algorithm>
#include <vector>

using testing_support::BattleReplay;
using testing_support::ReplayInput;

namespace {

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

void ExpectRect(const eng::Rect& expected, const eng::Rect& actual) {
    EXPECT_NEAR(expected.origin.x, actual.origin.x, 1e-3);
    EXPECT_NEAR(expected.origin.y, actual.origin.y, 1e-3);
    EXPECT_NEAR(expected.size.width, actual.size.width, 1e-3);
    EXPECT_NEAR(expected.size.height, actual.size.height, 1e-3);
}

} // namespace

// The hit boxes are the lower-left quarters of their boxes (0.6 of the scaled size), the cannon's of a
// 60 x 60 box on the cannon position; the beam uses bounding boxes, its own raised by 250.
TEST_F(EnemyFireTest, HitBoxesAreTheLowerLeftQuarters) {
    eng::RefPtr<EffAnim> fire(EffAnim::create());
    fire->setContentSize(eng::Size(100, 50));
    fire->setScale(2);
    fire->setPosition(eng::Vec2(400, 300));
    fire->setTag(156);
    ExpectRect(eng::Rect(340, 270, 60, 30), PlayScene::FireHitBox(fire.get()));
    Data()->m_CannonPos = eng::Vec2(797, 320);
    ExpectRect(eng::Rect(767, 290, 30, 30), layer->CannonHitBox(fire.get()));

    fire->setTag(242);
    eng::Rect raised = fire->getBoundingBox();
    raised.origin.y += 250;
    ExpectRect(raised, PlayScene::FireHitBox(fire.get()));
    ExpectRect(layer->cannon->getBoundingBox(), layer->CannonHitBox(fire.get()));

    // A fire of 120 x 120 (after the 0.6) meets the cannon from 30 to its left to 60 to its right: a
    // centred box of half the size would reach 45 both ways.
    fire->setTag(156);
    fire->setScale(1);
    fire->setContentSize(eng::Size(200, 200));
    const struct {
        float dx;
        bool hits;
    } offsets[] = {{-29, true}, {-40, false}, {55, true}, {61, false}};
    for (const auto& o : offsets) {
        fire->setPosition(AtCannon() + eng::Vec2(o.dx, 0));
        EXPECT_EQ(o.hits, PlayScene::FireHitBox(fire.get()).intersectsRect(layer->CannonHitBox(fire.get())))
            << o.dx;
    }
}

// Without a defender the thrown weapon hurts the cannon and ends; a defending object in its way is
// destroyed instead and the cannon keeps its HP; a defending unit takes the damage itself.
TEST_F(EnemyFireTest, ThrownWeaponHitsTheDefenderBeforeTheCastle) {
    const float full = Data()->GetCannonHP();
    EffAnim* open = Fire(10, false, AtCannon());
    layer->ResolveEnemyFires();
    EXPECT_FLOAT_EQ(full - 10, Data()->GetCannonHP());
    EXPECT_FALSE(Holds(layer->enemyFires, open));

    GGObject* wall = Defender(9001, CannonSquare());
    EffAnim* blocked = Fire(10, false, AtCannon());
    layer->ResolveEnemyFires();
    EXPECT_FLOAT_EQ(full - 10, Data()->GetCannonHP());
    EXPECT_EQ(kAnimState_ObjAttack, wall->GetAnimState());
    EXPECT_FALSE(Holds(layer->enemyFires, blocked));

    // The destroyed object gave up its rectangle and stops nothing more.
    EXPECT_TRUE(layer->GetDefenceRect(kDefenceKind_Object, 9001)->removed);
    GGUnit* guard = UnitDefender(CannonSquare());
    const float guardLife = guard->GetLife();
    Fire(7, false, AtCannon());
    layer->ResolveEnemyFires();
    EXPECT_FLOAT_EQ(guardLife - 7, guard->GetLife());
    EXPECT_FLOAT_EQ(full - 10, Data()->GetCannonHP());
}

// A multi-hit fire passing three defenders hurts each once, however many frames it overlaps them, and
// still reaches the cannon once.
TEST_F(EnemyFireTest, MultiHitFireHitsEachDefenderOnceAndStillTheCannon) {
    std::vector<GGUnit*> guards;
    std::vector<float> lives;
    for (int i = 0; i < 3; ++i) {
        guards.push_back(UnitDefender(CannonSquare()));
        lives.push_back(guards.back()->GetLife());
    }
    const float full = Data()->GetCannonHP();
    EffAnim* fireball = Fire(5, true, AtCannon());
    for (int frame = 0; frame < 3; ++frame) {
        layer->ResolveEnemyFires();
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(lives[i] - 5, guards[i]->GetLife()) << i;
    }
    EXPECT_FLOAT_EQ(full - 5, Data()->GetCannonHP());
    EXPECT_TRUE(Holds(layer->enemyFires, fireball)) << "a multi-hit fire flies on";
}

// A fire without damage never hurts the cannon, and flies on, but still destroys a defending object.
TEST_F(EnemyFireTest, HarmlessFireStillDestroysADefendingObject) {
    const float full = Data()->GetCannonHP();
    EffAnim* harmless = Fire(0, false, AtCannon());
    layer->ResolveEnemyFires();
    EXPECT_FLOAT_EQ(full, Data()->GetCannonHP());
    EXPECT_TRUE(Holds(layer->enemyFires, harmless));

    GGObject* wall = Defender(9002, CannonSquare());
    layer->ResolveEnemyFires();
    EXPECT_EQ(kAnimState_ObjAttack, wall->GetAnimState());
    EXPECT_FALSE(Holds(layer->enemyFires, harmless));
    EXPECT_FLOAT_EQ(full, Data()->GetCannonHP());
}

// The first entry under an id stays; a unit and an object of the same id are two entries, since their
// ids are counted apart.
TEST_F(EnemyFireTest, DefenceEntriesKeyedByKindAndId) {
    DefenceData first;
    first.kind = kDefenceKind_Object;
    first.rect = eng::Rect(1, 2, 3, 4);
    layer->AddDefenceRect(5001, first);
    DefenceData second = first;
    second.rect = eng::Rect(9, 9, 9, 9);
    layer->AddDefenceRect(5001, second);
    ASSERT_NE(nullptr, layer->GetDefenceRect(kDefenceKind_Object, 5001));
    EXPECT_EQ(eng::Rect(1, 2, 3, 4), layer->GetDefenceRect(kDefenceKind_Object, 5001)->rect);

    DefenceData unit;
    unit.kind = kDefenceKind_Unit;
    unit.rect = eng::Rect(5, 5, 5, 5);
    layer->AddDefenceRect(5001, unit);
    ASSERT_NE(nullptr, layer->GetDefenceRect(kDefenceKind_Unit, 5001));
    EXPECT_EQ(eng::Rect(5, 5, 5, 5), layer->GetDefenceRect(kDefenceKind_Unit, 5001)->rect);

    layer->UpdateDefenceRect(kDefenceKind_Unit, 5001, eng::Rect(6, 6, 6, 6));
    layer->UpdateDefenceRect(kDefenceKind_Unit, 777, eng::Rect(6, 6, 6, 6));
    EXPECT_EQ(eng::Rect(6, 6, 6, 6), layer->GetDefenceRect(kDefenceKind_Unit, 5001)->rect);
    EXPECT_EQ(eng::Rect(1, 2, 3, 4), layer->GetDefenceRect(kDefenceKind_Object, 5001)->rect);
    EXPECT_EQ(nullptr, layer->GetDefenceRect(kDefenceKind_Unit, 777));

    // Marked, then erased by the next resolution.
    layer->RemoveDefenceRect(kDefenceKind_Unit, 5001);
    EXPECT_TRUE(layer->GetDefenceRect(kDefenceKind_Unit, 5001)->removed);
    Fire(1, false, eng::Vec2(-500, -500));
    layer->ResolveEnemyFires();
    EXPECT_EQ(nullptr, layer->GetDefenceRect(kDefenceKind_Unit, 5001));
    EXPECT_NE(nullptr, layer->GetDefenceRect(kDefenceKind_Object, 5001));
}

// An immortal cannon (Lee's shield) takes nothing from fire or direct damage.
TEST_F(EnemyFireTest, ImmortalCannonIsLeftUnharmed) {
    const float full = Data()->GetCannonHP();
    layer->cannon->SetImmortal(true);
    EffAnim* fire = Fire(10, false, AtCannon());
    layer->ResolveEnemyFires();
    layer->SetDamageToCannon(50);
    EXPECT_FLOAT_EQ(full, Data()->GetCannonHP());
    EXPECT_TRUE(Holds(layer->enemyFires, fire));
    layer->cannon->SetImmortal(false);
    layer->SetDamageToCannon(50);
    EXPECT_FLOAT_EQ(full - 50, Data()->GetCannonHP());
}

// An enemy balloon drifting onto the cannon hurts it and bursts; one with a defence rectangle is no
// obstacle.
TEST_F(EnemyFireTest, ObstacleOnTheCannonHurtsItAndBursts) {
    const float full = Data()->GetCannonHP();
    GGObject* balloon = GGObject::create();
    balloon->SetInfo(kAnimObj_Balloon, 9100, nullptr, 0, 12, 0);
    balloon->setTag(GGObject::kTagBalloon);
    balloon->setContentSize(eng::Size(40, 40));
    balloon->ChangeAnim(kAnimState_ObjIdle, true);
    balloon->setPosition(AtCannon());
    layer->addChild(balloon, 42);
    EXPECT_EQ(balloon, layer->CollisionObstacleObject(layer->cannon));

    DefenceData own;
    own.kind = kDefenceKind_Object;
    own.owner = balloon;
    layer->AddDefenceRect(9100, own);
    EXPECT_EQ(nullptr, layer->CollisionObstacleObject(layer->cannon));
    layer->RemoveDefenceRect(kDefenceKind_Object, 9100);

    layer->ResolveObstaclesOnCannon();
    EXPECT_FLOAT_EQ(full - 12, Data()->GetCannonHP());
    EXPECT_EQ(kAnimState_ObjAttack, balloon->GetAnimState());
    EXPECT_EQ(nullptr, layer->CollisionObstacleObject(layer->cannon)) << "a burst balloon is no obstacle";
}

struct ThrowCase {
    _kAnimChar kind;
    int tag;
    bool multi;
};

// Each thrower's weapon joins the enemy fire with its tag, its id 6000 + tag and the thrower's attack
// power as damage.
TEST_F(EnemyFireTest, EnemiesThrowTheirWeaponAtTheCannon) {
    const ThrowCase cases[] = {{kAnimChar_Enemy_A, 156, false},
                               {kAnimChar_Enemy_F, 161, false},
                               {kAnimChar_Enemy_M, 163, true},
                               {kAnimChar_Enemy_N, 162, false}};
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.tag);
        GGUnit* thrower = units->AddEnemy(c.kind, kAnimState_Idle, true, 0, 0, false);
        ASSERT_NE(nullptr, thrower);
        const std::size_t before = layer->enemyFires.size();
        layer->EnemyFire(thrower);
        ASSERT_EQ(before + 1, layer->enemyFires.size());
        auto* fire = dynamic_cast<EffAnim*>(layer->enemyFires.back().get());
        ASSERT_NE(nullptr, fire);
        EXPECT_EQ(c.tag, fire->getTag());
        EXPECT_EQ(6000 + c.tag, fire->GetID());
        EXPECT_FLOAT_EQ(thrower->GetAttackPower(), fire->GetDamage());
        EXPECT_EQ(c.multi, fire->IsMultiHit());
    }
    const std::size_t before = layer->enemyFires.size();
    Data()->PlayState = kPlayState_End;
    layer->EnemyFire(units->GetUnitList().front());
    EXPECT_EQ(before, layer->enemyFires.size()) << "no fire once the battle has ended";
    Data()->PlayState = kPlayState_Play;
}

// A fire whose one-shot play took it off the layer before its flight ended leaves the list.
TEST_F(EnemyFireTest, FireTakenOffTheLayerLeavesTheList) {
    EffAnim* fire = Fire(10, false, AtCannon());
    eng::RefPtr<EffAnim> keep(fire);
    fire->removeFromParent(true);
    const float full = Data()->GetCannonHP();
    layer->ResolveEnemyFires();
    EXPECT_FALSE(Holds(layer->enemyFires, fire));
    EXPECT_FLOAT_EQ(full, Data()->GetCannonHP());
}

// The cannon destroyed by enemy fire ends the battle in defeat: a hit leaving 0.5 HP is enough, and the
// battle goes on to the result scene unwon.
TEST_F(EnemyFireTest, CannonDestroyedEndsTheBattleInDefeat) {
    Data()->SetCannonHP(10.5f);
    ReplayInput shot;
    shot.frame = replay.Frame() + 1;
    shot.kind = ReplayInput::Kind::Call;
    shot.call = [this](PlayScene&) { Fire(10, false, AtCannon()); };
    replay.Run(replay.Frame() + 1, {shot});
    EXPECT_EQ(kPlayState_End, Data()->PlayState);
    EXPECT_EQ(0, Data()->m_BattleSuccess);
    EXPECT_FLOAT_EQ(0.5f, Data()->GetCannonHP());
    replay.Run(replay.Frame() + 64 * 20, {});
    replay.Run(replay.Frame() + 2, {}, false);
    EXPECT_EQ("ResultScene", BattleReplay::RunningSceneName());
    EXPECT_EQ(0, Data()->m_BattleSuccess);
}
