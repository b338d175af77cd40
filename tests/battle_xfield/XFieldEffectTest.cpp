/*
 * Puts X-Men on a running battle field and checks what their attacks do to the cannon, the mana,
 * the enemies, the defence rectangles and the sound record. Where a skill value matters, a test
 * fills it in before it makes the unit; then it pushes the unit into a state by hand and steps the
 * battle with Frames, 64 frames to the second. The table tests run their cases in one battle, so a
 * case clears the unit manager or removes its X-Man before the next one begins.
 */
#include "XFieldTest.h"

#include "audio/AudioEngine.h"
#include "battle/BuffType.h"
#include "battle/DefenceData.h"
#include "battle/EffAnim.h"
#include "battle/GGObject.h"
#include "battle/GGUnitXDonguus.h"
#include "battle/GGUnitXDoorumy.h"
#include "battle/GGUnitXFirstborn.h"
#include "battle/GGUnitXGhost.h"
#include "battle/GGUnitXMinimi.h"
#include "battle/GGUnitXNoton.h"
#include "battle/GGUnitXOnhodrim.h"
#include "battle/GGUnitXSecondborn.h"
#include "battle/GGUnitXSleeper.h"
#include "battle/GGUnitXThirdborn.h"
#include "data/GGGameData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Without the art no animation ends by itself: the test ends "_attack_a" where the X-Man attacks.
template <class T> void EndAttackA(T* unit) {
    unit->ChangeAnim(kAnimState_XmanAttack_a, false);
    unit->onFinishAnim(nullptr);
}

// Collects the matches into a list of its own, so a caller can take the objects off the layer
// while it walks the result. Both ends of the tag range count; children that are not GGObject are
// skipped, whatever their tag.
std::vector<GGObject*> ObjectsTagged(eng::Node* layer, int first, int last) {
    std::vector<GGObject*> found;
    for (eng::Node* child : layer->getChildren()) {
        auto* object = dynamic_cast<GGObject*>(child);
        if (object && object->getTag() >= first && object->getTag() <= last) {
            found.push_back(object);
        }
    }
    return found;
}

} // namespace

using XFieldEffectTest = XFieldTest;

// The percentage works in opposite directions: with 20 an ally cuts 0.8 to 0.8 * 0.8 = 0.64, an
// enemy raises it to 0.8 * 1.2 = 0.96. With 0 the delay has to stay as it was.
TEST_F(XFieldEffectTest, CannonTunerChangesTheFireDelayForItsAttackTime) {
    struct Case {
        bool alliance;
        float percent;
        float during;
    } const cases[] = {{true, 20, 0.64f}, {false, 20, 0.96f}, {true, 0, 0.8f}};
    ASSERT_NE(nullptr, Start());
    CannonInfo& cannon = GGGameData::sharedGameData()->m_CannonInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alliance ? "alliance" : "enemy");
        // Both values are set again for each case, so a delay left changed by one case cannot pass
        // for the result of the next.
        cannon.FireDelay = cannon.BaseFireDelay = 0.8f;
        skill.PercentDamage = c.percent;
        skill.DamageDuration = 1;
        // The wait between attacks, far longer than the test runs, so that the X-Man starts no
        // second attack by itself.
        skill.DamageDelay = 100;
        auto* noton = Make<GGUnitXNoton>(kAnimChar_Xman_Noton, c.alliance, {400, 300});
        ASSERT_NE(nullptr, noton);
        EndAttackA(noton);
        EXPECT_NEAR(c.during, cannon.FireDelay, 1e-4);
        // Half of the one-second attack time has passed here, and the changed delay must still
        // hold.
        Frames(32);
        EXPECT_NEAR(c.during, cannon.FireDelay, 1e-4);
        // 72 frames in all are 1.125 s, just past the attack time of 1 s: the X-Man is idle again
        // and the delay is back.
        Frames(40);
        EXPECT_EQ(kAnimState_XmanIdle, noton->GetAnimState());
        EXPECT_FLOAT_EQ(0.8f, cannon.FireDelay);
        // Leaving in the middle of an attack restores the delay too.
        EndAttackA(noton);
        noton->ChangeAnim(kAnimState_XmanDie, false);
        EXPECT_FLOAT_EQ(0.8f, cannon.FireDelay);
        GGUnitManager::sharedUnitManager()->Clear();
    }
}

