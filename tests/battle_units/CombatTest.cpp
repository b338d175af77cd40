#include "UnitFieldTest.h"

#include "base/RefPtr.h"
#include "battle/BuffType.h"
#include "battle/CombatSource.h"
#include "battle/EffAnim.h"
#include "battle/GGItem.h"
#include "battle/ItemGoat.h"
#include "battle/ItemPig.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"

namespace {

// A source that is not an effect's damage record: a cannon ball or a bomb trap.
class ValueSource : public eng::Node, public CombatSource {
public:
    ENG_CREATE_FUNC(ValueSource)
    float GetCombatValue() const override { return value; }
    bool IsMultipleShot() const override { return multiple; }
    float value = 1;
    bool multiple = false;
};

const eng::Vec2 kAt(300, 101);

enum class Made { Value, Effect, Goat };

struct SourceCase {
    const char* name;
    int tag;
    float value;   // ball factor or trap damage (value sources), flat damage (effects, items)
    float percent; // effects only
    bool multiple;
    Made made;
    float cannonTimes; // expected damage = cannon damage x cannonTimes + flat
    float flat;
    bool hits;
};

} // namespace

class CombatTest : public UnitFieldTest {};

// Damage by source tag, on a unit of 100 maximum hit points.
TEST_F(CombatTest, DamageBySourceTag) {
    const SourceCase cases[] = {
        {"cannon ball", 155, 1.0f, 0, false, Made::Value, 1.0f, 0, true},
        {"cannon ball x1.5", 155, 1.5f, 0, false, Made::Value, 1.5f, 0, true},
        {"cannon ball x1.5, multiple shot", 155, 1.5f, 0, true, Made::Value, 2.25f, 0, true},
        {"bomb trap", 218, 40, 0, false, Made::Value, 0, 40, true},
        {"You's skill: flat + percent", 170, 10, 20, false, Made::Effect, 0, 30, true},
        {"Lee's fourth: flat + percent", 177, 5, 50, false, Made::Effect, 0, 55, true},
        {"blocker: zero damage, holds", 217, 0, 0, false, Made::Effect, 0, 0, true},
        {"own damage of the source", 241, 80, 0, false, Made::Effect, 0, 0, true},
        {"goat item: its own damage", 254, 35, 0, false, Made::Goat, 0, 35, true},
        {"effect of an item tag is no item", 254, 80, 0, false, Made::Effect, 0, 0, false},
    };
    const float cannon = GGGameData::sharedGameData()->GetCannonDamage();
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        units().Clear();
        GGUnit* unit = Place(kAnimChar_Enemy_B, kAt, 100000);
        unit->SetLifeWithHPBar(100000, 100);
        eng::Node* source = nullptr;
        if (c.made == Made::Goat) {
            ItemGoat* goat = ItemGoat::create();
            goat->SetInfo(kAnimEff_Bullet, 0, c.value, 0);
            source = Source(goat, c.tag, kAt);
        } else if (c.made == Made::Effect) {
            EffAnim* eff = EffAnim::create();
            eff->SetInfo(kAnimEff_Bullet, 0, c.value, c.percent);
            source = Source(eff, c.tag, kAt);
        } else {
            ValueSource* value = ValueSource::create();
            value->value = c.value;
            value->multiple = c.multiple;
            source = Source(value, c.tag, kAt);
        }
        GGUnit* hit = units().CollisionUnit(source, true);
        EXPECT_EQ(c.hits ? unit : nullptr, hit);
        EXPECT_FLOAT_EQ(100000 - (cannon * c.cannonTimes + c.flat), unit->GetLife());
        EXPECT_EQ(c.hits ? c.tag : 0, unit->GetLastDamageTag());
        source->removeFromParent();
    }
}

// Without `all` only the first unit in spawn order is hit; with it every touched unit, the last returned.
TEST_F(CombatTest, FirstHitIsSpawnOrder) {
    GGUnit* first = Place(kAnimChar_Enemy_B, kAt);
    GGUnit* second = Place(kAnimChar_Enemy_C, kAt + eng::Vec2(5, 0));
    GGUnit* dead = Place(kAnimChar_Enemy_C, kAt);
    dead->SetDamage(1000, 0);
    EffAnim* eff = Source(EffAnim::create(), 170, kAt);
    eff->SetInfo(kAnimEff_Bullet, 0, 10, 0);
    EXPECT_EQ(first, units().CollisionUnit(eff, false));
    EXPECT_FLOAT_EQ(90, first->GetLife());
    EXPECT_FLOAT_EQ(100, second->GetLife());
    EXPECT_EQ(second, units().CollisionUnit(eff, true));
    EXPECT_FLOAT_EQ(80, first->GetLife());
    EXPECT_FLOAT_EQ(90, second->GetLife());
}

