#include "EnemyFireTest.h"
#include "actions/ActionManager.h"
#include "audio/AudioEngine.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitKim.h"
#include "data/ListEnemyData.h"

#include <string>
#include <vector>

namespace {

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

int SoundsPlayed(const std::string& name) {
    const auto& calls = eng::AudioEngine::getInstance().calls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&name](const eng::AudioEngine::Call& c) {
            return c.op == eng::AudioEngine::Op::PlayEffect && c.path.find(name) != std::string::npos;
        }));
}

int EffectsOfKind(const PlayScene& layer, _kAnimEff kind) {
    int n = 0;
    for (eng::Node* child : layer.getChildren()) {
        const auto* eff = dynamic_cast<const EffAnim*>(child);
        n += eff && eff->GetEffAnimData() && eff->GetEffAnimData()->Effect == kind;
    }
    return n;
}

const eng::Node* ChildOfTag(const PlayScene& layer, int tag) {
    for (eng::Node* child : layer.getChildren()) {
        if (child->getTag() == tag) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

struct DragonCase {
    _kAnimChar kind;
    int type;
    int tag;
    float scale;
    eng::Vec2 start;
    // From the cannon; ignored when aimed at the layer's origin.
    eng::Vec2 target;
    bool atOrigin;
    float seconds;
    float damageShare;
};

// Each dragon's breath: its tag, id 6166, scale, z-order 44 and damage (a tenth for the third dragon),
// flying from the dragon + its start offset to the cannon + the offset of the type; a type the dragon
// does not have aims at the layer's origin.
TEST_F(EnemyFireTest, DragonsBreatheTheirFireAtTheCannon) {
    const DragonCase cases[] = {
        {kAnimChar_Enemy_G, 1, 166, 1.4f, {150, 15}, {90, 75}, false, 1.5f, 1},
        {kAnimChar_Enemy_G, 4, 166, 1.4f, {150, 15}, {90, -235}, false, 1.5f, 1},
        {kAnimChar_Enemy_G, 5, 166, 1.4f, {150, 15}, {}, true, 1.5f, 1},
        {kAnimChar_Enemy_H, 2, 178, 1.4f, {150, 15}, {90, -160}, false, 1.5f, 1},
        {kAnimChar_Enemy_H, 0, 178, 1.4f, {150, 15}, {}, true, 1.5f, 1},
        {kAnimChar_Enemy_I, 7, 179, 1.6f, {100, -15}, {90, 0}, false, 1, 0.1f},
        {kAnimChar_Enemy_J, 2, 180, 1.4f, {100, -15}, {90, 0}, false, 1, 1},
    };
    layer->cannon->SetImmortal(true);
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    for (const DragonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " type " << c.type);
        GGUnit* dragon = units->AddEnemy(c.kind, kAnimState_Idle, true, 0, 0, false);
        ASSERT_NE(nullptr, dragon);
        ASSERT_NE(nullptr, dragon->GetEnemyData());
        dragon->setPosition(eng::Vec2(200, 420));
        const float damage = static_cast<float>(dragon->GetEnemyData()->Damage) * c.damageShare;
        const std::size_t before = layer->enemyFires.size();
        layer->AddEnemyDragonFire(dragon, c.type);
        ASSERT_EQ(before + 1, layer->enemyFires.size());
        eng::RefPtr<EffAnim> fire(dynamic_cast<EffAnim*>(layer->enemyFires.back().get()));
        ASSERT_NE(nullptr, fire.get());
        EXPECT_EQ(c.tag, fire->getTag());
        EXPECT_EQ(6166, fire->GetID());
        EXPECT_FLOAT_EQ(damage, fire->GetDamage());
        EXPECT_FLOAT_EQ(c.scale, fire->getScale());
        EXPECT_EQ(44, fire->getZOrder());
        const eng::Vec2 from = eng::Vec2(200, 420) + c.start;
        EXPECT_EQ(from, fire->getPosition());
        units->ClearAllEnemy();

        const eng::Vec2 to = c.atOrigin ? eng::Vec2(0, 0) : Data()->m_CannonPos + c.target;
        const int flightFrames = static_cast<int>(c.seconds * 64);
        // Only the actions run, so that nothing else of the battle (an X-Man's notice pausing it) comes
        // in the way. The last place it is seen before its flight ends it:
        eng::Vec2 last = fire->getPosition();
        int frames = 0;
        while (fire->getParent() == layer && frames < flightFrames + 8) {
            last = fire->getPosition();
            director().getActionManager().update(1.0f / 64);
            ++frames;
        }
        EXPECT_EQ(nullptr, fire->getParent()) << "ends where its flight ends";
        EXPECT_GE(frames, flightFrames - 1);
        const float step = (to - from).length() / static_cast<float>(flightFrames);
        EXPECT_LE((to - last).length(), step + 0.5f);
        if (c.kind == kAnimChar_Enemy_I) {
            EXPECT_NEAR(1.5f, fire->getScale(), 0.01f) << "it grew on its way";
        }
        EXPECT_FALSE(Holds(layer->enemyFires, fire.get()));
    }
}

struct FinishCase {
    int tag;
    bool explodes;
};

// The end of a thrown weapon shows the damage blast where it is, at its z-order, with its sound; the
// bird's blast and the breaths end without one. Every fire leaves the list and the layer.
TEST_F(EnemyFireTest, ThrownWeaponsEndInABlast) {
    const FinishCase cases[] = {{156, true}, {157, true},  {158, true},  {159, true}, {161, true},
                                {162, true}, {163, false}, {166, false}, {242, false}};
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.tag);
        EffAnim* fire = Fire(10, false, eng::Vec2(300, 200));
        fire->setTag(c.tag);
        eng::RefPtr<EffAnim> keep(fire);
        const int blasts = EffectsOfKind(*layer, kAnimEff_Fx_damage_01);
        const int sounds = SoundsPlayed("Play2/Fx_damage_01");
        layer->onFinishEnemyFire(fire);
        EXPECT_EQ(blasts + (c.explodes ? 1 : 0), EffectsOfKind(*layer, kAnimEff_Fx_damage_01));
        EXPECT_EQ(sounds + (c.explodes ? 1 : 0), SoundsPlayed("Play2/Fx_damage_01"));
        EXPECT_EQ(nullptr, fire->getParent());
        EXPECT_FALSE(Holds(layer->enemyFires, fire));
    }
}