// One tick moves the mana by the damage of 30, up for an ally and down for an enemy. The second
// case of each side runs into a bound: 90 + 30 stops at the maximum of 100, and 10 - 30 stops at
// 0.
TEST_F(XFieldEffectTest, ManaAuraGivesOrTakesDamageEachTickWithinBounds) {
    struct Case {
        bool alliance;
        float start;
        float afterTick;
    } const cases[] = {{true, 50, 80}, {true, 90, 100}, {false, 50, 20}, {false, 10, 0}};
    ASSERT_NE(nullptr, Start());
    GGGameData* data = GGGameData::sharedGameData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // The maximum set here is the upper bound which the case starting at 90 runs into.
        data->SetManaValue(100);
        data->SetCurManaValue(c.start);
        skill.Damage = 30;
        skill.DamageInterval = 0.5f;
        skill.DamageRepeat = 4;
        skill.DamageDuration = 10;
        skill.DamageDelay = 100;
        auto* aura = Make<GGUnitXThirdborn>(kAnimChar_Xman_Thirdborn, c.alliance, {400, 300});
        ASSERT_NE(nullptr, aura);
        EndAttackA(aura);
        EXPECT_EQ(GGUnitXBase::kPhaseAttack, aura->GetPhase());
        // The shared tick timer starts at the interval: the first tick comes with the first frame.
        Frames(1);
        EXPECT_FLOAT_EQ(c.afterTick, data->GetCurManaValue());
        GGUnitManager::sharedUnitManager()->Clear();
    }
}

// The same X-Man gives a debuff as an ally and a buff as an enemy. Secondborn takes its value from
// Damage, so 40 becomes a factor of 0.4 or 1 + 0.4 = 1.4; Firstborn enters Heal, 7, on both sides.
TEST_F(XFieldEffectTest, SpeedAndHealAurasMarkTheEnemiesInAuraB) {
    struct Case {
        const char* name;
        _kAnimChar kind;
        bool alliance;
        int auraTag;
        long type;
        bool debuff;
        float value;
    } const cases[] = {
        {"61 ally slows to 40 %", kAnimChar_Xman_Secondborn, true, 234, kBuffType_Speed, true, 0.4f},
        {"61 enemy hastens to 140 %", kAnimChar_Xman_Secondborn, false, 234, kBuffType_Speed, false, 1.4f},
        {"60 ally hurts over time", kAnimChar_Xman_Firstborn, true, 232, kBuffType_OverTime, true, 7},
        {"60 enemy heals over time", kAnimChar_Xman_Firstborn, false, 232, kBuffType_OverTime, false, 7},
    };
    ASSERT_NE(nullptr, Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty record, so that only the fields set below differ from the defaults.
        skill = ListSkillData();
        skill.Damage = 40;
        skill.Heal = 7;
        skill.DamageInterval = 0.5f;
        skill.DamageRepeat = 3;
        skill.DamageDuration = 10;
        skill.DamageDelay = 100;
        GGUnit* enemy = PlaceEnemy({455, 122});
        ASSERT_NE(nullptr, enemy);
        // The two branches have unrelated pointer types as far as the conditional operator goes;
        // casting one to the common base lets the other convert by itself.
        GGUnitXAura* aura =
            c.kind == kAnimChar_Xman_Secondborn
                ? static_cast<GGUnitXAura*>(Make<GGUnitXSecondborn>(c.kind, c.alliance, {300, 400}))
                : Make<GGUnitXFirstborn>(c.kind, c.alliance, {300, 400});
        ASSERT_NE(nullptr, aura);
        EndAttackA(aura);
        ASSERT_NE(nullptr, aura->GetAura(1));
        EXPECT_EQ(c.auraTag, aura->GetAura(1)->getTag());
        // The aura exists only once the attack has begun, so its size can be set no earlier, and
        // it has to be set before the frame in which the first tick looks for enemies.
        aura->GetAura(1)->setContentSize(eng::Size(100, 100));
        Frames(1);
        // Buffs and debuffs are held in separate maps, both keyed by the ID of the unit that gave
        // them, so the entry is looked up under the aura's ID.
        const auto& entries = c.debuff ? enemy->GetDeBuffs() : enemy->GetBuffs();
        const auto found = entries.find(aura->GetID());
        ASSERT_NE(entries.end(), found);
        EXPECT_EQ(c.type, found->second.type);
        EXPECT_FLOAT_EQ(c.value, found->second.value);
        // One of the three repeats was used up by the single frame above.
        EXPECT_EQ(2, aura->GetTicksLeft());
        // Leaving takes both auras off the field.
        aura->ChangeAnim(kAnimState_XmanDisappear, false);
        EXPECT_EQ(nullptr, layer->getChildByTag(c.auraTag));
        GGUnitManager::sharedUnitManager()->Clear();
    }
}