// The dragon G is hit over its whole body, others over half of theirs.
TEST_F(CombatTest, DragonGUsesItsFullBox) {
    GGUnit* dragon = Place(kAnimChar_Enemy_G, kAt, 100, kAnimState_Fly);
    GGUnit* other = Place(kAnimChar_Enemy_B, kAt + eng::Vec2(200, 0));
    ValueSource* ball = Source(ValueSource::create(), 155, kAt + eng::Vec2(28, 0));
    EXPECT_EQ(dragon, units().CollisionUnit(ball, true));
    ball->setPosition(other->getPosition() + eng::Vec2(28, 0));
    EXPECT_EQ(nullptr, units().CollisionUnit(ball, true));
}

// Knockback of 100 on a row with rate 0.5 moves 50 left in 0.3 s; the unit walks again after the skill's
// knockback duration.
TEST_F(CombatTest, KnockbackDistanceAndRecovery) {
    ListEnemyData row = *GGGameData::sharedGameData()->GetEnemyData(GGGameData::GetEnemyIndexByAnimchar(2));
    row.KnockbackRate = 0.5f;
    GGUnit* unit = Place(kAnimChar_Enemy_B, kAt);
    unit->SetEnemyData(&row);
    unit->SetUnitPos(static_cast<_kUnitPos>(1));
    unit->SetSpeed(0);
    ListSkillData skill;
    skill.Damage = 5;
    skill.PercentDamage = 10;
    skill.KnockBackDistance = 100;
    skill.KnockBackDuration = 1;
    units().KnockbackEnemy(nullptr, &skill);
    EXPECT_EQ(kAnimState_Knockback_a, unit->GetAnimState());
    EXPECT_FLOAT_EQ(85, unit->GetLife());
    seconds(0.3 + 2.0 / 64); // the first step of a move starts it
    EXPECT_FLOAT_EQ(kAt.x - 50, unit->getPosition().x);

    unit->onFinishAnim(unit); // the one-shot knockback ends
    EXPECT_EQ(kAnimState_Knockback_b, unit->GetAnimState());
    Step(63);
    EXPECT_EQ(kAnimState_Knockback_b, unit->GetAnimState());
    Step(2);
    EXPECT_EQ(kAnimState_RunWeapon, unit->GetAnimState());
}

// Knockback and confusion reach only ground slots; a restrained enemy is neither knocked back nor
// bubbled twice.
TEST_F(CombatTest, ConfusionAndRestraintDurations) {
    GGUnit* ground = Place(kAnimChar_Enemy_A, kAt);
    ground->SetUnitPos(static_cast<_kUnitPos>(2));
    GGUnit* upper = Place(kAnimChar_Enemy_A, kAt + eng::Vec2(0, 300));
    upper->SetUnitPos(static_cast<_kUnitPos>(10));
    units().ConfuseEnemy(0.5f);
    EXPECT_TRUE(ground->IsConfuse());
    EXPECT_FALSE(upper->IsConfuse());
    Step(31);
    EXPECT_TRUE(ground->IsConfuse());
    Step(2);
    EXPECT_FALSE(ground->IsConfuse());

    const eng::RefPtr<GGUnit> onhodrim(GGUnit::create());
    onhodrim->SetInfo(kAnimChar_Xman_Onhodrim, 900, 100, 1, 1);
    stDeBuff bubble;
    bubble.source = onhodrim.get();
    bubble.type = kBuffType_Restraint;
    bubble.duration = 0.5f;
    bubble.interval = 1;
    units().RestraintEnemy(bubble);
    EXPECT_TRUE(ground->CheckDeBuff(kBuffType_Restraint));
    EXPECT_NE(nullptr, layer->getChildByTag(239)) << "Onhodrim's vines";
    const eng::Vec2 held = ground->getPosition();
    bubble.duration = 5;
    units().RestraintEnemy(bubble);
    EXPECT_FLOAT_EQ(0.5f, ground->GetDeBuffs().begin()->second.duration) << "no second bubble";

    ListSkillData skill;
    skill.KnockBackDistance = 100;
    skill.KnockBackDuration = 1;
    units().KnockbackEnemy(nullptr, &skill);
    EXPECT_EQ(kAnimState_Run, ground->GetAnimState());
    EXPECT_EQ(held, ground->getPosition());

    Step(40);
    EXPECT_FALSE(ground->CheckDeBuff(kBuffType_Restraint));
    EXPECT_EQ(nullptr, layer->getChildByTag(239));
}