struct CannonHitCase {
    int tag;
    float damage;
    float percent;
    const char* sound;
    bool flash;
};

// A fire on the cannon: the red flash (tag 246, z-order 61) only for a flat damage, the hit sound of
// the weapon, the stage's quake, the cannon's red tint; a fire of percent damage only is spent on the
// cannon without hurting it.
TEST_F(EnemyFireTest, AHitOnTheCannonFlashesSoundsAndShakes) {
    const CannonHitCase cases[] = {
        {156, 10, 0, "Ch_kim_Hit1", true},  {157, 10, 0, "Ch_kim_Hit1", true},
        {158, 10, 0, "Ch_kim_Hit2", true},  {161, 10, 0, "Ch_kim_Hit2", true},
        {159, 10, 0, nullptr, true},        {166, 10, 0, nullptr, true},
        {156, 0, 20, "Ch_kim_Hit1", false},
    };
    for (const CannonHitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " damage " << c.damage);
        Data()->SetCannonHP(Data()->GetCannonHPMax());
        const float full = Data()->GetCannonHP();
        if (const eng::Node* old = ChildOfTag(*layer, 246)) {
            const_cast<eng::Node*>(old)->removeFromParent(true);
        }
        layer->stopAllActions();
        layer->cannon->stopAllActions();
        const int hit1 = SoundsPlayed("Ch_kim_Hit1");
        const int hit2 = SoundsPlayed("Ch_kim_Hit2");

        EffAnim* fire = Fire(0, false, AtCannon());
        fire->SetInfo(kAnimEff_Ch_enemy_A_weapon_spin, 6000 + c.tag, c.damage, c.percent);
        fire->setTag(c.tag);
        layer->ResolveEnemyFires();

        EXPECT_FLOAT_EQ(full - c.damage, Data()->GetCannonHP());
        EXPECT_FALSE(Holds(layer->enemyFires, fire));
        const eng::Node* flash = ChildOfTag(*layer, 246);
        EXPECT_EQ(c.flash, flash != nullptr);
        if (flash) {
            EXPECT_EQ(61, flash->getZOrder());
            EXPECT_EQ(eng::Vec2(480, 320), flash->getPosition());
        }
        const std::string sound = c.sound ? c.sound : "";
        EXPECT_EQ(hit1 + (sound == "Ch_kim_Hit1"), SoundsPlayed("Ch_kim_Hit1"));
        EXPECT_EQ(hit2 + (sound == "Ch_kim_Hit2"), SoundsPlayed("Ch_kim_Hit2"));
        EXPECT_NE(nullptr, layer->getActionByTag(GGStageManager::kEarthQuakeActionTag));
        EXPECT_EQ(1u, layer->cannon->getNumberOfRunningActions()) << "the tint";
    }
}

struct DefeatCase {
    const char* name;
    bool byFire;
    bool flashAndBlast;
};