// The looping sound of an aura attack is a battle sound, the aura's own, and it stops when the X-Man goes.
TEST_F(XFieldEffectTest, AuraAttacksLoopTheirBattleSound) {
    struct Case {
        _kAnimChar kind;
        const char* sound;
    } const cases[] = {
        {kAnimChar_Xman_Firstborn, "Sound/ogg/Play2/Fx_buff_04_a.ogg"},
        {kAnimChar_Xman_Secondborn, "Sound/ogg/Play2/Fx_buff_03_a.ogg"},
        {kAnimChar_Xman_Thirdborn, "Sound/ogg/Play2/Fx_buff_05_a.ogg"},
    };
    ASSERT_NE(nullptr, Start());
    skill.DamageInterval = 0.5f;
    skill.DamageRepeat = 3;
    skill.DamageDuration = 10;
    skill.DamageDelay = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        GGUnitXAura* aura = c.kind == kAnimChar_Xman_Firstborn
                                ? static_cast<GGUnitXAura*>(Make<GGUnitXFirstborn>(c.kind, true, {300, 400}))
                            : c.kind == kAnimChar_Xman_Secondborn
                                ? static_cast<GGUnitXAura*>(Make<GGUnitXSecondborn>(c.kind, true, {300, 400}))
                                : Make<GGUnitXThirdborn>(c.kind, true, {300, 400});
        ASSERT_NE(nullptr, aura);
        // Empties the record after the unit is made, so the loop found below comes from the attack
        // and not from an earlier case.
        eng::AudioEngine::getInstance().reset();
        EndAttackA(aura);
        const std::vector<eng::AudioEngine::Call> calls = eng::AudioEngine::getInstance().calls();
        const auto loop = std::find_if(calls.begin(), calls.end(), [](const eng::AudioEngine::Call& call) {
            return call.op == eng::AudioEngine::Op::PlayEffect && call.loop;
        });
        ASSERT_NE(calls.end(), loop);
        // Looks for the name inside the path instead of comparing the whole, since the path may
        // carry a folder in front.
        EXPECT_NE(std::string::npos, loop->path.find(c.sound)) << loop->path;
        // The play call's id ties the later stop to this very loop; a stop of some other effect
        // would not do.
        const unsigned id = loop->id;
        aura->ChangeAnim(kAnimState_XmanDisappear, false);
        const std::vector<eng::AudioEngine::Call> after = eng::AudioEngine::getInstance().calls();
        EXPECT_TRUE(std::any_of(after.begin(), after.end(), [id](const eng::AudioEngine::Call& call) {
            return call.op == eng::AudioEngine::Op::StopEffect && call.id == id;
        })) << "stopped when it leaves";
        GGUnitManager::sharedUnitManager()->Clear();
    }
}

// The attack time of 5 s has not run at all when the ghost dies, so it is the change of state that
// must free the cannon, not the timer.
TEST_F(XFieldEffectTest, EnemyConfuserKilledDuringItsAttackFreesTheCannon) {
    ASSERT_NE(nullptr, Start());
    skill.DamageDuration = 5;
    skill.DamageDelay = 100;
    auto* ghost = Make<GGUnitXGhost>(kAnimChar_Xman_Ghost, false, {300, 300});
    ASSERT_NE(nullptr, ghost);
    EndAttackA(ghost);
    EXPECT_TRUE(layer->cannonConfused);
    ghost->ChangeAnim(kAnimState_XmanDie, false);
    EXPECT_FALSE(layer->cannonConfused);
}

TEST_F(XFieldEffectTest, EnemyConfuserEndsTheConfusionWithItsAttackTime) {
    ASSERT_NE(nullptr, Start());
    skill.DamageDuration = 1;
    skill.DamageDelay = 100;
    auto* ghost = Make<GGUnitXGhost>(kAnimChar_Xman_Ghost, false, {300, 300});
    ASSERT_NE(nullptr, ghost);
    EndAttackA(ghost);
    // 60 frames are 0.94 s, short of the 1 s attack time; the 10 after them bring it to 1.09 s.
    Frames(60);
    EXPECT_TRUE(layer->cannonConfused);
    Frames(10);
    EXPECT_FALSE(layer->cannonConfused);
    EXPECT_EQ(kAnimState_XmanIdle, ghost->GetAnimState());
}