namespace {

struct ItemCase {
    const char* name;
    _kUseItemType item;
    _kAnimChar kind;
    _kAnimState state;
    float x;
    bool hits;
    bool moves; // pushed 150 to the left
};

GGItem* MakeItem(_kUseItemType kind) {
    if (kind == kUseItem_Goat) {
        return ItemGoat::create();
    }
    if (kind == kUseItem_Pig) {
        return ItemPig::create();
    }
    GGItem* item = GGItem::create();
    item->SetInfo(kind, true);
    return item;
}

} // namespace

// The goat and the pig push and damage each unit they meet once; other items, units at the wall and an
// enemy E falling from the top are passed over; dragons are hit but stay where they are.
TEST_F(CombatTest, PushingItems) {
    const ItemCase cases[] = {
        {"goat on a walker", kUseItem_Goat, kAnimChar_Enemy_B, kAnimState_Run, 300, true, true},
        {"pig on a walker", kUseItem_Pig, kAnimChar_Enemy_N, kAnimState_Run, 300, true, true},
        {"goat on a dragon", kUseItem_Goat, kAnimChar_Enemy_H, kAnimState_Fly, 300, true, false},
        {"goat at the wall", kUseItem_Goat, kAnimChar_Enemy_B, kAnimState_Run, 915, false, false},
        {"goat on a falling E", kUseItem_Goat, kAnimChar_Enemy_E, kAnimState_Fall, 300, false, false},
        {"goat on an E falling armed", kUseItem_Goat, kAnimChar_Enemy_E, kAnimState_FallWeapon, 300, false,
         false},
        {"heal item", kUseItem_Heal, kAnimChar_Enemy_B, kAnimState_Run, 300, false, false},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        units().Clear();
        layer->calls.clear();
        const eng::Vec2 at(c.x, 101);
        GGUnit* unit = Place(c.kind, at, 100, c.state);
        unit->SetSpeed(0);
        GGItem* item = MakeItem(c.item);
        item->EffAnim::SetInfo(kAnimEff_Bullet, 0, 30, 0);
        Source(item, 254, at);

        EXPECT_EQ(c.hits ? unit : nullptr, units().CollisionUnit(item, true));
        EXPECT_FLOAT_EQ(c.hits ? 70 : 100, unit->GetLife());
        EXPECT_EQ(c.hits ? std::vector<std::string>{"pushed " + std::to_string(unit->GetID())}
                         : std::vector<std::string>{},
                  layer->calls);
        EXPECT_EQ(c.moves, unit->IsPushing()) << "flagged for the push move only";
        EXPECT_EQ(nullptr, units().CollisionUnit(item, true)) << "a second contact does nothing";
        EXPECT_FLOAT_EQ(c.hits ? 70 : 100, unit->GetLife());

        seconds(1 + 2.0 / 64);
        EXPECT_FLOAT_EQ(c.x - (c.moves ? 150 : 0), unit->getPosition().x);
        EXPECT_FALSE(unit->IsPushing()) << "the flag ends with the move";
        item->removeFromParent();
    }
}

// While pushed a unit is not knocked back; once the push has ended it is again.
TEST_F(CombatTest, APushedUnitIsKnockedBackOnceThePushEnds) {
    GGUnit* unit = Place(kAnimChar_Enemy_B, kAt);
    unit->SetUnitPos(static_cast<_kUnitPos>(1));
    unit->SetSpeed(0);
    ItemGoat* goat = Source(ItemGoat::create(), 254, kAt);
    ASSERT_EQ(unit, units().CollisionUnit(goat, false));
    ListSkillData skill;
    skill.KnockBackDuration = 1;
    units().KnockbackEnemy(nullptr, &skill);
    EXPECT_EQ(kAnimState_Run, unit->GetAnimState());
    seconds(1 + 2.0 / 64);
    units().KnockbackEnemy(nullptr, &skill);
    EXPECT_EQ(kAnimState_Knockback_a, unit->GetAnimState());
}

// A state change stops the unit's actions, the push move with them: the push is over then, and the
// unit can be knocked back for the rest of the battle.
TEST_F(CombatTest, APushCutShortByAStateChangeEndsThere) {
    GGUnit* unit = Place(kAnimChar_Enemy_B, kAt);
    unit->SetUnitPos(static_cast<_kUnitPos>(1));
    unit->SetSpeed(0);
    ItemGoat* goat = Source(ItemGoat::create(), 254, kAt);
    ASSERT_EQ(unit, units().CollisionUnit(goat, false));
    ASSERT_TRUE(unit->IsPushing());
    seconds(0.25);
    unit->ChangeAnim(kAnimState_Attack, false);
    EXPECT_FALSE(unit->IsPushing());
    unit->ChangeAnim(kAnimState_Run, true);
    seconds(2);
    ListSkillData skill;
    skill.KnockBackDuration = 1;
    units().KnockbackEnemy(nullptr, &skill);
    EXPECT_EQ(kAnimState_Knockback_a, unit->GetAnimState());
}