// A blow leaving the cannon below 1 HP ends the battle in defeat; the fire's shows the flash and the
// cannon's explosion, the direct damage neither.
TEST_F(EnemyFireTest, DefeatByFireExplodesTheCannonAndByDirectDamageDoesNot) {
    const DefeatCase cases[] = {{"Fire", true, true}, {"Direct", false, false}};
    for (const DefeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        Data()->SetCannonHP(10.5f);
        if (c.byFire) {
            Fire(10, false, AtCannon());
            layer->ResolveEnemyFires();
        } else {
            layer->SetDamageToCannon(10);
        }
        EXPECT_EQ(kPlayState_End, Data()->PlayState);
        EXPECT_EQ(c.flashAndBlast, ChildOfTag(*layer, 246) != nullptr);
        EXPECT_EQ(c.flashAndBlast ? 1 : 0, EffectsOfKind(*layer, kAnimEff_Fx_explosion_cannon_01));
        TearDown();
        SetUp();
    }
}

struct AllyWeaponCase {
    const char* name;
    _kAnimChar target;
    bool multi;
    int tag;
    float sparkScale;
    bool bombBlast;
};

// An allied weapon on a unit: the flat damage plus the percent of the unit's maximum life, a spark of
// id 6186 at the unit + (20, 20) above the unit. A multi-hit weapon hits each unit once and flies on,
// its spark three times as big on a dragon; another is spent on its first unit, the bomb pig with a
// second blast (tag 184, z-order 41).
TEST_F(EnemyFireTest, AlliedWeaponsHurtTheUnitTheyTouch) {
    const AllyWeaponCase cases[] = {
        {"MultiOnWalker", kAnimChar_Enemy_A, true, 230, 1, false},
        {"MultiOnDragon", kAnimChar_Enemy_G, true, 230, 3, false},
        {"MultiOnK", kAnimChar_Enemy_K, true, 230, 1, false},
        {"SingleOnDragon", kAnimChar_Enemy_G, false, 230, 1, false},
        {"BombPig", kAnimChar_Enemy_A, false, 183, 1, true},
    };
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    for (const AllyWeaponCase& c : cases) {
        SCOPED_TRACE(c.name);
        units->ClearAllEnemy();
        GGUnit* unit = units->AddEnemy(c.target, kAnimState_Idle, true, 0, 0, false);
        ASSERT_NE(nullptr, unit);
        unit->setPosition(eng::Vec2(400, 300));
        unit->setContentSize(eng::Size(100, 100));
        const float life = unit->GetLife();

        EffAnim* weapon = EffAnim::create();
        weapon->SetInfo(kAnimEff_Fx_attack_05, 7000, 5, 10);
        weapon->setTag(c.tag);
        weapon->setContentSize(eng::Size(40, 40));
        weapon->setPosition(eng::Vec2(400, 300));
        weapon->SetMultiHit(c.multi);
        layer->AddAllienceWeapon(weapon);
        eng::RefPtr<EffAnim> keep(weapon);
        const int blasts = EffectsOfKind(*layer, kAnimEff_Fx_attack_bombpig_b);

        layer->ResolveAllianceWeapons();
        layer->ResolveAllianceWeapons();
        EXPECT_FLOAT_EQ(life - (5 + unit->GetMaxLife() * 10 / 100), unit->GetLife()) << "hurt once";
        EXPECT_EQ(c.multi, Holds(layer->allianceWeapons, weapon));
        const EffAnim* spark = nullptr;
        for (eng::Node* child : layer->getChildren()) {
            const auto* eff = dynamic_cast<const EffAnim*>(child);
            if (eff && eff->GetID() == 6186) {
                spark = eff;
            }
        }
        ASSERT_NE(nullptr, spark);
        EXPECT_GE(spark->getTag(), 186);
        EXPECT_LE(spark->getTag(), 189);
        EXPECT_FLOAT_EQ(c.sparkScale, spark->getScale());
        EXPECT_EQ(eng::Vec2(420, 320), spark->getPosition());
        EXPECT_EQ(unit->getZOrder() + 1, spark->getZOrder());
        EXPECT_EQ(blasts + (c.bombBlast ? 1 : 0), EffectsOfKind(*layer, kAnimEff_Fx_attack_bombpig_b));
        if (c.bombBlast) {
            const eng::Node* blast = ChildOfTag(*layer, 184);
            ASSERT_NE(nullptr, blast);
            EXPECT_EQ(41, blast->getZOrder());
        }
        // Sparks of this case are not taken for the next one's.
        for (eng::Node* child :
             std::vector<eng::Node*>(layer->getChildren().begin(), layer->getChildren().end())) {
            const auto* eff = dynamic_cast<const EffAnim*>(child);
            if (eff && (eff->GetID() == 6186 || eff->GetID() == 6184)) {
                child->removeFromParent(true);
            }
        }
        if (c.multi) {
            layer->RemoveAllienceWeapon(weapon);
        }
    }
}