TEST_F(XFieldEffectTest, EnemyWallWalksRightToItsPostAndStands) {
    ASSERT_NE(nullptr, Start());
    auto* wall = Make<GGUnitXMinimi>(kAnimChar_Xman_Minimi, false, {300, 150}, 10, 64);
    ASSERT_NE(nullptr, wall);
    wall->ChangeAnim(kAnimState_XmanMove, false);
    // The wall cannot be hurt while it walks and loses that protection once it stands at its post.
    EXPECT_TRUE(wall->IsImmortal());
    Frames(100);
    EXPECT_EQ(kAnimState_XmanIdle, wall->GetAnimState());
    EXPECT_FALSE(wall->IsImmortal());
    const float x = wall->getPositionX();
    // The walk ends on the first step that reaches the post, so the wall may stand a little past
    // it, but by less than 2.
    EXPECT_GE(x, GGUnitXMinimi::kEnemyPostX);
    EXPECT_LT(x, GGUnitXMinimi::kEnemyPostX + 2);
    Frames(64);
    EXPECT_FLOAT_EQ(x, wall->getPositionX());
}

TEST_F(XFieldEffectTest, AllianceWallShieldsAndHoldsTouchingEnemies) {
    ASSERT_NE(nullptr, Start());
    skill.KnockBackDuration = 1;
    auto* wall = Make<GGUnitXMinimi>(kAnimChar_Xman_Minimi, true, {700, 150}, 10, 64);
    ASSERT_NE(nullptr, wall);
    wall->ChangeAnim(kAnimState_XmanAppear, false);
    // The rectangle is there from the appearance on, before the wall has moved, and is filed under
    // the wall's ID.
    const DefenceData* rect = layer->GetDefenceRect(kDefenceKind_Unit, wall->GetID());
    ASSERT_NE(nullptr, rect);
    EXPECT_FLOAT_EQ(100, rect->rect.size.width);
    EXPECT_FLOAT_EQ(170, rect->rect.size.height);
    wall->ChangeAnim(kAnimState_XmanMove, false);
    Frames(50);
    EXPECT_EQ(kAnimState_XmanIdle, wall->GetAnimState());
    EXPECT_LE(wall->getPositionX(), GGUnitXMinimi::kAlliancePostX);
    GGUnit* enemy = PlaceEnemy(wall->getPosition() - eng::Vec2(15, 0));
    ASSERT_NE(nullptr, enemy);
    Frames(1);
    // The place is taken after one frame of contact, when the hold has begun. The 20 frames that
    // follow are 0.31 s, well within the hold time of 1 s.
    const float x = enemy->getPositionX();
    Frames(20);
    EXPECT_FLOAT_EQ(x, enemy->getPositionX());
    wall->ChangeAnim(kAnimState_XmanDisappear, false);
    // Asked for again, because the entry may by now be marked as removed or gone from the list;
    // either one counts as no shield.
    rect = layer->GetDefenceRect(kDefenceKind_Unit, wall->GetID());
    EXPECT_TRUE(rect == nullptr || rect->removed);
}

// The leaper starts on the cannon and stays in its leap for ten frames, yet the cannon loses 7
// once: the landed hit is remembered, and further frames of the same leap do not count.
TEST_F(XFieldEffectTest, EnemyLeaperHurtsTheCannonOncePerLeap) {
    ASSERT_NE(nullptr, Start());
    GGGameData* data = GGGameData::sharedGameData();
    auto* leaper = Make<GGUnitXDonguus>(kAnimChar_Xman_Donguus, false, data->m_CannonPos, 7);
    ASSERT_NE(nullptr, leaper);
    const float hp = data->GetCannonHP();
    leaper->ChangeAnim(kAnimState_XmanAttack_b, true);
    Frames(10);
    EXPECT_TRUE(leaper->HasLandedHit());
    EXPECT_FLOAT_EQ(hp - 7, data->GetCannonHP());
}

