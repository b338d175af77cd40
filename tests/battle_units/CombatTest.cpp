#include "UnitFieldTest.h"

#include "base/RefPtr.h"
#include "battle/BuffType.h"
#include "battle/CombatSource.h"
#include "battle/EffAnim.h"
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

struct SourceCase {
    const char* name;
    int tag;
    float value;   // ball factor or trap damage (value sources), flat damage (effects)
    float percent; // effects only
    bool multiple;
    bool effect;
    float cannonTimes; // expected damage = cannon damage x cannonTimes + flat
    float flat;
    bool hits;
};

} // namespace

class CombatTest : public UnitFieldTest {};

// Damage by source tag, on a unit of 100 maximum hit points.
TEST_F(CombatTest, DamageBySourceTag) {
    const SourceCase cases[] = {
        {"cannon ball", 155, 1.0f, 0, false, false, 1.0f, 0, true},
        {"cannon ball x1.5", 155, 1.5f, 0, false, false, 1.5f, 0, true},
        {"cannon ball x1.5, multiple shot", 155, 1.5f, 0, true, false, 2.25f, 0, true},
        {"bomb trap", 218, 40, 0, false, false, 0, 40, true},
        {"You's skill: flat + percent", 170, 10, 20, false, true, 0, 30, true},
        {"Lee's fourth: flat + percent", 177, 5, 50, false, true, 0, 55, true},
        {"blocker holds only", 217, 0, 0, false, true, 0, 0, true},
        {"own damage of the source", 241, 80, 0, false, true, 0, 0, true},
        {"item passes over", 254, 80, 0, false, true, 0, 0, false},
    };
    const float cannon = GGGameData::sharedGameData()->GetCannonDamage();
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        units().Clear();
        GGUnit* unit = Place(kAnimChar_Enemy_B, kAt, 100000);
        unit->SetLifeWithHPBar(100000, 100);
        eng::Node* source = nullptr;
        if (c.effect) {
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