TEST_F(XFieldEffectTest, EnemyBinderLockOutlivesTheBinder) {
    ASSERT_NE(nullptr, Start());
    skill.DamageDuration = 1;
    skill.DamageDelay = 100;
    auto* binder = Make<GGUnitXOnhodrim>(kAnimChar_Xman_Onhodrim, false, {300, 300});
    ASSERT_NE(nullptr, binder);
    EndAttackA(binder);
    ASSERT_NE(nullptr, layer->getChildByTag(GGUnitXOnhodrim::kTagCreeper));
    EXPECT_TRUE(layer->skillRestricted);
    // The binder leaves the field and the list at once; the picture's call-back keeps it alive.
    binder->SetRemove(true);
    // 10 frames are 0.16 s, so the lock must still hold without its binder; after 70 frames, 1.09
    // s, the 1 s lock is over and the creeper picture is gone with it.
    Frames(10);
    EXPECT_TRUE(layer->skillRestricted);
    Frames(60);
    EXPECT_FALSE(layer->skillRestricted);
    EXPECT_EQ(nullptr, layer->getChildByTag(GGUnitXOnhodrim::kTagCreeper));
}

TEST_F(XFieldEffectTest, AllianceBinderHoldsRunningEnemies) {
    ASSERT_NE(nullptr, Start());
    skill.KnockBackDuration = 2;
    skill.DamageInterval = 1;
    skill.DamageDelay = 100;
    GGUnit* enemy = PlaceEnemy({200, 101});
    ASSERT_NE(nullptr, enemy);
    auto* binder = Make<GGUnitXOnhodrim>(kAnimChar_Xman_Onhodrim, true, {700, 300});
    ASSERT_NE(nullptr, binder);
    EndAttackA(binder);
    Frames(1);
    // Measured once the hold has set in; the next 30 frames are about half a second of the 2 s for
    // which it lasts.
    const float x = enemy->getPositionX();
    Frames(30);
    EXPECT_FLOAT_EQ(x, enemy->getPositionX());
}

// An ally's balloon hits birds and its notes hit enemies, and both get a defence rectangle. The
// enemy's objects do neither and get none, but carry the same damage.
TEST_F(XFieldEffectTest, DroppedObjectsShieldForTheAllyAndAreObstaclesForTheEnemy) {
    struct Case {
        const char* name;
        bool alliance;
        bool balloons;
    } const cases[] = {
        {"ally balloon", true, true},
        {"enemy balloon", false, true},
        {"ally notes", true, false},
        {"enemy notes", false, false},
    };
    ASSERT_NE(nullptr, Start());
    skill.Damage = 25;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int first = GGObject::kTagBalloon;
        int last = GGObject::kTagBalloon;
        std::size_t count = 1;
        GGUnitXBase* x = nullptr;
        if (c.balloons) {
            auto* balloonXman = Make<GGUnitXDoorumy>(kAnimChar_Xman_Chichi, c.alliance, {400, 400});
            ASSERT_NE(nullptr, balloonXman);
            balloonXman->Attack();
            x = balloonXman;
        } else {
            first = GGObject::kTagNoteFirst;
            last = GGObject::kTagNoteLast;
            count = GGUnitXSleeper::kNotesPerShot;
            auto* noteXman = Make<GGUnitXSleeper>(kAnimChar_Xman_Sleeper, c.alliance, {400, 400});
            ASSERT_NE(nullptr, noteXman);
            noteXman->Attack();
            x = noteXman;
        }
        // Both attacks drop their objects at once, so they can be counted without stepping a
        // frame.
        const std::vector<GGObject*> objects = ObjectsTagged(layer, first, last);
        ASSERT_EQ(count, objects.size());
        for (GGObject* object : objects) {
            EXPECT_FLOAT_EQ(25, object->GetDamage());
            EXPECT_GT(object->GetID(), 5000);
            EXPECT_EQ(c.alliance, object->IsDefender());
            EXPECT_EQ(c.alliance && c.balloons, object->IsHitBirds());
            EXPECT_EQ(c.alliance && !c.balloons, object->IsHitEnemies());
            EXPECT_EQ(c.alliance, layer->GetDefenceRect(kDefenceKind_Object, object->GetID()) != nullptr);
            // Taken off the layer, or the next case with the same tags would count these objects
            // as its own.
            object->removeFromParent();
        }
        // The X-Man leaves (the ally frees its slot for the next case's ally).
        x->SetRemove(true);
        Frames(2);
    }
}
